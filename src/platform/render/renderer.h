#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"

namespace platform {

// Base of the components that draw something with materials. The shared
// materials may belong to anyone (the template, a resource, the game);
// `material()` gives this renderer a copy of its own on first use, which it
// owns and draws with from then on. Per-renderer overrides go through a
// property block, which the renderer copies.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    // The first shared material, or null.
    Material* sharedMaterial() const;
    void set_sharedMaterial(Material* material);
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Null entries stand for material slots without a material.
    void GetSharedMaterials(std::vector<Material*>& out) const;
    void set_sharedMaterials(const std::vector<Material*>& materials);

    // This renderer's own copy of its first material, made on first access (null
    // without a shared material). Changing it changes no other renderer.
    Material* material();
    // Draws with `material` as it is, without copying it.
    void set_material(Material* material) { set_sharedMaterial(material); }
    // Own copies of every slot.
    void GetMaterials(std::vector<Material*>& out);

    // The renderer keeps a copy of `block`; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_.CopyFrom(block); }
    // Fills `out` with the overrides (empty when there are none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out.CopyFrom(block_); }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // The world-space box around what is drawn: the local bounds through the
    // object's transform. A renderer without geometry gives an empty box at its position.
    Bounds bounds() const;
    // Headless every renderer counts as seen by some camera.
    bool isVisible() const { return true; }

    int sortingOrder() const { return sorting_order_; }
    void set_sortingOrder(int order) { sorting_order_ = order; }

    // Keeps `material` alive as long as this renderer and returns it (settings
    // give renderers materials of their own this way).
    Material* Adopt(std::unique_ptr<Material> material);

    void OnEnable() override;
    void OnDisable() override;
    // Settings: "material" (a description or a ".mat" path) or "materials" (a
    // list of them), "sortingOrder".
    void Configure(const ComponentSettings& settings) override;

  protected:
    // The bounds in the object's local space; false when there is no geometry.
    virtual bool GetLocalBounds(Bounds& out) const;

  private:
    friend class RenderSystem;

    struct Slot {
        Ref<Material> shared;
        bool instanced = false;  // `shared` is this renderer's own copy
    };

    Material* InstanceOf(Slot& slot);

    std::vector<Slot> materials_;
    std::vector<std::unique_ptr<Material>> owned_;
    MaterialPropertyBlock block_;
    int sorting_order_ = 0;
    bool registered_ = false;
    // Where the render system keeps it while registered, so leaving costs no search.
    std::size_t system_slot_ = 0;
};

}  // namespace platform
