#pragma once

namespace platform {

// Teaches Resources to load this module's assets: Texture2D and Sprite from
// ".png" (and ".jpg"), Material from ".mat" (a material description, see
// material_description.h). Pictures are named after their file; a sprite's
// texture clamps at its edges. Safe to call more than once.
void RegisterRenderResourceLoaders();

}  // namespace platform
