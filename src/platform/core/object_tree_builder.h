#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/object.h"

namespace platform {

class Component;
class GameObject;
class Scene;
class Transform;
struct TemplateOrigin;

// Builds object trees from descriptions (the format of GameObjectTemplate) with
// their lifecycle held back: each tree stays inactive until Finish, which first
// configures every component built, then activates the trees in the order they
// were built, so Awake and OnEnable see every tree complete and configured.
// A scene file builds all its roots with one builder.
//
// A child with "template" is a copy of that template with the child's own fields
// laid over it ("components" and "children" are added to the template's).
// Object references in settings are paths from the nearest template root: the
// tree's root, or the child that copied a template.
class ObjectTreeBuilder {
  public:
    ObjectTreeBuilder();
    // Finishes what was built and not yet finished.
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // Builds into `scene` (the active scene when null), or under `parent`.
    // `source` names the description's file in error lines; `defaultName` names
    // a root that has no "name". Null (after logging) when the description is
    // not a JSON object.
    GameObject* Build(const Json& description, std::string_view source, Scene* scene,
                      Transform* parent, std::string_view defaultName = "GameObject");
    // Rebuilds the part of an earlier tree that `origin` names. References that
    // lead out of that part find the original tree's objects.
    GameObject* BuildCopy(const TemplateOrigin& origin, Scene* scene, Transform* parent);

    // The active flag a built root takes when the build finishes (by default
    // the description's "active").
    void SetActiveOnFinish(GameObject& root, bool active);

    // Configures the components, then activates the trees.
    void Finish();

  private:
    struct Tree;
    struct PendingConfigure;
    struct NodePlace;

    GameObject* BuildTree(std::shared_ptr<const Json> tree, const TemplateOrigin* copyOf,
                          std::string_view source, Scene* scene, Transform* parent);
    void BuildNode(GameObject& object, const Json& node, const NodePlace& place);
    void ApplyFields(GameObject& object, const Json& node, const NodePlace& place) const;
    void AddComponents(GameObject& object, const Json& node, const NodePlace& place);

    std::vector<Tree> trees_;
    std::vector<PendingConfigure> pending_;
};

}  // namespace platform
