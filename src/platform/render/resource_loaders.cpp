/*
 * Registers with Resources the functions that turn files into textures, sprites, meshes and
 * materials, chosen by asset type and file extension. Pictures share one path: ReadPicture reads
 * the bytes, decodes them and names the result, and the sprite loader then wraps that texture.
 * Meshes and materials are parsed as JSON and handed to their own builders. A file that can't be
 * read or parsed leads to a logged warning and a null result.
 */
#include "platform/render/resource_loaders.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/material_description.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

std::unique_ptr<Texture2D> ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that fails to open leaves the vector empty, which the check below
    // reports.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto texture = std::make_unique<Texture2D>(0, 0);
    if (bytes.empty() || !texture->LoadImage(bytes)) {
        Log::Warning(file.string() + ": not a PNG or JPEG picture");
        return nullptr;
    }
    texture->set_name(file.stem().string());
    texture->Apply();
    return texture;
}

}  // namespace

void RegisterRenderResourceLoaders() {
    const std::vector<std::string> pictures{".png", ".jpg"};
    Resources::RegisterLoader<Texture2D>(
        pictures, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            return ReadPicture(file);
        });
    Resources::RegisterLoader<Sprite>(
        pictures, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            std::unique_ptr<Texture2D> texture = ReadPicture(file);
            if (!texture) {
                return nullptr;
            }
            // A texture repeats by default, so filtering at the sprite's border would blend in
            // pixels from the opposite edge.
            texture->set_wrapMode(TextureWrapMode::Clamp);
            std::unique_ptr<Sprite> sprite = Sprite::FromTexture(std::move(texture));
            sprite->set_name(file.stem().string());
            return sprite;
        });
    Resources::RegisterLoader<Mesh>(
        {".mesh"}, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            std::ifstream in(file);
            // With exceptions turned off, malformed or empty input comes back as a discarded
            // value, which must be tested before use.
            const Json description = Json::parse(in, nullptr, false);
            // This text stands when parsing fails, since FromJson is then not called.
            std::string why = "not valid JSON";
            std::unique_ptr<Mesh> mesh =
                description.is_discarded() ? nullptr : Mesh::FromJson(description, why);
            if (!mesh) {
                Log::Warning(file.string() + ": " + why);
                return nullptr;
            }
            mesh->set_name(file.stem().string());
            return mesh;
        });
    Resources::RegisterLoader<Material>(
        {".mat"}, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            std::ifstream in(file);
            Json description = Json::parse(in, nullptr, false);
            if (description.is_discarded()) {
                Log::Warning(file.string() + ": not valid JSON");
                return nullptr;
            }
            return MaterialFromJson(description, file.string());
        });
}

}  // namespace platform
