#include "platform/ads/sample_video_player.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// Copies the parent's layer, so the parent's own layer has to be set first. Equal anchors make
// `size` the element's own extent; anchors {0, 0} to {1, 1} stretch it over the parent, and `size`
// {0, 0} then means no margin.
RectTransform& AddElement(GameObject& parent, std::string name, Vector2 anchorMin,
                          Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name));
    object->set_layer(parent.layer());
    object->transform().SetParent(&parent.transform(), false);
    RectTransform& rect = object->AddComponent<RectTransform>();
    rect.set_anchorMin(anchorMin);
    rect.set_anchorMax(anchorMax);
    rect.set_sizeDelta(size);
    rect.set_anchoredPosition(position);
    return rect;
}

Text& AddText(GameObject& parent, std::string name, Vector2 position, int size,
              std::string_view content) {
    RectTransform& rect =
        AddElement(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, {1000, 160});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.set_fontSize(size);
    text.set_alignment(TextAnchor::MiddleCenter);
    text.set_raycastTarget(false);
    text.set_text(content);
    return text;
}

}  // namespace

// Notes, as the close button is pressed, whether the video had been shown long enough
// for the press to count.
class CloseButtonPress final : public Component, public IPointerDownHandler {
  public:
    explicit CloseButtonPress(SampleVideoPlayer& player) : player_(&player) {}
    void OnPointerDown(PointerEventData&) override {
        if (SampleVideoPlayer* player = player_.get()) {
            player->close_press_taken_ =
                player->SecondsShown() >= SampleVideoPlayer::kCloseAfterSeconds;
        }
    }

  private:
    Ref<SampleVideoPlayer> player_;
};

// Takes every press on the video's screen, so that none reaches the game below: the game
// lets a press on a graphic that handles none through to its board.
class CatchesPresses final : public Component, public IPointerDownHandler {
  public:
    void OnPointerDown(PointerEventData&) override {}
};

SampleVideoPlayer& SampleVideoPlayer::Create(float seconds,
                                             std::function<void(ShowResult)> onResult, bool show) {
    GameObject* root = GameObject::Create("Sample video");
    SampleVideoPlayer& player = root->AddComponent<SampleVideoPlayer>();
    // Zero, negative and NaN lengths all become 0; such a video finishes in the Update that Build
    // runs.
    player.length_ = seconds > 0.0f ? seconds : 0.0f;
    player.on_result_ = std::move(onResult);
    if (show) {
        player.Build();
    } else {
        // The root object exists even here, because its Update has to deliver the failure.
        player.End(ShowResult::Failed);
    }
    return player;
}

void SampleVideoPlayer::Build() {
    GameObject& root = gameObject();
    root.set_layer(LayerMask::NameToLayer("UI"));
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.set_sortingOrder(kSortingOrder);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.set_referenceResolution({1080, 1920});
    scaler.set_matchWidthOrHeight(0.5f);

    // The dark screen catches every touch meant for what lies below, until the video's
    // object goes at the end of the frame that hands over its result.
    RectTransform& backdrop = AddElement(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop.gameObject().AddComponent<Image>().set_color({0.08f, 0.09f, 0.12f, 1.0f});
    backdrop.gameObject().AddComponent<CatchesPresses>();

    // No words: the video's play sign, the seconds left and the bar say it all.
    RectTransform& sign =
        AddElement(root, "Sign", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {240, 240});
    Image& signImage = sign.gameObject().AddComponent<Image>();
    signImage.set_sprite(Resources::Load<Sprite>("UI/Sprites/IconVideo"));
    signImage.set_raycastTarget(false);
    countdown_ = &AddText(root, "Countdown", {0, -60}, 160, "");

    RectTransform& track =
        AddElement(root, "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {760, 36});
    Image& trackImage = track.gameObject().AddComponent<Image>();
    trackImage.set_color({1, 1, 1, 0.2f});
    trackImage.set_raycastTarget(false);
    RectTransform& fill =
        AddElement(track.gameObject(), "Progress", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.set_color({1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f});
    fillImage.set_type(Image::Type::Filled);
    fillImage.set_fillMethod(Image::FillMethod::Horizontal);
    fillImage.set_fillOrigin(0);
    fillImage.set_fillAmount(0.0f);
    fillImage.set_raycastTarget(false);
    bar_ = &fillImage;

    RectTransform& close = AddElement(root, "Close", {1, 1}, {1, 1}, {-120, -160}, {150, 150});
    Image& closeImage = close.gameObject().AddComponent<Image>();
    closeImage.set_sprite(Resources::Load<Sprite>("UI/Sprites/IconClose"));
    close.gameObject().AddComponent<CloseButtonPress>(*this);
    Button& button = close.gameObject().AddComponent<Button>();
    button.onClick().AddListener([self = Ref<SampleVideoPlayer>(this)] {
        if (self) {
            self->OnClose();
        }
    });
    Update();
}

float SampleVideoPlayer::SecondsLeft() const {
    // A skipped video reports 0 too, however much of its length was left.
    if (ended_) {
        return 0.0f;
    }
    return length_ - elapsed_ > 0.0f ? length_ - elapsed_ : 0.0f;
}

void SampleVideoPlayer::OnClose() {
    // A press that began before the video appeared never reaches the button; one made in
    // its first moment is taken for the tail of the tap that opened it.
    if (close_press_taken_) {
        End(ShowResult::Skipped);
    }
    close_press_taken_ = false;
}

void SampleVideoPlayer::End(ShowResult result) {
    // The first result stands: a click on the close button after the countdown has finished cannot
    // turn Finished into Skipped.
    if (ended_) {
        return;
    }
    ended_ = true;
    result_ = result;
    ended_frame_ = Time::frameCount();
}

void SampleVideoPlayer::Update() {
    if (ended_) {
        // Handed over in a frame after the one the video ended in.
        if (!delivered_ && Time::frameCount() > ended_frame_) {
            // Set before the callback runs, so a further Update of this object cannot deliver a
            // second time.
            delivered_ = true;
            std::function<void(ShowResult)> callback = std::move(on_result_);
            Destroy(&gameObject());
            if (callback) {
                callback(result_);
            }
        }
        return;
    }
    // shown_seconds_ is -1 until the first pass has set the digits, so the frame that builds the
    // canvas adds no time.
    if (shown_seconds_ >= 0) {
        elapsed_ += Time::deltaTime();
    }
    if (elapsed_ >= length_) {
        // There is no return here: the bar and the digits below still take their last state, with
        // SecondsLeft now giving 0.
        End(ShowResult::Finished);
    }
    if (Image* bar = bar_.get()) {
        // A length of 0 counts as full, which avoids dividing by zero.
        bar->set_fillAmount(length_ > 0.0f ? elapsed_ / length_ : 1.0f);
    }
    // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; 0 appears only once the video has
    // ended.
    const int seconds = static_cast<int>(std::ceil(SecondsLeft()));
    if (seconds != shown_seconds_) {
        shown_seconds_ = seconds;
        if (Text* countdown = countdown_.get()) {
            // Holds the longest 32-bit int: a sign, ten digits and the terminator.
            char digits[12];
            const int length = std::snprintf(digits, sizeof digits, "%d", seconds);
            countdown->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
        }
    }
}

}  // namespace platform
