#pragma once

namespace platform {

class ComponentRegistry;

// Registers "Camera", "MeshFilter", "MeshRenderer", "ParticleSystem",
// "Animator" and "Animation" for templates, and the module's resource loaders
// (textures, sprites, materials).
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
