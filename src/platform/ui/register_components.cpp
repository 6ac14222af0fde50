/*
 * Connects the interface component types to the names that templates use for them, and sets up
 * font loading in the same call.
 */
#include "platform/ui/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterUiComponents(ComponentRegistry& registry) {
    // Each string is the key its type is registered under, so renaming one also means changing the
    // templates that use it.
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasScaler>("CanvasScaler");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Text>("Text");
    registry.Add<Button>("Button");
    RegisterFontResourceLoader();
}

}  // namespace platform
