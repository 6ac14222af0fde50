/*
 * Remembers which description each built object came from, so that the description can be found
 * again from the live object. Record files an origin under the object's instance id, Find reads it
 * back by that id, and the origin then walks its shared tree by child indices to the object's
 * node.
 */
#include "platform/core/template_origins.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"

namespace platform {

// An empty path gives the root node. The reference points into tree, so it is good only while
// something holds that tree.
const Json& TemplateOrigin::node() const {
    const Json* node = tree.get();
    for (std::size_t index : child_path) {
        node = &node->at("children").at(index);
    }
    return *node;
}

std::vector<std::string> TemplateOrigin::names() const {
    std::vector<std::string> names;
    names.reserve(child_path.size());
    const Json* node = tree.get();
    for (std::size_t index : child_path) {
        node = &node->at("children").at(index);
        names.push_back(DescribedName(*node));
    }
    return names;
}

std::string DescribedName(const Json& node) {
    if (node.is_object()) {
        const auto name = node.find("name");
        if (name != node.end() && name->is_string()) {
            return name->get<std::string>();
        }
    }
    return "GameObject";
}

TemplateOrigins& TemplateOrigins::Current() {
    return Engine::Current().System<TemplateOrigins>();
}

void TemplateOrigins::Record(const GameObject& object, TemplateOrigin origin) {
    if (entries_.size() >= sweep_at_) {
        ForgetDestroyed();
    }
    auto* live = const_cast<GameObject*>(&object);
    // Recording an object again replaces its earlier origin.
    entries_.insert_or_assign(object.instance_id(),
                              Entry{Ref<GameObject>(live), std::move(origin)});
}

// The pointer leads into the table, so use it before a later Record can replace or sweep the
// entry.
const TemplateOrigin* TemplateOrigins::Find(const GameObject& object) const {
    const auto found = entries_.find(object.instance_id());
    return found == entries_.end() ? nullptr : &found->second.origin;
}

// Instance ids are never reused, so entries of destroyed objects only cost memory;
// they go whenever the table has doubled since the last sweep.
void TemplateOrigins::ForgetDestroyed() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.object; });
    // With 1500 survivors the next sweep waits for 3000 entries; the floor of 1024 keeps a small
    // table from being swept at nearly every Record.
    sweep_at_ = std::max<std::size_t>(1024, entries_.size() * 2);
}

}  // namespace platform
