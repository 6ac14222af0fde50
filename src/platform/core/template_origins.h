#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;

// Where an object built from a description came from: the description of the
// whole tree it was built in (templates of children already merged in) and the
// place of its own node there. Copying a live object rebuilds from this.
struct TemplateOrigin {
    std::shared_ptr<const Json> tree;
    // Child indices from the tree's root node down to this object's node.
    std::vector<std::size_t> child_path;
    // The live object built from the tree's root node; references that lead out
    // of a copied part of the tree find the original objects below it.
    Ref<GameObject> tree_root;
    // Names the tree's file in error lines.
    std::string source;

    const Json& node() const;
    // Object names along child_path (the root's own name not included).
    std::vector<std::string> names() const;
};

// The name a description gives its object ("GameObject" when it gives none).
std::string DescribedName(const Json& node);

// The origins of the objects built by the current engine, by instance id.
class TemplateOrigins final : public EngineSystem {
  public:
    static TemplateOrigins& Current();

    void Record(const GameObject& object, TemplateOrigin origin);
    // Null for an object made in code.
    const TemplateOrigin* Find(const GameObject& object) const;

  private:
    void ForgetDestroyed();

    struct Entry {
        Ref<GameObject> object;
        TemplateOrigin origin;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::size_t sweep_at_ = 1024;
};

}  // namespace platform
