#pragma once

namespace platform {

class ComponentRegistry;

// Teaches templates the interface component types: "RectTransform", "Canvas",
// "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text", "Button"; and
// the resources how to read ".ttf" fonts.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
