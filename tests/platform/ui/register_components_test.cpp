/*
 * Checks that interface objects can be built from JSON descriptions and that events reach handlers
 * by method name. The types are registered first, a whole screen is instantiated and laid out by a
 * frame, and its components are then read back against the authored values. A tap on the built
 * button follows the path from pointer to click event to the Screen component's ReceiveMessage.
 * The last test covers a listener whose method no receiver knows.
 */
#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/register_components.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "testing/log_capture.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Color;
using platform::Json;

// Stands in for a game screen whose handlers templates name.
class Screen : public platform::Component, public platform::IMessageReceiver {
  public:
    // The result tells the caller whether the name was handled. An unknown name returns false and
    // leaves the count alone, which the last test relies on.
    bool ReceiveMessage(std::string_view method) override {
        if (method != "OnRestart") {
            return false;
        }
        ++restarts;
        return true;
    }
    int restarts = 0;
};

using RegisterUiComponentsTest = UiTest;

TEST_F(RegisterUiComponentsTest, TemplatesConfigureEveryType) {
    // The registry is reached through Get() and has to know each type name, the test's own one
    // included, before the description below is instantiated.
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Get();
    platform::RegisterUiComponents(registry);
    registry.Add<Screen>("TestScreen");

    const Json description = Json::parse(R"({
      "name": "HUD",
      "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 3,
         "planeDistance": 50},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1600, 1200], "matchWidthOrHeight": 1},
        {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true},
        {"type": "TestScreen"}
      ],
      "children": [
        {"name": "Bolt",
         "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [200, 80]},
           {"type": "Image", "color": "#FF800080", "imageType": "Filled", "fillAmount": 0.25,
            "preserveAspect": true, "raycastTarget": false}
         ],
         "children": [
           {"name": "Count",
            "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
               "sizeDelta": [0, 0]},
              {"type": "Text", "text": "3/5", "fontSize": 40, "alignment": "MiddleCenter",
               "color": [0, 0, 0, 1]}
            ]}
         ]},
        {"name": "Restart",
         "components": [
           {"type": "RectTransform", "sizeDelta": [120, 120]},
           {"type": "RawImage", "uvRect": [0, 0, 0.5, 1]},
           {"type": "Button", "interactable": false,
            "colors": {"disabledColor": "#40404080", "fadeDuration": 0},
            "onClickTargets": [""], "onClickMethods": ["OnRestart"]}
         ]}
      ]
    })");
    GameObject* hud = platform::InstantiateDescription(description, "UI/HUD.json", nullptr);
    ASSERT_NE(hud, nullptr);
    // The frame applies the scaler and lays out the tree; the scale factor and positions below are
    // read after it.
    Frame();

    const auto* canvas = hud->GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), platform::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 50.0f);
    // Matched to the height: 600 / 1200.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(hud->GetComponent<platform::CanvasGroup>()->alpha(), 0.5f);

    GameObject& bolt = hud->transform().Find("Bolt")->gameObject();
    const auto* boltRect = bolt.GetComponent<RectTransform>();
    EXPECT_EQ(boltRect->anchoredPosition(), Vector2(0, -10));
    EXPECT_EQ(boltRect->sizeDelta(), Vector2(200, 80));
    // The canvas is 1600 x 1200 units: the top edge is 600 up, the pivot 10 below it.
    EXPECT_EQ(boltRect->transform().localPosition().ToVector2(), Vector2(0, 590));
    const auto* image = bolt.GetComponent<platform::Image>();
    // Colour strings are read as red, green, blue and alpha, two hex digits each: FF is 255, 80 is
    // 128 and 00 is 0, each divided by 255.
    EXPECT_EQ(image->color(), Color(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(image->type(), platform::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_TRUE(image->preserveAspect());
    EXPECT_FALSE(image->raycastTarget());
    // The group halves what is drawn, not the authored colour.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.5f * 128.0f / 255.0f);

    const auto* text =
        hud->transform().Find("Bolt/Count")->gameObject().GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), "3/5");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->alignment(), platform::TextAnchor::MiddleCenter);
    // The text's colour was written as four numbers instead of a hex string; both forms must be
    // accepted.
    EXPECT_EQ(text->color(), Color::black());
    // The expected width counts each of the three characters as half the font size wide: 3 x 20 =
    // 60.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 3 * 40 * 0.5f);
    // Anchored to all of its parent with no size of its own, the text takes the bolt's 200 x 80.
    EXPECT_EQ(text->rectTransform()->rect().size(), Vector2(200, 80));

    GameObject& restart = hud->transform().Find("Restart")->gameObject();
    EXPECT_EQ(restart.GetComponent<platform::RawImage>()->uvRect(), platform::Rect(0, 0, 0.5f, 1));
    auto* button = restart.GetComponent<platform::Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->colors().disabledColor,
              Color(64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 128.0f / 255.0f));
    // The template starts the button as not interactable and with a fade of 0, so its graphic must
    // already carry the disabled tint. The template names no target graphic, yet the button must
    // have one.
    EXPECT_EQ(button->targetGraphic()->GetTint(), button->colors().disabledColor);
    // One target and one method in the template make one persistent listener.
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 1);

    // The template's listener reaches the screen's handler by name.
    button->set_interactable(true);
    Tap({400, 300});
    EXPECT_EQ(hud->GetComponent<Screen>()->restarts, 1);
}

// A missing method must cost only a warning: the other listener of the same event still runs.
TEST_F(RegisterUiComponentsTest, UnknownListenerMethodIsReported) {
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<Screen>();
    platform::UiEvent event;
    event.AddPersistentListener(*target, "OnMissing");
    int calls = 0;
    // The count goes up before the listeners are cleared, so the lambda does not use its captures
    // after it may have been destroyed.
    event.AddListener([&calls, &event] {
        ++calls;
        event.RemoveAllListeners();  // safe while the event runs
    });

    // The capture has to exist before the first Invoke, or the warning would be missed.
    testing_support::LogCapture lines;
    event.Invoke();
    // The second call shows that the removal took effect: the lambda ran once and the count stays
    // at 1.
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lines.Contains(platform::LogLevel::Warning, "OnMissing"));
    EXPECT_EQ(target->GetComponent<Screen>()->restarts, 0);
}

}  // namespace
}  // namespace ui_test
