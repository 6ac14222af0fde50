/*
 * Turns a JSON scene file into a SceneBuilder for the build list. The returned function finds and
 * reads the file each time it is called, checks its shape, then hands every entry of "roots" to
 * one ObjectTreeBuilder.
 */
#include "platform/core/scene_file.h"

#include <optional>
#include <utility>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/object_tree_builder.h"
#include "platform/core/resources.h"

namespace platform {

SceneBuilder SceneFromFile(std::string path) {
    return [path = std::move(path)](Scene& scene) {
        const std::optional<std::filesystem::path> file = Resources::Resolve(path, ".json");
        if (!file) {
            Log::Error("Scene file \"" + path + ".json\" was not found under the resource roots");
            return false;
        }
        const std::optional<Json> contents = ReadJsonFile(*file);
        if (!contents) {
            return false;
        }
        const std::string source = path + ".json";
        const auto roots = contents->is_object() ? contents->find("roots") : contents->end();
        // The object test comes first because `roots` may be dereferenced only when the key was
        // found. An empty array passes and gives a scene without objects.
        if (!contents->is_object() || roots == contents->end() || !roots->is_array()) {
            Log::Error(source + ": a scene file must be a JSON object with a \"roots\" array");
            return false;
        }
        ObjectTreeBuilder builder;
        for (const Json& root : *roots) {
            builder.Build(root, source, &scene, nullptr);
        }
        builder.Finish();
        return true;
    };
}

}  // namespace platform
