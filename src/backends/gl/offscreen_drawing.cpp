/*
 * Sets up GL drawing without a window and writes the result to a PNG. The environment becomes a
 * setting, the setting a context, and Start builds a renderer on that context and installs it as
 * the render system's device. Failures travel up through `why` with a null or false result.
 * Teardown runs the other way: device withdrawn, renderer destroyed, context last.
 */
#include "backends/gl/offscreen_drawing.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/render/render_system.h"

namespace gl {

bool OffscreenGlFromEnvironment(OffscreenGl& setting, std::string& why) {
    // Resetting first keeps names from an earlier call out, and leaves the defaults in place when
    // the API name is rejected.
    setting = {};
    const char* api = std::getenv("QT_OFFSCREEN_GL");
    const std::string_view asked = api != nullptr ? api : "";
    if (asked == "es3") {
        setting.api = GlApi::OpenGlEs3;
    } else if (!asked.empty() && asked != "gl33") {
        why = "QT_OFFSCREEN_GL is gl33 or es3, not '" + std::string(asked) + "'";
        return false;
    }
    const char* without = std::getenv("QT_OFFSCREEN_GL_WITHOUT");
    std::string_view names = without != nullptr ? without : "";
    // Takes one name a pass: "a,,b" gives "a" and "b". Spaces are not trimmed, so they count as
    // part of a name.
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (!name.empty()) {
            setting.withheld.emplace_back(name);
        }
        // The last name needs its own case: npos + 1 wraps to 0, which would hand back the same
        // text and never end the loop.
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return true;
}

std::unique_ptr<OffscreenContext> CreateOffscreenContext(std::string& why) {
    OffscreenGl setting;
    if (!OffscreenGlFromEnvironment(setting, why)) {
        return nullptr;
    }
    return OffscreenContext::Create(why, setting.api, std::move(setting.withheld));
}

std::unique_ptr<OffscreenDrawing> OffscreenDrawing::Start(std::string& why) {
    std::unique_ptr<OffscreenContext> context = CreateOffscreenContext(why);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<OffscreenDrawing> drawing(new OffscreenDrawing());
    drawing->context_ = std::move(context);
    drawing->renderer_ = std::make_unique<GlRenderer>(*drawing->context_);
    platform::RenderSystem::Get().set_device(drawing->renderer_.get());
    return drawing;
}

OffscreenDrawing::~OffscreenDrawing() {
    // Find may give null if the render system is already gone. A device installed by someone else
    // in the meantime is left alone.
    if (platform::RenderSystem* system = platform::RenderSystem::Find();
        system != nullptr && system->device() == renderer_.get()) {
        system->set_device(nullptr);
    }
    // The renderer goes while its context still exists.
    renderer_.reset();
    context_.reset();
}

bool SaveScreenPng(GlRenderer& renderer, const std::filesystem::path& file, std::string& why) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    renderer.ReadScreen(rgba, width, height);
    if (width <= 0 || height <= 0) {
        why = "nothing has been drawn yet";
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 3);
    // Drops alpha, four bytes in and three out: pixel 2 is read from bytes 8 to 10 and lands in 6
    // to 8.
    for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    std::vector<std::uint8_t> png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets its target
    // vector through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), from, from + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        why = "cannot encode the picture";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // One check covers opening too, because writing to a stream that failed to open leaves it
    // failed.
    if (!out) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace gl
