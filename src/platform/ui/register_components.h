#pragma once

namespace platform {

class ComponentRegistry;

// Teaches templates the interface component types: "RectTransform", "Canvas",
// "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text", "Button".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
