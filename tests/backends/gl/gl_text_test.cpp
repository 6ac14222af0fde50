#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/gl/gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/texture2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testing/allocation_counter.h"

namespace {

using platform::Color;
using platform::GameObject;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Where the text's rectangle lies on the 64 x 96 screen: its lower-left corner
// is its pivot, placed from the canvas's lower-left corner.
constexpr float kTextX = 4.0f;
constexpr float kTextY = 10.0f;

Color Over(Color below, Color colour, float alpha) {
    return {below.r + (colour.r - below.r) * alpha, below.g + (colour.g - below.g) * alpha,
            below.b + (colour.b - below.b) * alpha, 1.0f};
}

class GlTextTest : public gl_testing::GlTest {
  protected:
    void SetUp() override {
        gl_testing::GlTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::Resources::SetRoots({QT_GENERATED_ASSETS_DIR});
        platform::RegisterFontResourceLoader();
        if (platform::Font::Default() == nullptr) {
            GTEST_SKIP() << "the interface font is not installed (scripts/setup.sh)";
        }

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().set_position({0, 0, -5});
        platform::Camera& camera = cameraObject->AddComponent<platform::Camera>();
        camera.set_clearFlags(platform::CameraClearFlags::SolidColor);
        camera.set_backgroundColor(Color::black());

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvasObject->AddComponent<platform::Canvas>();
        group_ = &canvasObject->AddComponent<platform::CanvasGroup>();

        // A green panel over the whole screen, and the text after it (so above it).
        GameObject* panelObject = GameObject::Create("Panel");
        panelObject->transform().SetParent(&canvasObject->transform(), false);
        auto& panelRect = panelObject->AddComponent<platform::RectTransform>();
        panelRect.set_anchorMin({0, 0});
        panelRect.set_anchorMax({1, 1});
        panelRect.set_sizeDelta({0, 0});
        panel_ = &panelObject->AddComponent<platform::Image>();
        panel_->set_color(kGreen);

        GameObject* textObject = GameObject::Create("Label");
        textObject->transform().SetParent(&canvasObject->transform(), false);
        auto& textRect = textObject->AddComponent<platform::RectTransform>();
        textRect.set_anchorMin({0, 0});
        textRect.set_anchorMax({0, 0});
        textRect.set_pivot({0, 0});
        textRect.set_sizeDelta({56, 40});
        textRect.set_anchoredPosition({kTextX, kTextY});
        text_ = &textObject->AddComponent<platform::Text>();
        text_->set_fontSize(36);
        text_->set_alignment(platform::TextAnchor::LowerLeft);
        text_->set_color(kRed);
    }
    void TearDown() override {
        platform::Resources::SetRoots({});
        gl_testing::GlTest::TearDown();
    }

    // The picture the screen should hold: `below` everywhere, each glyph of the
    // text laid over it in red, as much as the atlas covers each pixel's centre,
    // times `alpha`. Worked out from the atlas on the CPU.
    std::vector<Color> Expected(Color below, float alpha) const {
        std::vector<Color> picture(static_cast<std::size_t>(kWidth * kHeight), below);
        const platform::Texture2D* atlas = text_->atlas();
        for (const platform::TextQuad& quad : text_->quads()) {
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const float localX = static_cast<float>(x) + 0.5f - kTextX;
                    const float localY = static_cast<float>(y) + 0.5f - kTextY;
                    if (localX < quad.min.x || localX > quad.max.x || localY < quad.min.y ||
                        localY > quad.max.y) {
                        continue;
                    }
                    const float fx = (localX - quad.min.x) / (quad.max.x - quad.min.x);
                    const float fy = (localY - quad.min.y) / (quad.max.y - quad.min.y);
                    const float coverage =
                        atlas
                            ->GetPixelBilinear(quad.uvMin.x + (quad.uvMax.x - quad.uvMin.x) * fx,
                                               quad.uvMin.y + (quad.uvMax.y - quad.uvMin.y) * fy)
                            .a;
                    Color& pixel = picture[static_cast<std::size_t>(y * kWidth + x)];
                    pixel = Over(pixel, kRed, coverage * alpha);
                }
            }
        }
        return picture;
    }

    // Every screen pixel against the expected picture; pixels the glyphs cover
    // fully are counted, so that a text drawn nowhere cannot pass.
    void ExpectScreen(const std::vector<Color>& want, Color full) {
        std::vector<Color> got;
        ASSERT_TRUE(renderer().ReadPixels(nullptr, 0, 0, kWidth, kHeight, got));
        int wrong = 0;
        int fullyCovered = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto i = static_cast<std::size_t>(y * kWidth + x);
                if (gl_testing::Near(want[i], full, 0.02f)) {
                    ++fullyCovered;
                }
                if (!gl_testing::Near(got[i], want[i], 0.1f)) {
                    if (++wrong <= 5) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y
                                      << "): " << gl_testing::Near(got[i], want[i], 0.1f).message();
                    }
                }
            }
        }
        EXPECT_EQ(0, wrong) << "pixels unlike the expected picture";
        EXPECT_GT(fullyCovered, 20) << "the glyphs cover too little to show anything";
    }

    platform::CanvasGroup* group_ = nullptr;
    platform::Image* panel_ = nullptr;
    platform::Text* text_ = nullptr;
};

// The text's glyphs take its colour, in the atlas's shapes, where its pivot
// places them, above the panel drawn before it; around them the panel shows.
TEST_F(GlTextTest, GlyphsDrawInTheTextsColourAboveThePanelBeneath) {
    text_->set_text("H1");
    Frame();
    ExpectScreen(Expected(kGreen, 1.0f), kRed);
}

// The canvas group's alpha fades the glyphs with everything else.
TEST_F(GlTextTest, TheGroupsAlphaFadesTheGlyphs) {
    text_->set_text("H1");
    group_->set_alpha(0.5f);
    Frame();
    const Color fadedPanel = Over(Color::black(), kGreen, 0.5f);
    ExpectScreen(Expected(fadedPanel, 0.5f), Over(fadedPanel, kRed, 0.5f));
}

// A character first asked for adds its glyph to the atlas after the atlas went
// to the GPU: the new glyph must still show (the atlas goes up again).
TEST_F(GlTextTest, AGlyphAddedToTheAtlasLaterShows) {
    text_->set_text("H1");
    Frame();
    text_->set_text("\xC3\xA9\xC3\x9F");  // "éß", outside printable ASCII
    panel_->set_enabled(false);
    Frame();
    ExpectScreen(Expected(Color::black(), 1.0f), kRed);
}

// Reading and drawing an unchanged text every frame costs no allocation.
TEST_F(GlTextTest, UnchangedTextDrawsWithoutAllocating) {
    text_->set_text("Level 01\nstars 3");
    Frame(5);
    testing_support::StartCountingAllocations();
    Frame(30);
    testing_support::StopCountingAllocations();
    // Mesa's software driver mallocs inside its own draw calls; the engine and
    // the renderer allocate nothing.
    EXPECT_EQ(0, testing_support::CountedOperatorNewAllocations());
}

}  // namespace
