/*
 * Fits level photographs to the shape of the cards that show them. Configure binds the slot's
 * widgets from the template; CardPhoto then measures photoImage, lets CardCrop choose the matching
 * part, and keeps the cropped sprite together with the photograph it came from. While photoImage
 * is unbound the aspect stays zero and the whole photograph is used.
 */
#include "game/ui/photo_slot.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

platform::Rect CardCrop(platform::Rect source, float aspect) {
    // The negated test also catches a NaN aspect, which a plain <= would let through.
    if (!(aspect > 0.0f) || source.width <= 0.0f || source.height <= 0.0f) {
        return source;
    }
    // A 1080 by 1920 photograph on a card of aspect 1.5 gives height 720 and y 1200: y grows
    // upwards, so the top is kept.
    if (source.width / source.height < aspect) {
        const float height = source.width / aspect;
        return {source.x, source.y + source.height - height, source.width, height};
    }
    const float width = source.height * aspect;
    return {source.x + (source.width - width) * 0.5f, source.y, width, source.height};
}

platform::Sprite* PhotoSlot::CardPhoto(platform::Sprite& photo) {
    if (m_CardPhoto != nullptr && m_CardPhotoSource.get() == &photo) {
        return m_CardPhoto.get();
    }
    float aspect = 0.0f;
    if (platform::Image* image = photoImage.get()) {
        if (const auto* rect = image->gameObject().GetComponent<platform::RectTransform>()) {
            const platform::Rect box = rect->rect();
            aspect = box.height > 0.0f ? box.width / box.height : 0.0f;
        }
    }
    // Replacing the sprite destroys the previous one, so a pointer returned for an earlier
    // photograph must no longer be used.
    m_CardPhoto = platform::Sprite::Create(photo.texture(), CardCrop(photo.rect(), aspect));
    m_CardPhotoSource = platform::Ref<platform::Sprite>(&photo);
    return m_CardPhoto.get();
}

void PhotoSlot::Configure(const platform::ComponentSettings& settings) {
    starText = settings.ComponentOf<platform::Text>("starText");
    starImage.clear();
    for (platform::GameObject* object : settings.Objects("starImage")) {
        // A missing image still takes an entry, so indices match the template's list.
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
