/*
 * Finds resource files under a list of roots, reads them with the loader registered for their type
 * and keeps the results in one process-wide cache that owns them. Load checks the path, asks the
 * cache, then searches the roots; a path that gave nothing is cached as null. Callers get plain
 * pointers, which die when UnloadAll or a change of roots empties the cache. The Instantiate
 * functions build object trees from templates, live objects or JSON through ObjectTreeBuilder, and
 * adjust the root between Build and Finish, while it is still inactive.
 */
#include "platform/core/resources.h"

#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/object_tree_builder.h"
#include "platform/core/template_origins.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

using CacheKey = std::pair<std::type_index, std::string>;

// Orders keys by type, then path; also against a path not held in a string, so
// that a look-up allocates nothing.
struct CacheOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        // The same path can be cached once per type, so the type must take part in the order.
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

// Process-wide: roots and loaders are set up once at start-up, and what was
// loaded stays until UnloadAll or until the roots change.
struct ResourceStore {
    std::vector<fs::path> roots;
    std::map<std::type_index, LoaderEntry> loaders;
    // A null entry remembers a path that gave nothing, so it is reported once.
    std::map<CacheKey, std::unique_ptr<Resource>, CacheOrder> cache;
};

std::unique_ptr<Resource> LoadTemplateFile(const fs::path& file) {
    // ReadJsonFile has already logged an unreadable or malformed file, so only the wrong kind of
    // JSON value is reported here.
    std::optional<Json> description = ReadJsonFile(file);
    if (!description) {
        return nullptr;
    }
    if (!description->is_object()) {
        Log::Error("\"" + file.string() + "\": a template must be a JSON object");
        return nullptr;
    }
    return std::make_unique<GameObjectTemplate>(std::move(*description));
}

// Built on first call with the template loader in place, so templates load without any
// registration.
ResourceStore& Store() {
    static ResourceStore store = [] {
        ResourceStore made;
        made.loaders.emplace(std::type_index(typeid(GameObjectTemplate)),
                             LoaderEntry{{".json"}, LoadTemplateFile});
        return made;
    }();
    return store;
}

// The path as it can be shown in a log line, control characters escaped.
std::string Printable(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and
        // pass for a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

void WarnUnsafe(std::string_view path) {
    Log::Warning("Resources: refused the path \"" + Printable(path) +
                 "\": a resource path is relative, '/'-separated and stays inside the roots");
}

std::optional<fs::path> FindFile(std::string_view path,
                                 const std::vector<std::string>& extensions) {
    // The first root wins over the order of extensions: with roots A, B and extensions .png, .jpg
    // the search goes A/x.png, A/x.jpg, B/x.png, B/x.jpg.
    for (const fs::path& root : Store().roots) {
        for (const std::string& extension : extensions) {
            // The extension is appended, not replaced, so "level.1" with ".json" becomes
            // "level.1.json".
            fs::path candidate = root / (std::string(path) + extension);
            std::error_code error;
            // With an error code passed in, a path that cannot be examined counts as not found
            // instead of throwing.
            if (fs::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::string LastSegment(std::string_view path) {
    // "ui/icons/star" has its last slash at 8 and gives "star"; a path without a slash is returned
    // whole.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string SourceOf(const GameObjectTemplate& original) {
    // Load stores the path without its extension, so it is put back here for error lines; a
    // template with no path is named instead.
    return original.path().empty() ? std::string("template \"") + original.name() + "\""
                                   : original.path() + ".json";
}

// The description of an object made in code: its own fields, and its children
// (those made from descriptions as they were described).
Json DescribeLive(const GameObject& object) {
    if (const TemplateOrigin* origin = TemplateOrigins::Current().Find(object)) {
        return origin->node();
    }
    const Transform& transform = object.transform();
    const auto triple = [](Vector3 v) { return Json::array({v.x, v.y, v.z}); };
    Json node = {{"name", object.name()},
                 {"layer", object.layer()},
                 {"tag", object.tag()},
                 {"active", object.activeSelf()},
                 {"position", triple(transform.localPosition())},
                 {"euler", triple(transform.localEulerAngles())},
                 {"scale", triple(transform.localScale())}};
    if (!object.children().empty()) {
        Json children = Json::array();
        for (const auto& child : object.children()) {
            children.push_back(DescribeLive(*child));
        }
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    ResourceStore& store = Store();
    if (store.roots != roots) {
        // What was cached came from the old roots.
        store.cache.clear();
    }
    store.roots = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::roots() {
    return Store().roots;
}

// A later registration for a type replaces the earlier one but leaves the cache alone. A path
// asked for before its loader was registered stays null until the cache is emptied, so loaders go
// in first.
void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
    Store().loaders.insert_or_assign(type, LoaderEntry{std::move(extensions), std::move(loader)});
}

Resource* Resources::Load(std::type_index type, std::string_view path) {
    if (!IsSafePath(path)) {
        WarnUnsafe(path);
        return nullptr;
    }
    ResourceStore& store = Store();
    CacheKey key{type, std::string(path)};
    if (const auto cached = store.cache.find(key); cached != store.cache.end()) {
        // May be null: an earlier attempt failed and has been logged, and the disk is not tried
        // again.
        return cached->second.get();
    }

    std::unique_ptr<Resource> loaded;
    const auto loader = store.loaders.find(type);
    if (loader == store.loaders.end() || !loader->second.loader) {
        Log::Error("Resources: \"" + key.second + "\" was asked for as " + type.name() +
                   ", which no loader reads");
    } else if (std::optional<fs::path> file = FindFile(path, loader->second.extensions)) {
        // The loader may load other resources; the cache is only touched after it returns.
        Loader read = loader->second.loader;
        // Called through a copy, which stays valid even if the loader registers another one for
        // the same type.
        loaded = read(*file);
        if (loaded) {
            loaded->set_path(key.second);
            loaded->set_name(LastSegment(path));
        }
    } else {
        Log::Warning("Resources: no resource at \"" + key.second + "\"");
    }
    // Taken before ownership moves into the cache, which leaves `loaded` empty.
    Resource* result = loaded.get();
    store.cache.insert_or_assign(std::move(key), std::move(loaded));
    return result;
}

bool Resources::IsCached(std::type_index type, std::string_view path) {
    // A null entry counts as cached too, so Preload does not retry a path that failed. The
    // string_view key relies on CacheOrder being transparent.
    const ResourceStore& store = Store();
    return store.cache.find(std::pair<std::type_index, std::string_view>(type, path)) !=
           store.cache.end();
}

bool Resources::Preload(std::type_index type, std::string_view path) {
    if (!IsSafePath(path) || IsCached(type, path)) {
        return false;
    }
    const auto loader = Store().loaders.find(type);
    // Looking for the file first keeps a missing one out of Load, which would log it and cache a
    // null; a later real Load still gives its warning.
    if (loader == Store().loaders.end() || !FindFile(path, loader->second.extensions)) {
        return false;
    }
    // The result is ignored: true means that a read was attempted, not that it succeeded.
    Load(type, path);
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::string_view extension) {
    if (!IsSafePath(path)) {
        WarnUnsafe(path);
        return std::nullopt;
    }
    return FindFile(path, {std::string(extension)});
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    for (const char c : path) {
        // A colon would name a drive or a stream on some systems.
        if (c == '\0' || c == '\\' || c == ':') {
            return false;
        }
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash yields one last empty segment: for "a/" the second
    // round starts at 2, the size, and refuses it. For "a" the next start is 2, past the size of
    // 1, and the loop ends.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view segment = path.substr(start, end - start);
        // Empty segments also catch a leading '/' (an absolute path) and a trailing one.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void Resources::UnloadAll() {
    // Taken out first: a resource's destructor must not find a half-cleared cache.
    auto dropped = std::move(Store().cache);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly before
    // the destructors run.
    Store().cache.clear();
    dropped.clear();
}

GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent) {
    ObjectTreeBuilder builder;
    // Used only when the description has no "name" of its own; for a loaded template it is the
    // last segment of its path.
    const std::string defaultName = original.name().empty() ? "GameObject" : original.name();
    GameObject* root =
        builder.Build(original.description(), SourceOf(original), nullptr, parent, defaultName);
    builder.Finish();
    return root;
}

GameObject* Instantiate(const GameObjectTemplate& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    ObjectTreeBuilder builder;
    const std::string defaultName = original.name().empty() ? "GameObject" : original.name();
    GameObject* root =
        builder.Build(original.description(), SourceOf(original), nullptr, parent, defaultName);
    // Build gives null when the description is not a JSON object; Finish then has no tree to wake
    // and null is returned.
    if (root != nullptr) {
        // Placed before it wakes, so Awake already sees where it stands.
        root->transform().set_position(position);
        root->transform().set_rotation(rotation);
    }
    builder.Finish();
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    ObjectTreeBuilder builder;
    GameObject* copy = nullptr;
    // An object built from a description is rebuilt from that description; one made in code is
    // described from its present state first.
    if (const TemplateOrigin* origin = TemplateOrigins::Current().Find(original)) {
        copy = builder.BuildCopy(*origin, nullptr, parent);
    } else {
        const TemplateOrigin described{std::make_shared<const Json>(DescribeLive(original)),
                                       {},
                                       {},
                                       "copy of \"" + original.name() + "\""};
        copy = builder.BuildCopy(described, nullptr, parent);
    }
    if (copy == nullptr) {
        return nullptr;
    }
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    // Under a parent the copy keeps the original's local placement. Without one it keeps the world
    // placement: an original at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) gives
    // a root at (6,0,0). The scale is the local one in both cases.
    if (parent != nullptr) {
        to.set_localPosition(from.localPosition());
        to.set_localRotation(from.localRotation());
    } else {
        to.set_position(from.position());
        to.set_rotation(from.rotation());
    }
    to.set_localScale(from.localScale());
    // The original's own flag replaces the described "active", so a copy of an object switched off
    // since it was built stays off. It has to be set before Finish, which applies it.
    builder.SetActiveOnFinish(*copy, original.activeSelf());
    builder.Finish();
    return copy;
}

// Unlike the functions above it takes the target scene from the caller, and a root without a
// "name" gets the builder's default.
GameObject* InstantiateDescription(const Json& description, std::string_view source, Scene* scene,
                                   Transform* parent) {
    ObjectTreeBuilder builder;
    GameObject* root = builder.Build(description, source, scene, parent);
    builder.Finish();
    return root;
}

}  // namespace platform
