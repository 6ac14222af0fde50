#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/app/screenshot.h"
#include "platform/core/application.h"
#include "platform/render/render_system.h"
#include "post_fixture.h"
#include "testing/temp_folder.h"

namespace {

class ScreenshotTest : public post_testing::PostTest {
  protected:
    ScreenshotTest() : PostTest(1080, 1920) {
        // folder_ is a member and so already exists when this body runs.
        platform::Application::SetPersistentDataPath(folder_.path().string());
    }

    // The photo of a level as its JPEG file holds it; empty when there is none.
    std::unique_ptr<platform::Texture2D> Photo(int level) {
        std::ifstream in(
            folder_.path() / "Resources" / "UI" / "Screenshot" / (std::to_string(level) + ".jpg"),
            std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        auto photo = std::make_unique<platform::Texture2D>(0, 0);
        if (!bytes.empty()) {
            photo->LoadImage(bytes);
        }
        return photo;
    }

    testing_support::TempFolder folder_;
};

TEST_F(ScreenshotTest, APhotoIsAQuarterOfTheScreenAndASecondCaptureReplacesTheFirst) {
    qt::PostEffector& effector = Effector();
    auto& screenshot = effector.gameObject().AddComponent<qt::Screenshot>();
    // A PNG photo of an earlier capture would be found before the new one.
    const std::filesystem::path olderPng =
        folder_.path() / "Resources" / "UI" / "Screenshot" / "7.png";
    std::filesystem::create_directories(olderPng.parent_path());
    std::ofstream(olderPng) << "older";
    MainCamera().set_clearFlags(platform::CameraClearFlags::SolidColor);
    MainCamera().set_backgroundColor({1, 0, 0, 1});
    screenshot.StartCapture(7);
    Frame();
    EXPECT_TRUE(screenshot.capturing());
    Frame();
    EXPECT_FALSE(screenshot.capturing());
    EXPECT_FALSE(std::filesystem::exists(olderPng));
    const std::unique_ptr<platform::Texture2D> first = Photo(7);
    EXPECT_EQ(270, first->width());
    EXPECT_EQ(480, first->height());
    // Headless the screen holds the colour it was cleared to.
    EXPECT_NEAR(1.0f, first->GetPixel(10, 10).r, 0.01f);

    MainCamera().set_backgroundColor({0, 0, 1, 1});
    screenshot.StartCapture(7);
    Frame(2);
    const std::unique_ptr<platform::Texture2D> second = Photo(7);
    EXPECT_NEAR(1.0f, second->GetPixel(10, 10).b, 0.01f);
    EXPECT_NEAR(0.0f, second->GetPixel(10, 10).r, 0.01f);
}

TEST_F(ScreenshotTest, ShowingTheInterfaceAgainLeavesTheVignetteOff) {
    qt::PostEffector& effector = Effector();
    auto& screenshot = effector.gameObject().AddComponent<qt::Screenshot>();
    effector.vignettingIntensity = 0.8f;
    screenshot.Show(false);
    EXPECT_EQ(0.0f, effector.vignettingIntensity);
    // Raised again, so that the 0 below must come from Show(true) and not from the call before.
    effector.vignettingIntensity = 0.8f;
    screenshot.Show(true);
    EXPECT_EQ(0.0f, effector.vignettingIntensity);
}

TEST(ScreenshotScale, SamplesAtThePixelsLowerLeftCorners) {
    // Four columns of grey steps; halved, each photo pixel samples where two
    // source pixels meet, so it gets their mean.
    platform::Texture2D source(4, 2, platform::TextureFormat::RGBA32, false);
    // With a repeating texture the sample at u = 0 would blend column 3 into column 0 and give 0.5
    // instead of 0.
    source.set_wrapMode(platform::TextureWrapMode::Clamp);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) {
            const float v = static_cast<float>(x) / 3.0f;
            source.SetPixel(x, y, {v, v, v, 1});
        }
    }
    // Photo pixel x samples at u = x / 2. For x = 1 that is the border of columns 1 and 2, (1/3 +
    // 2/3) / 2 = 0.5. Sampling at pixel centres would give 0.167 and 0.833 instead.
    const std::unique_ptr<platform::Texture2D> half = qt::Screenshot::Scale(source, 2, 1);
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(2, half->width());
    EXPECT_EQ(1, half->height());
    // (0, 0) lies on the lower-left pixel's corner: clamped, it reads pixel 0.
    EXPECT_NEAR(0.0f, half->GetPixel(0, 0).r, 0.01f);
    // u = 0.5 is where pixels 1 and 2 meet.
    EXPECT_NEAR(0.5f, half->GetPixel(1, 0).r, 0.01f);
    // A width of zero gives null and no texture, so callers have to check the result.
    EXPECT_EQ(nullptr, qt::Screenshot::Scale(source, 0, 1));
}

}  // namespace
