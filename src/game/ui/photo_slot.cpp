#include "game/ui/photo_slot.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qt {

void PhotoSlot::Configure(const platform::ComponentSettings& settings) {
    starText = settings.ComponentOf<platform::Text>("starText");
    starImage.clear();
    for (platform::GameObject* object : settings.Objects("starImage")) {
        starImage.emplace_back(object != nullptr ? object->GetComponent<platform::Image>()
                                                 : nullptr);
    }
    if (platform::GameObject* lock = settings.Object("lockImage")) {
        lockImage = &lock->transform();
    }
    photoImage = settings.ComponentOf<platform::Image>("photoImage");
    conditionStarImage = settings.ComponentOf<platform::Image>("conditionStarImage");
    conditionText = settings.ComponentOf<platform::Text>("conditionText");
}

}  // namespace qt
