/*
 * Photographs the running level into the player's data folder and hides what would spoil the
 * picture. A capture is a routine spread over frames: it waits for the frame to end, reads the
 * screen, shrinks the copy on the CPU, then encodes and writes it. The capturing flag is raised
 * before the first wait and drops one frame after the write, so a caller can poll it before
 * starting another. Hiding the display is a separate call, to be made before the capture, since
 * the routine does not do it.
 */
#include "game/app/screenshot.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "game/app/context.h"
#include "game/app/game_app.h"
#include "game/render/post_effector.h"
#include "game/ui/canvas_manager.h"
#include "game/vehicles/player.h"
#include "game/world/game_scene.h"
#include "platform/core/application.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace qt {

void Screenshot::Configure(const platform::ComponentSettings& settings) {
    grab = settings.Bool("grab", grab);
}

platform::Routine Screenshot::Capture(int levelIndex) {
    capturing_ = true;
    // The pixels are read back only once the frame is fully drawn; reading earlier could catch a
    // partial picture.
    co_await platform::EndOfFrame{};
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    auto texture =
        std::make_unique<platform::Texture2D>(w, h, platform::TextureFormat::RGB24, false);
    texture->ReadPixels(platform::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    texture->Apply();
    // Integer division drops the remainder: 1082 by 1920 becomes 270 by 480. A side under 4 pixels
    // becomes 0, which yields null, and no file is touched.
    std::unique_ptr<platform::Texture2D> small = ScaleTexture(*texture, w / 4, h / 4);
    if (small) {
        const std::filesystem::path folder =
            std::filesystem::path(platform::Application::persistentDataPath()) / "Resources" /
            "UI" / "Screenshot";
        const std::string name = std::to_string(levelIndex);
        const std::filesystem::path file = folder / (name + ".jpg");
        // A folder that cannot be written is said in the log rather than ending
        // the game: the photo is a production aid.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // A PNG of an earlier capture would be found before the new photo.
        std::error_code ignored;
        // Its error is kept apart from the folder's, so a failed removal is not reported as a
        // failed write.
        std::filesystem::remove(folder / (name + ".png"), ignored);
        const std::vector<std::uint8_t> jpg = small->EncodeToJPG(kPhotoQuality);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(jpg.data()),
                  static_cast<std::streamsize>(jpg.size()));
        if (error || !out) {
            platform::Log::Error("Screenshot: cannot write " + file.string());
        }
    }
    // Locals of a routine live across its waits, so both textures are released here rather than
    // held for another frame.
    small.reset();
    texture.reset();
    co_await platform::NextFrame{};
    capturing_ = false;
}

void Screenshot::ShowUI(bool show) {
    if (GameApp::HasInstance()) {
        GameApp::CanvasMgr().SetActive(CanvasManager::Type::HUD, show, false, nullptr);
        if (Player* car = GameApp::GameScene().PlayerCar()) {
            car->gameObject().SetActive(show);
        }
    }
    if (platform::Camera* camera = platform::Camera::main()) {
        if (auto* effector = camera->gameObject().GetComponent<PostEffector>()) {
            // Set whether showing or hiding; the previous intensity is not kept here.
            effector->vignettingIntensity = 0.0f;
        }
    }
}

std::unique_ptr<platform::Texture2D> Screenshot::ScaleTexture(const platform::Texture2D& source,
                                                              int targetWidth, int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) {
        return nullptr;
    }
    auto result =
        std::make_unique<platform::Texture2D>(targetWidth, targetHeight, source.format(), false);
    for (int i = 0; i < targetHeight; ++i) {
        for (int j = 0; j < targetWidth; ++j) {
            // The float cast keeps the fraction: for a target 270 wide, column 1 samples 1/270,
            // which is column 4 of a 1080 source. The last is 269/270, so 1.0 is never reached.
            result->SetPixel(j, i,
                             source.GetPixelBilinear(static_cast<float>(j) / targetWidth,
                                                     static_cast<float>(i) / targetHeight));
        }
    }
    result->Apply();
    return result;
}

}  // namespace qt
