/*
 * Turns JSON descriptions into object trees in two phases. Build first expands the templates into
 * one self-contained description, then BuildTree and BuildNode create the objects depth first,
 * apply plain fields and add components, but only queue their settings. BuildCopy skips the
 * expansion and starts from a node of an already expanded description. Finish then configures the
 * queued components and activates the roots. The two phases share trees_ and pending_: queue
 * entries name their tree by index and point into its JSON, so both lists are taken and used
 * together.
 */
#include "platform/core/object_tree_builder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/template_origins.h"

namespace platform {

// What one Build or BuildCopy call leaves for Finish. The shared JSON must live as long as the
// queue entries that point into it; the origins recorded for the built objects share it too.
struct ObjectTreeBuilder::Tree {
    std::shared_ptr<const Json> json;
    // A weak handle, since the tree may be destroyed before Finish; Finish then skips its
    // components and its activation.
    Ref<GameObject> root;
    bool active = true;
    // Names from the description's root to the node this tree was built from
    // (empty unless a part of an earlier tree was copied).
    std::vector<std::string> copy_prefix;
    // Where references that lead out of the copied part go.
    Ref<GameObject> original_root;
    // The child path, in `json`, of the node the root was built from.
    std::vector<std::size_t> base_path;
    // What the built objects record as their tree's root object.
    Ref<GameObject> origin_root;
    std::string source;
};

// Where one node of a description sits while it is being built.
struct ObjectTreeBuilder::NodePlace {
    // An index rather than a pointer, because trees_ may move its elements when another tree is
    // added.
    std::size_t tree = 0;
    // Grows in step with `names`, one entry for each level below the description's root, and the
    // root itself adds none. A node at children[2].children[0] has the path {2, 0} and two names.
    std::vector<std::size_t> child_path;
    std::vector<std::string> names;
    // The nearest template root at or above the node: its names, and its object
    // when this build made it.
    std::vector<std::string> scope_names;
    Ref<GameObject> scope_object;
    // The file the node's fields came from, and the node's object path, for error lines.
    std::string source;
    std::string display;
};

// One component waiting for its Configure call. It repeats the scope and source of its node
// because the NodePlace is gone by the time Finish runs.
struct ObjectTreeBuilder::PendingConfigure {
    Ref<Component> component;
    Ref<GameObject> owner;
    // Points into the JSON held by the tree at index `tree`, so it must not be used after that
    // tree is dropped.
    const Json* values = nullptr;
    std::size_t tree = 0;
    std::vector<std::string> scope_names;
    Ref<GameObject> scope_object;
    std::string source;
};

namespace {

// Returns a pointer into `node`, valid while the node is unchanged. In an expanded description a
// string marker means that the template really was copied there, because ExpandTemplates erases
// the key wherever the copy failed.
const std::string* TemplateMarker(const Json& node) {
    if (!node.is_object()) {
        return nullptr;
    }
    const auto marker = node.find("template");
    return marker != node.end() && marker->is_string() ? &marker->get_ref<const std::string&>()
                                                       : nullptr;
}

std::string SourceOfTemplate(std::string_view path) {
    return std::string(path) + ".json";
}

std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void LogAt(LogLevel level, std::string_view source, std::string_view display,
           std::string_view what) {
    std::string line(source);
    line += ": object \"";
    line += display;
    line += "\": ";
    line += what;
    Log::Write(level, line);
}

// The description with every "template" child (and root) replaced by a copy of
// that template, the node's own fields laid over it. The copies keep their
// "template" key: it marks the root of the copy for references and error lines.
Json ExpandTemplates(const Json& node, std::string_view source, const std::string& display,
                     std::vector<std::string>& expanding) {
    if (!node.is_object()) {
        return node;
    }
    // Works on a copy because the template's own description is shared by everything that uses it
    // and must stay as loaded.
    Json own = node;
    const auto children = own.find("children");
    if (children != own.end() && children->is_array()) {
        // The node's own children are expanded before its template is merged in, while `source`
        // still names the file they were written in. Children that come from the template are
        // expanded by the recursive call below, under the template's file name.
        for (Json& child : *children) {
            child = ExpandTemplates(child, source, display + "/" + DescribedName(child), expanding);
        }
    }
    const auto marker = own.find("template");
    if (marker == own.end()) {
        return own;
    }
    if (!marker->is_string()) {
        LogAt(LogLevel::Error, source, display, "\"template\" should be a resource path");
        own.erase("template");
        return own;
    }
    const std::string path = marker->get<std::string>();
    // `expanding` holds the templates now being copied, outermost first. If "a" has a child
    // copying "b" and "b" has one copying "a", the list is {a, b} when "a" turns up again, and the
    // recursion stops there.
    if (std::find(expanding.begin(), expanding.end(), path) != expanding.end()) {
        LogAt(LogLevel::Error, source, display,
              "template \"" + path + "\" contains itself; its copy is left out");
        // Without the key the node is built from its own fields alone and no longer counts as a
        // template root for references.
        own.erase("template");
        return own;
    }
    const GameObjectTemplate* copied = Resources::LoadTemplate(path);
    if (copied == nullptr) {
        LogAt(LogLevel::Error, source, display,
              "template \"" + path + "\" could not be loaded; built without it");
        own.erase("template");
        return own;
    }
    expanding.push_back(path);
    Json merged =
        ExpandTemplates(copied->description(), SourceOfTemplate(path), display, expanding);
    // Popped again so that the list holds only enclosing templates; two siblings may both copy the
    // same one.
    expanding.pop_back();
    if (!merged.contains("name")) {
        // A template at "enemies/bat" without a name gives "bat". This is set before the node's
        // own fields are laid over, so a name given by the node still wins.
        merged["name"] = LastSegment(path);
    }
    for (auto& [key, value] : own.items()) {
        if (key == "template") {
            continue;
        }
        // These two lists are joined, template entries first: template children [A, B] and own
        // children [C] give [A, B, C]. Other fields, or a list that is not an array on both sides,
        // replace the template's value whole.
        const bool listed = key == "components" || key == "children";
        auto existing = merged.find(key);
        if (listed && value.is_array() && existing != merged.end() && existing->is_array()) {
            for (const Json& element : value) {
                existing->push_back(element);
            }
        } else {
            merged[key] = value;
        }
    }
    // Written last, so that the outermost template's path stands even when that template was
    // itself a copy of another one.
    merged["template"] = path;
    return merged;
}

// A path of names from `root`; the names themselves are matched exactly.
GameObject* FindByNames(GameObject& root, const std::vector<std::string>& names,
                        std::size_t first) {
    std::string path;
    // Joins the names from index `first` on: {Body, Arm, Hand} with `first` 2 gives "Hand". When
    // `first` equals the number of names the path stays empty.
    for (std::size_t i = first; i < names.size(); ++i) {
        if (!path.empty()) {
            path += '/';
        }
        path += names[i];
    }
    return ComponentSettings::FindByPath(root, path);
}

// Accepts only an array of exactly three numbers, so [1, 2] or [1, 2, "3"] is refused whole and
// the caller leaves the transform untouched.
std::optional<Vector3> ReadVector3(const Json& value) {
    if (!value.is_array() || value.size() != 3) {
        return std::nullopt;
    }
    for (const Json& element : value) {
        if (!element.is_number()) {
            return std::nullopt;
        }
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder() = default;

ObjectTreeBuilder::~ObjectTreeBuilder() {
    // After an explicit Finish both lists are empty, so this second call does nothing.
    Finish();
}

GameObject* ObjectTreeBuilder::Build(const Json& description, std::string_view source, Scene* scene,
                                     Transform* parent, std::string_view defaultName) {
    if (!description.is_object()) {
        Log::Error(std::string(source) + ": an object description must be a JSON object");
        return nullptr;
    }
    std::vector<std::string> expanding;
    const std::string rootName =
        description.contains("name") ? DescribedName(description) : std::string(defaultName);
    // Held by a shared pointer because the tree, the recorded origins and later copies all refer
    // to this one expanded description.
    auto expanded =
        std::make_shared<Json>(ExpandTemplates(description, source, rootName, expanding));
    // Checked after expansion, so a name supplied by a template is preferred to `defaultName`.
    if (!expanded->contains("name")) {
        (*expanded)["name"] = std::string(defaultName);
    }
    return BuildTree(std::move(expanded), nullptr, source, scene, parent);
}

GameObject* ObjectTreeBuilder::BuildCopy(const TemplateOrigin& origin, Scene* scene,
                                         Transform* parent) {
    if (!origin.tree) {
        return nullptr;
    }
    // The origin's tree was expanded when it was first built, so it is used as it stands and no
    // template is loaded again.
    return BuildTree(origin.tree, &origin, origin.source, scene, parent);
}

GameObject* ObjectTreeBuilder::BuildTree(std::shared_ptr<const Json> json,
                                         const TemplateOrigin* copyOf, std::string_view source,
                                         Scene* scene, Transform* parent) {
    // A copy starts at the node its origin names, yet keeps the whole description, because the
    // walk over base_path below needs the nodes above it.
    const Json& start = copyOf ? copyOf->node() : *json;
    if (!start.is_object()) {
        Log::Error(std::string(source) + ": an object description must be a JSON object");
        return nullptr;
    }
    if (scene == nullptr && parent != nullptr) {
        scene = parent->gameObject().scene();
    }

    GameObject* root = GameObject::Create(DescribedName(start), scene);
    if (root == nullptr) {
        return nullptr;
    }
    // Held inactive so that nothing wakes before the whole tree is configured.
    root->SetActive(false);
    if (parent != nullptr) {
        root->transform().SetParent(parent, false);
    }

    Tree tree;
    tree.json = json;
    tree.root = root;
    tree.source = std::string(source);
    tree.active = true;
    const auto active = start.find("active");
    if (active != start.end() && active->is_boolean()) {
        tree.active = active->get<bool>();
    }
    if (copyOf != nullptr) {
        tree.base_path = copyOf->child_path;
        tree.copy_prefix = copyOf->names();
        tree.original_root = copyOf->tree_root;
    }
    // A full build, or a copy of a whole tree, has an empty prefix and becomes its own origin
    // root. A copied part keeps pointing to the original root, so that a copy of the copy can
    // still resolve references leading out of it.
    tree.origin_root = tree.copy_prefix.empty() ? Ref<GameObject>(root) : tree.original_root;

    // The nearest template root at or above the start node decides where its
    // references lead and which file its errors name.
    NodePlace place;
    place.tree = trees_.size();
    place.child_path = tree.base_path;
    place.names = tree.copy_prefix;
    place.display = root->name();
    place.source = tree.source;
    std::size_t scopeDepth = 0;
    const Json* node = json.get();
    if (const std::string* marker = TemplateMarker(*node)) {
        place.source = SourceOfTemplate(*marker);
    }
    // Walks from the description's root down to the start node and remembers the deepest template
    // marker. With base_path {2, 0} and a marker on child 2 only, scopeDepth ends as 1, and
    // scope_names below gets the first name only. This needs one name for each step of base_path.
    for (std::size_t depth = 0; depth < tree.base_path.size(); ++depth) {
        node = &node->at("children").at(tree.base_path[depth]);
        if (const std::string* marker = TemplateMarker(*node)) {
            scopeDepth = depth + 1;
            place.source = SourceOfTemplate(*marker);
        }
    }
    place.scope_names.assign(place.names.begin(),
                             place.names.begin() + static_cast<std::ptrdiff_t>(scopeDepth));
    // The scope object is known only when the start node is itself the scope's root, as in a full
    // build where both sides are 0. Otherwise that root lies above the copied part, and the handle
    // stays empty.
    if (scopeDepth == tree.base_path.size()) {
        place.scope_object = root;
    }

    // Must come before BuildNode, which reads the tree back through place.tree, the index this
    // element takes.
    trees_.push_back(std::move(tree));
    BuildNode(*root, start, place);
    return root;
}

void ObjectTreeBuilder::BuildNode(GameObject& object, const Json& node, const NodePlace& place) {
    ApplyFields(object, node, place);
    const Tree& tree = trees_[place.tree];
    // Recorded for each node, not just the root, so that any built object can later be the start
    // of a BuildCopy.
    TemplateOrigins::Current().Record(
        object, TemplateOrigin{tree.json, place.child_path, tree.origin_root, tree.source});
    AddComponents(object, node, place);

    const auto children = node.find("children");
    if (children == node.end()) {
        return;
    }
    if (!children->is_array()) {
        LogAt(LogLevel::Warning, place.source, place.display,
              "\"children\" should be an array; no children built");
        return;
    }
    // The index is the position in the JSON array, not among the children made. In [5, {...}] the
    // first entry is skipped, and the object from the second still records index 1, which finds
    // its node again later.
    for (std::size_t index = 0; index < children->size(); ++index) {
        const Json& child = (*children)[index];
        if (!child.is_object()) {
            LogAt(LogLevel::Error, place.source, place.display,
                  "child " + std::to_string(index) + " should be a JSON object; skipped");
            continue;
        }
        const std::string name = DescribedName(child);
        GameObject* made = GameObject::Create(name, object.scene());
        if (made == nullptr) {
            continue;
        }
        // Attached before its fields and components are added, so the child sits under the
        // inactive root and stays asleep with it.
        made->transform().SetParent(&object.transform(), false);

        NodePlace childPlace = place;
        childPlace.child_path.push_back(index);
        childPlace.names.push_back(name);
        childPlace.display += "/" + name;
        // A copied template starts a new scope: references in it and below it are read from this
        // child, and error lines name the template's file. Without a marker the child inherits its
        // parent's scope.
        if (const std::string* marker = TemplateMarker(child)) {
            childPlace.scope_names = childPlace.names;
            childPlace.scope_object = made;
            childPlace.source = SourceOfTemplate(*marker);
        }
        BuildNode(*made, child, childPlace);
    }
}

void ObjectTreeBuilder::ApplyFields(GameObject& object, const Json& node,
                                    const NodePlace& place) const {
    const auto complain = [&](std::string_view key, std::string_view expected) {
        LogAt(LogLevel::Warning, place.source, place.display,
              "field \"" + std::string(key) + "\" should be " + std::string(expected) +
                  "; left as it was");
    };
    // Each field is checked on its own, so a bad value costs a warning and the rest still apply.
    // Keys not listed here, among them "components" and "children", pass without a message.
    for (const auto& [key, value] : node.items()) {
        // Only checked here; the object already got its name from DescribedName when it was
        // created.
        if (key == "name") {
            if (!value.is_string()) {
                complain(key, "a string");
            }
        } else if (key == "layer") {
            if (value.is_string()) {
                const int layer = LayerMask::NameToLayer(value.get<std::string>());
                if (layer < 0) {
                    complain(key,
                             "the name of a layer (no layer \"" + value.get<std::string>() + "\")");
                } else {
                    object.set_layer(layer);
                }
            } else if (value.is_number_integer() && value.get<int>() >= 0 &&
                       value.get<int>() < LayerMask::kLayerCount) {
                object.set_layer(value.get<int>());
            } else {
                complain(key, "a layer name or a number from 0 to 31");
            }
        } else if (key == "tag") {
            if (value.is_string()) {
                object.set_tag(value.get<std::string>());
            } else {
                complain(key, "a string");
            }
        } else if (key == "active") {
            if (!value.is_boolean()) {
                // A node deeper than base_path is not the root of this build. In a copy with
                // base_path {2, 0} the root has a path of length 2 and its children have length 3,
                // so only the children are set here.
                complain(key, "true or false");
            } else if (place.child_path.size() > trees_[place.tree].base_path.size()) {
                // The root's own flag waits for Finish.
                object.SetActive(value.get<bool>());
            }
        } else if (key == "position" || key == "euler" || key == "scale") {
            const std::optional<Vector3> vector = ReadVector3(value);
            if (!vector) {
                complain(key, "[x, y, z]");
            } else if (key == "position") {
                object.transform().set_localPosition(*vector);
            } else if (key == "euler") {
                object.transform().set_localEulerAngles(*vector);
            } else {
                object.transform().set_localScale(*vector);
            }
        }
    }
}

void ObjectTreeBuilder::AddComponents(GameObject& object, const Json& node,
                                      const NodePlace& place) {
    const auto components = node.find("components");
    if (components == node.end()) {
        return;
    }
    if (!components->is_array()) {
        LogAt(LogLevel::Warning, place.source, place.display,
              "\"components\" should be an array; no components added");
        return;
    }
    for (const Json& entry : *components) {
        // find is called only on an object; entry.end() merely fills the other branch, and the
        // test below rejects that entry before `type` is read.
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            LogAt(LogLevel::Error, place.source, place.display,
                  "a component must be a JSON object with a \"type\" name; skipped");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<Component> made = ComponentRegistry::Get().Make(typeName);
        if (!made) {
            LogAt(LogLevel::Error, place.source, place.display,
                  "unknown component type \"" + typeName + "\"; skipped");
            continue;
        }
        Component& added = object.AddComponent(std::move(made));
        const auto enabled = entry.find("enabled");
        if (enabled != entry.end()) {
            if (enabled->is_boolean()) {
                added.set_enabled(enabled->get<bool>());
            } else {
                LogAt(LogLevel::Warning, place.source, place.display,
                      "\"enabled\" of a " + typeName + " should be true or false");
            }
        }
        // Settings wait for Finish because they may refer to objects that come later in the tree
        // and do not exist yet. `entry` can be kept by address since the tree's JSON is neither
        // changed nor freed before then.
        pending_.push_back(PendingConfigure{Ref<Component>(&added), Ref<GameObject>(&object),
                                            &entry, place.tree, place.scope_names,
                                            place.scope_object, place.source});
    }
}

void ObjectTreeBuilder::SetActiveOnFinish(GameObject& root, bool active) {
    // Matches only trees still waiting in this builder, so a call after Finish, or with an object
    // that is not a built root, changes nothing.
    for (Tree& tree : trees_) {
        if (tree.root.get() == &root) {
            tree.active = active;
        }
    }
}

void ObjectTreeBuilder::Finish() {
    // Taken out first: a component's Configure or Awake may build trees of its own.
    std::vector<PendingConfigure> pending = std::move(pending_);
    std::vector<Tree> trees = std::move(trees_);
    pending_.clear();
    trees_.clear();

    for (const PendingConfigure& entry : pending) {
        // The handles are read anew for each entry, because an earlier Configure may have
        // destroyed this component, its owner or the whole tree.
        Component* component = entry.component.get();
        GameObject* owner = entry.owner.get();
        const Tree& tree = trees[entry.tree];
        GameObject* root = tree.root.get();
        if (component == nullptr || owner == nullptr || root == nullptr) {
            continue;
        }
        // Falls back to the built root when the scope's own object was not part of this build or
        // has since been destroyed.
        GameObject& scopeObject = entry.scope_object ? *entry.scope_object : *root;
        ComponentSettings settings(*entry.values, *owner, scopeObject, entry.source);
        settings.set_resolver([&tree, &entry](std::string_view path) -> GameObject* {
            // Starts from the scope's names and appends the path's segments, dropping empty ones
            // and ".". Scope {Enemy} with the path "./Arm//Hand" gives {Enemy, Arm, Hand}, counted
            // from the description's root.
            std::vector<std::string> names = entry.scope_names;
            while (!path.empty()) {
                const std::size_t slash = path.find('/');
                const std::string_view segment = path.substr(0, slash);
                path =
                    slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
                if (!segment.empty() && segment != ".") {
                    names.emplace_back(segment);
                }
            }
            const std::vector<std::string>& prefix = tree.copy_prefix;
            // Decides whether the target lies in the copied part. With the prefix {Body, Arm},
            // {Body, Arm, Hand} is looked up as "Hand" under the copy, while {Body, Leg} is looked
            // up as "Body/Leg" under the original root. A full build has an empty prefix, so it
            // stays in its own tree. If the original is gone the reference gives null.
            if (names.size() >= prefix.size() &&
                std::equal(prefix.begin(), prefix.end(), names.begin())) {
                GameObject* copyRoot = tree.root.get();
                return copyRoot ? FindByNames(*copyRoot, names, prefix.size()) : nullptr;
            }
            GameObject* original = tree.original_root.get();
            return original ? FindByNames(*original, names, 0) : nullptr;
        });
        component->Configure(settings);
    }

    // A separate pass, so that no tree wakes before the components of all the trees are
    // configured.
    for (const Tree& tree : trees) {
        if (GameObject* root = tree.root.get()) {
            root->SetActive(tree.active);
        }
    }
}

}  // namespace platform
