/*
 * Drives the in-level display by polling: each frame HUD::Update runs three controllers, which
 * read the star count, the crash flag and the bolt count from the game context and turn what they
 * find into animations. Awake builds the controllers from the refs that Configure filled, and they
 * keep the scales and positions found then as the resting pose. Button messages come in through
 * ReceiveMessage and end in a restart, a video or a request for the level list. OnDisable resets
 * the bolt memory, so a count that changed while the display was hidden does not animate.
 */
#include "game/ui/hud.h"

#include <string>

#include "game/app/context.h"
#include "game/input/common.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/ads_script.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/tween_behaviour.h"
#include "game/world/game_scene.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

namespace {

const platform::Color kStarYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr float kStarPop = 1.4f;
constexpr float kStarPopSeconds = 0.4f;
constexpr float kBeatPause = 1.5f;
// Share of a beat covered in one second: 1 / 2.5 gives a beat of 0.4 s.
constexpr float kBeatSpeed = 2.5f;
// Equal to FadeAnimation::m_FadeDuration, so the number changes just as the panel has slid in;
// change the two together.
constexpr float kBoltPopDelay = 0.7f;

// Compares exactly, so it holds for a colour copied from a constant but not for one computed to
// nearly the same value.
bool SameColor(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Gives one entry for each listed object, null where the object or its component is missing, so
// positions still match the setting's order. StarController depends on this: index i must mean the
// same star in both of its lists.
template <class T>
std::vector<platform::Ref<T>> ComponentsOf(const platform::ComponentSettings& settings,
                                           std::string_view key) {
    std::vector<platform::Ref<T>> found;
    for (platform::GameObject* object : settings.Objects(key)) {
        found.emplace_back(object != nullptr ? object->GetComponent<T>() : nullptr);
    }
    return found;
}

// The decimal text of a small count, written into the text's own storage.
void ShowNumber(platform::Text* text, int value) {
    if (text == nullptr) {
        return;
    }
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator makes 12, so
    // nothing is cut off and the returned length is the text's real size.
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    text->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
}

}  // namespace

// ---- StarController ----

StarController::StarController(HUD& hud) : m_HUD(hud) {
    // Without exactly three entries in both lists the controller stays idle; Update makes the same
    // test before it indexes them.
    if (hud.starSlots.size() != 3 || hud.starSlotChilds.size() != 3) {
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (platform::Image* slot = hud.starSlots[i].get()) {
            m_StarSlotTransforms[i] = &slot->transform();
            // The resting scale is read before any pop has touched it, so each pop ends at the
            // size the template gave the slot.
            m_StarSlotScale[i] = slot->transform().localScale();
        }
    }
}

void StarController::Update() {
    if (m_HUD.starSlots.size() != 3 || m_HUD.starSlotChilds.size() != 3 ||
        !GameContext::HasInstance()) {
        return;
    }
    const int stars = GameContext::PlayerState().m_Star;
    // The remembered count starts at 0, so a run without stars leaves the slots as the template
    // has them.
    if (stars == m_LastStarCount) {
        return;
    }
    m_LastStarCount = stars;
    for (std::size_t i = 0; i < 3; ++i) {
        platform::Image* slot = m_HUD.starSlots[i].get();
        platform::Image* mark = m_HUD.starSlotChilds[i].get();
        if (slot == nullptr) {
            continue;
        }
        // With 2 stars, slots 0 and 1 take the branch below and slot 2 goes white with its mark
        // shown. When the count falls back to 0, this branch clears all three.
        if (static_cast<int>(i) >= stars) {
            slot->set_color(platform::Color::white());
            if (mark != nullptr) {
                mark->gameObject().SetActive(true);
            }
        } else if (!SameColor(slot->color(), kStarYellow)) {
            // Only a star new in this update pops.
            slot->set_color(kStarYellow);
            if (mark != nullptr) {
                mark->gameObject().SetActive(false);
            }
            platform::Transform& pose = slot->transform();
            // Set outright, so the slot is at its largest in this same frame and the tween only
            // has to shrink it.
            pose.set_localScale(m_StarSlotScale[i] * kStarPop);
            platform::Tweens::Scale(pose, m_StarSlotScale[i], kStarPopSeconds);
        }
    }
}

// ---- RestartController ----

void RestartController::BeatAnim::Start(platform::RectTransform* rectTransform) {
    m_Finished = false;
    m_CurT = 0.0f;
    m_RectTransform = rectTransform;
    if (rectTransform != nullptr) {
        // Read again at the start of each beat. The size does not creep from beat to beat because
        // the first and last keys are both 1.0, so a beat ends at the scale it began with.
        m_DefaultScale = rectTransform->transform().localScale();
    }
}

void RestartController::BeatAnim::Update() {
    m_CurT += kBeatSpeed * platform::Time::deltaTime();
    if (m_CurT >= 1.0f) {
        // Held at 1 so that a long frame lands on the last key instead of running past it.
        m_CurT = 1.0f;
        m_Finished = true;
    }
    if (platform::RectTransform* rect = m_RectTransform.get()) {
        rect->transform().set_localScale(m_DefaultScale * Common::Lerp(m_Keys, m_CurT));
    }
}

RestartController::RestartController(HUD& hud) : m_HUD(hud), m_RectTransform(hud.restartBtn) {
    if (platform::RectTransform* rect = m_RectTransform.get()) {
        m_DefaultScale = rect->transform().localScale();
    }
    m_BeatAnim.Start(m_RectTransform.get());
}

void RestartController::Update() {
    platform::RectTransform* rect = m_RectTransform.get();
    if (rect == nullptr || !GameContext::HasInstance()) {
        return;
    }
    // Runs every frame while the car is not crashed. It puts the scale back, which also cuts short
    // a beat in progress, and resets the state so that the next crash begins with a pause.
    if (!GameContext::PlayerState().m_Crash) {
        rect->transform().set_localScale(m_DefaultScale);
        m_Time = -1.0f;
        m_State = 0;
        return;
    }
    // The first frame of a crash starts the clock, so the button waits 1.5 s before it first
    // beats.
    if (m_State == 0) {
        m_State = 1;
        m_Time = platform::Time::time();
    }
    // A negative m_Time means a beat is running; otherwise it is the time at which the pause
    // began. The pause ends by setting it to -1, and the beat takes its first step in the next
    // frame.
    if (m_Time < 0.0f) {
        m_BeatAnim.Update();
        if (m_BeatAnim.m_Finished) {
            m_BeatAnim.Start(rect);
            m_Time = platform::Time::time();
        }
    } else if (platform::Time::time() - m_Time >= kBeatPause) {
        m_Time = -1.0f;
    }
}

// ---- FadeAnimation ----

FadeAnimation::FadeAnimation(platform::RectTransform* rectTransform)
    : m_RectTransform(rectTransform) {
    if (rectTransform == nullptr) {
        return;
    }
    m_Position = rectTransform->anchoredPosition();
    // The template's position is the shown one; the hidden one lies at half the panel's height.
    // For a panel 100 high that is y = 50, which with a top anchor and a centred pivot puts its
    // lower edge exactly on the anchor line, out of view.
    m_Destination = {m_Position.x, rectTransform->sizeDelta().y * 0.5f};
    rectTransform->set_anchoredPosition(m_Destination);
}

void FadeAnimation::FadeIn() {
    platform::RectTransform* rect = m_RectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // A slide-out still running is killed first, so that two tweens do not drive the same position
    // at once.
    if (m_FadeOutTweener.IsActive()) {
        m_FadeOutTweener.Kill(true);
    }
    m_FadeInTweener =
        platform::Tweens::AnchorPos(*rect, m_Position, m_FadeDuration).OnComplete([this] {
            OnFadeInCompleted();
        });
}

void FadeAnimation::OnFadeInCompleted() {
    // State 1 means the panel is fully in. The 3.5 s wait is counted from here and not from the
    // call to FadeIn, so the slide back starts about 0.7 + 3.5 = 4.2 s after that call.
    m_State = 1;
    m_Time = platform::Time::time();
    m_FadeInTweener = {};
}

void FadeAnimation::Update() {
    if (m_State == 1 && platform::Time::time() - m_Time >= m_Duration) {
        FadeOut();
    }
}

void FadeAnimation::FadeOut() {
    platform::RectTransform* rect = m_RectTransform.get();
    // The panel is on its way out; it does not wait again.
    m_State = 0;
    if (rect == nullptr) {
        return;
    }
    m_FadeOutTweener =
        platform::Tweens::AnchorPos(*rect, m_Destination, m_FadeDuration).OnComplete([this] {
            OnFadeOutCompleted();
        });
}

void FadeAnimation::OnFadeOutCompleted() {
    m_FadeOutTweener = {};
    m_State = 0;
}

// ---- SizeAnimation ----

SizeAnimation::SizeAnimation(platform::RectTransform* rectTransform)
    : m_RectTransform(rectTransform) {}

void SizeAnimation::Start(float delay, std::function<void()> callback) {
    platform::RectTransform* rect = m_RectTransform.get();
    if (rect == nullptr) {
        return;
    }
    platform::Transform& pose = rect->transform();
    // A tween of zero length serves as a timer: once the delay is over it snaps to the large size
    // and its completion runs the callback. The shrinking tween is made second with the same
    // delay, so that it follows the snap.
    platform::Tweens::Scale(pose, m_TargetSize, 0.0f)
        .SetDelay(delay)
        .OnComplete(std::move(callback));
    // Ends at a scale of 1 and not at a scale read from the template, unlike the star slots.
    platform::Tweens::Scale(pose, platform::Vector3(1, 1, 1), m_Duration).SetDelay(delay);
}

// ---- BoltController ----

BoltController::BoltController(HUD& hud)
    : m_HUD(hud),
      m_FadeAnimation(std::make_unique<FadeAnimation>(hud.bolt.get())),
      m_SizeAnimation(
          std::make_unique<SizeAnimation>(hud.boltText ? hud.boltText->rectTransform() : nullptr)),
      m_BoltNum(hud.boltText) {}

void BoltController::Update() {
    if (!GameContext::HasInstance()) {
        return;
    }
    const int bolts = GameContext::PlayerInfo().m_Bolt;
    // -1 means no count has been seen yet. The present one is then taken as it stands, so the
    // comparison below finds no change.
    if (m_LastBoltNum == -1) {
        m_LastBoltNum = bolts;
    }
    if (bolts != m_LastBoltNum) {
        // Only a drop brings the panel in; a gain is just noted. A video's reward of 3 less the 1
        // for its restart arrives as a gain, so it does not slide in.
        if (bolts < m_LastBoltNum) {
            m_FadeAnimation->FadeIn();
            m_SizeAnimation->Start(kBoltPopDelay, [this] { OnScaleStart(); });
            // Adding 1 gives the count before a single bolt was spent: going from 5 to 4 writes 5
            // now, and OnScaleStart writes 4 after 0.7 s.
            ShowNumber(m_BoltNum.get(), bolts + 1);
        }
        m_LastBoltNum = bolts;
    }
    // Called every frame and not only on a change, since this is what times the panel's wait
    // before it slides back.
    m_FadeAnimation->Update();
}

void BoltController::OnScaleStart() {
    if (GameContext::HasInstance()) {
        // The count is read now and not captured when the bolt was spent, so a change during the
        // delay is shown too.
        ShowNumber(m_BoltNum.get(), GameContext::PlayerInfo().m_Bolt);
    }
}

// ---- HUD ----

HUD::HUD() = default;
HUD::~HUD() = default;

void HUD::Configure(const platform::ComponentSettings& settings) {
    starSlots = ComponentsOf<platform::Image>(settings, "starSlots");
    starSlotChilds = ComponentsOf<platform::Image>(settings, "starSlotChilds");
    restartBtn = settings.ComponentOf<platform::RectTransform>("restartBtn");
    restartImage = settings.ComponentOf<platform::Image>("restartImage");
    bolt = settings.ComponentOf<platform::RectTransform>("bolt");
    boltText = settings.ComponentOf<platform::Text>("boltText");
    tutorialCircle = settings.ComponentOf<platform::RectTransform>("tutorialCircle");
    tutorialFinger = settings.ComponentOf<platform::RectTransform>("tutorialFinger");
    shop = platform::Ref<platform::GameObject>(settings.Object("shop"));
}

// Configure must have run by now: the controllers copy refs and resting poses out of this object's
// fields while they are being built.
void HUD::Awake() {
    m_StarController = std::make_unique<StarController>(*this);
    m_RestartController = std::make_unique<RestartController>(*this);
    m_BoltController = std::make_unique<BoltController>(*this);
    if (platform::Image* image = restartImage.get()) {
        m_RestartTween = image->gameObject().GetComponent<TweenBehaviour>();
    }
}

void HUD::HideTutorial() {
    if (tutorialCircle) {
        tutorialCircle->gameObject().SetActive(false);
    }
    if (tutorialFinger) {
        tutorialFinger->gameObject().SetActive(false);
    }
}

void HUD::OnEnable() {
    HideTutorial();
    // Brings the slots in line with the run as the display appears, without waiting for the next
    // Update.
    if (m_StarController) {
        m_StarController->Update();
    }
}

void HUD::OnDisable() {
    // The next showing takes the stored count without animating.
    if (m_BoltController) {
        m_BoltController->m_LastBoltNum = -1;
    }
}

void HUD::Update() {
    m_StarController->Update();
    m_RestartController->Update();
    m_BoltController->Update();
}

bool HUD::ReceiveMessage(std::string_view method) {
    if (method == "OnRestart") {
        OnRestart();
    } else if (method == "OnLevelList") {
        OnLevelList();
    } else {
        return false;
    }
    return true;
}

void HUD::OnRestart() {
    if (!GameContext::HasInstance()) {
        return;
    }
    PlayerInfo& info = GameContext::PlayerInfo();
    // With a bolt in hand the level restarts and one is spent. With none, a ready video is shown
    // and AdsScript does the restart once it has been watched; with no video either, the only way
    // on is the level list.
    if (info.m_Bolt != 0) {
        GameContext::GameScene().Restart();
        if (TweenBehaviour* tween = m_RestartTween.get()) {
            tween->StartTween();
        }
        info.AddBolt(-1);
    } else if (AdsScript::Instance != nullptr && AdsScript::Instance->IsReady()) {
        AdsScript::Instance->ShowAd();
    } else {
        GameContext::Request(FlowRequest::LevelList);
    }
}

void HUD::CloseShop() {
    if (platform::GameObject* panel = shop.get()) {
        panel->SetActive(false);
    }
}

// Gives null without a game, a canvas manager, a canvas or a HUD on that canvas, so callers must
// test the result.
HUD* HUD::Current() {
    CanvasManager* canvases = GameContext::HasInstance() ? GameContext::CanvasMgr() : nullptr;
    platform::GameObject* canvas =
        canvases != nullptr ? canvases->GetObject(CanvasManager::Type::HUD) : nullptr;
    return canvas != nullptr ? canvas->GetComponent<HUD>() : nullptr;
}

void HUD::OnLevelList() {
    HideTutorial();
    if (GameContext::HasInstance()) {
        GameContext::Request(FlowRequest::LevelList);
    }
}

}  // namespace qt
