/*
 * Manages a renderer's material slots, its world bounds and its place in the render system's list.
 * A slot points at a shared material until material() or GetMaterials replaces it with a private
 * copy, which owned_ keeps alive. OnEnable and OnDisable enter and leave the list, and registered_
 * keeps repeated calls from doing so twice.
 */
#include "platform/render/renderer.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/render/material_description.h"
#include "platform/render/render_system.h"

namespace platform {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Normally OnDisable has run; this covers objects torn down without it.
    if (registered_) {
        if (RenderSystem* system = RenderSystem::Find()) {
            system->RemoveRenderer(*this);
        }
    }
}

// After material() has run this returns the private copy, since the slot itself was changed.
Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().shared.get();
}

void Renderer::set_sharedMaterial(Material* material) {
    if (materials_.empty()) {
        materials_.push_back({});
    }
    // Only the first slot changes. Resetting the flag makes the next material() copy the new one;
    // an earlier copy stays in owned_ until the renderer is destroyed.
    materials_.front() = {Ref<Material>(material), false};
}

void Renderer::GetSharedMaterials(std::vector<Material*>& out) const {
    out.clear();
    for (const Slot& slot : materials_) {
        out.push_back(slot.shared.get());
    }
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* material : materials) {
        materials_.push_back({Ref<Material>(material), false});
    }
}

Material* Renderer::InstanceOf(Slot& slot) {
    Material* shared = slot.shared.get();
    // The instanced flag stops a second copy, so repeated calls return the same pointer and keep
    // changes made through it.
    if (shared == nullptr || slot.instanced) {
        return shared;
    }
    auto copy = std::make_unique<Material>(*shared);
    copy->set_name(shared->name() + " (Instance)");
    slot = {Ref<Material>(copy.get()), true};
    owned_.push_back(std::move(copy));
    return slot.shared.get();
}

Material* Renderer::material() {
    return materials_.empty() ? nullptr : InstanceOf(materials_.front());
}

void Renderer::GetMaterials(std::vector<Material*>& out) {
    out.clear();
    for (Slot& slot : materials_) {
        out.push_back(InstanceOf(slot));
    }
}

Material* Renderer::Adopt(std::unique_ptr<Material> material) {
    owned_.push_back(std::move(material));
    return owned_.back().get();
}

bool Renderer::GetLocalBounds(Bounds& out) const {
    (void)out;
    return false;
}

Bounds Renderer::bounds() const {
    const Transform& placement = gameObject().transform();
    Bounds local;
    if (!GetLocalBounds(local)) {
        return Bounds(placement.position(), Vector3::zero());
    }
    // The world box of a transformed box: the centre moves with the matrix, the
    // half size is the absolute matrix applied to the local half size.
    const Matrix4x4 toWorld = placement.localToWorldMatrix();
    const Vector3 center = toWorld.MultiplyPoint3x4(local.center);
    Vector3 extents;
    // Turned a quarter about z, half sizes (2, 1, 0.5) become (1, 2, 0.5). Row 0 is then (0, -1,
    // 0), and without fabs it would give -1.
    for (int row = 0; row < 3; ++row) {
        extents[row] = std::fabs(toWorld(row, 0)) * local.extents.x +
                       std::fabs(toWorld(row, 1)) * local.extents.y +
                       std::fabs(toWorld(row, 2)) * local.extents.z;
    }
    Bounds world;
    world.center = center;
    world.extents = extents;
    return world;
}

void Renderer::OnEnable() {
    if (!registered_) {
        RenderSystem::Get().AddRenderer(*this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    if (registered_) {
        // Find does not create a system, so a renderer can be disabled when no engine is left.
        if (RenderSystem* system = RenderSystem::Find()) {
            system->RemoveRenderer(*this);
        }
        registered_ = false;
    }
}

void Renderer::Configure(const ComponentSettings& settings) {
    const Json& values = settings.json();
    auto addSetting = [this, &settings](const Json& value) {
        std::unique_ptr<Material> made;
        Material* material = MaterialFromSetting(value, settings.source(), made);
        // Adopt moves ownership and not the object, so the material pointer stays valid. The slot
        // is not marked instanced, so material() still makes a copy of it.
        if (made) {
            Adopt(std::move(made));
        }
        materials_.push_back({Ref<Material>(material), false});
    };
    // A list under "materials" wins over a single "material"; when neither is given the slots stay
    // as they are.
    if (auto list = values.find("materials"); list != values.end() && list->is_array()) {
        materials_.clear();
        for (const Json& entry : *list) {
            addSetting(entry);
        }
    } else if (auto single = values.find("material"); single != values.end()) {
        materials_.clear();
        addSetting(*single);
    }
    sorting_order_ = settings.Int("sortingOrder", sorting_order_);
}

}  // namespace platform
