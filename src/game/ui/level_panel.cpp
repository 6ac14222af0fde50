/*
 * Presents the result of a finished level: the level number, the earned stars lit one after
 * another, and buttons for restart, next level and level list. OnEnable resets the panel at each
 * showing; LevelPanelCue then waits its delay and calls OnNextStarAnim to start the star chain.
 * From there Update and the scale tween's completion hand over to each other through m_StartTime
 * and m_StarAnimCount until the earned stars run out. Each button sets m_Fadeing, which blocks
 * further presses and stars until the panel is enabled again.
 */
#include "game/ui/level_panel.h"

#include <cstdio>

#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/world/game_scene.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qt {

namespace {

constexpr float kStarInterval = 0.2f;
constexpr float kStarPopSeconds = 0.35f;
constexpr float kStarPop = 1.5f;
constexpr float kCoinVolume = 0.45f;

std::vector<platform::Ref<platform::Image>> Images(const platform::ComponentSettings& settings,
                                                   std::string_view key) {
    std::vector<platform::Ref<platform::Image>> found;
    for (platform::GameObject* object : settings.Objects(key)) {
        // A missing object gives a null entry, so the indices of slots and marks still match.
        found.emplace_back(object != nullptr ? object->GetComponent<platform::Image>() : nullptr);
    }
    return found;
}

}  // namespace

void LevelPanel::Configure(const platform::ComponentSettings& settings) {
    starSlots = Images(settings, "starSlots");
    starSlotChilds = Images(settings, "starSlotChilds");
    if (settings.Has("starSpark")) {
        starSpark = platform::Resources::LoadTemplate(settings.String("starSpark"));
    }
    levelText = settings.ComponentOf<platform::Text>("levelText");
    nextLevelBtn = settings.ComponentOf<platform::Button>("nextLevelBtn");
    nextLevelIcon = settings.ComponentOf<platform::Image>("nextLevelIcon");
}

void LevelPanel::Awake() {
    // The spark is made with the panel, so lighting a star builds nothing.
    MakeStarSpark();
}

void LevelPanel::MakeStarSpark() {
    const platform::GameObjectTemplate* original = starSpark.get();
    // Returns at once while a spark exists, so it can be called before every use and builds one
    // only when needed.
    if (m_StarSpark || original == nullptr) {
        return;
    }
    if (platform::GameObject* spark = platform::Instantiate(*original)) {
        m_StarSpark = spark->GetComponentInChildren<platform::ParticleSystem>(true);
    }
    // A first play sizes the particle store; done here, the stars' sparks reuse it.
    if (platform::ParticleSystem* particles = m_StarSpark.get()) {
        particles->Play();
        particles->Stop(platform::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

void LevelPanel::OnEnable() {
    // Undoes the last showing: every slot is white again and every empty mark visible.
    for (const auto& slot : starSlots) {
        if (slot) {
            slot->set_color(platform::Color::white());
        }
    }
    for (const auto& mark : starSlotChilds) {
        if (mark) {
            mark->gameObject().SetActive(true);
        }
    }
    m_StarAnimCount = 0;
    // A negative time means no star is due; the chain stays idle until OnNextStarAnim sets it.
    m_StartTime = -1.0f;
    if (!GameContext::HasInstance()) {
        return;
    }
    const int level = GameContext::Level();
    if (platform::Text* text = levelText.get()) {
        char digits[12];
        // Pads to two digits: level 7 reads "07", level 12 reads "12".
        const int length = std::snprintf(digits, sizeof digits, "%02d", level);
        text->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
    }
    const PlayerInfo& info = GameContext::PlayerInfo();
    if (level >= 0 && level < static_cast<int>(info.m_LevelInfo.size())) {
        // The level number itself indexes the entry after the current one, as the list counts from
        // 0: level 3 reads entry 3, the fourth. When no such entry exists, the button is left as
        // it is.
        const LevelInfo& next = info.m_LevelInfo[static_cast<std::size_t>(level)];
        // The next level opens only if this run earned at least one star and the total reaches
        // that level's condition. With a condition of 6, a total of 5 keeps the button disabled.
        EnableNextLevel(GameContext::PlayerState().m_Star > 0 &&
                        info.m_StarCount >= next.m_ConditionStarNum);
    }
    m_Fadeing = false;
}

void LevelPanel::EnableNextLevel(bool enable) {
    platform::Button* button = nextLevelBtn.get();
    platform::Image* icon = nextLevelIcon.get();
    if (button == nullptr || icon == nullptr) {
        return;
    }
    button->set_interactable(enable);
    // The icon is a separate image, so it is tinted by hand with the button's own disabled colour.
    icon->set_color(enable ? platform::Color::white() : button->colors().disabledColor);
}

void LevelPanel::Update() {
    // Once a star is due, it waits kStarInterval. The time is cleared before the star starts, so
    // each one fires once; the tween's end sets it again.
    if (m_StartTime >= 0.0f && !m_Fadeing &&
        platform::Time::time() - m_StartTime >= kStarInterval) {
        m_StartTime = -1.0f;
        StarAnimation(m_StarAnimCount);
    }
}

// Starts the chain from the first star. With a 0.2 s wait and a 0.35 s pop, three stars begin
// about 0.2, 0.75 and 1.3 s after this call.
void LevelPanel::OnNextStarAnim() {
    m_StarAnimCount = 0;
    m_StartTime = platform::Time::time();
}

void LevelPanel::StarAnimation(int i) {
    // This check also ends the chain: with 2 stars earned, index 2 returns here, no tween starts,
    // and so OnCompleted never sets another time.
    if (starSlots.empty() || starSlots.size() != starSlotChilds.size() || i < 0 ||
        i >= static_cast<int>(starSlots.size()) || !GameContext::HasInstance() ||
        i >= GameContext::PlayerState().m_Star) {
        return;
    }
    platform::Image* slot = starSlots[static_cast<std::size_t>(i)].get();
    platform::Image* mark = starSlotChilds[static_cast<std::size_t>(i)].get();
    if (slot == nullptr || mark == nullptr) {
        return;
    }
    slot->set_color({1.0f, 0.95f, 0.0f, 1.0f});
    mark->gameObject().SetActive(false);
    platform::Transform& pose = slot->transform();
    // Starts enlarged and shrinks to 1, so the star seems to drop into its slot.
    pose.set_localScale({kStarPop, kStarPop, kStarPop});
    platform::Tweens::Scale(pose, platform::Vector3(1, 1, 1), kStarPopSeconds)
        // The slot lies under the panel: the tween dies with the panel, before `this`.
        .OnComplete([this] { OnCompleted(); });
    PlayStarSpark(&pose);
    PlaySound(i);
}

// Moves on to the next star and starts its wait; StarAnimation decides whether there is one.
void LevelPanel::OnCompleted() {
    ++m_StarAnimCount;
    m_StartTime = platform::Time::time();
}

void LevelPanel::PlayStarSpark(platform::Transform* starTransform) {
    if (!starSpark || starTransform == nullptr) {
        return;
    }
    // Normally finds the spark made in Awake, and builds it again if it is gone.
    MakeStarSpark();
    if (platform::ParticleSystem* particles = m_StarSpark.get()) {
        particles->transform().set_position(starTransform->position());
        particles->Play();
    }
}

void LevelPanel::PlaySound(int starCount) {
    if (AudioMgr::Instance == nullptr) {
        return;
    }
    // The index picks the sound: 0, 1 and 2 each have their own, and for other values the name
    // stays empty and nothing is played.
    std::string_view name;
    if (starCount == 0) {
        name = GameDefine::CollectStar01;
    } else if (starCount == 1) {
        name = GameDefine::CollectStar02;
    } else if (starCount == 2) {
        name = GameDefine::CollectStar03;
    }
    if (!name.empty()) {
        AudioMgr::Instance->Play(name, false);
    }
    AudioMgr::Instance->SetVolume(GameDefine::CollectStar01, kCoinVolume);
}

bool LevelPanel::ReceiveMessage(std::string_view method) {
    if (method == "OnNextStarAnim") {
        OnNextStarAnim();
    } else if (method == "OnRestart") {
        OnRestart();
    } else if (method == "OnNextLevel") {
        OnNextLevel();
    } else if (method == "OnLevelList") {
        OnLevelList();
    } else {
        return false;
    }
    return true;
}

void LevelPanel::OnRestart() {
    // A second press, or a press on another button, is ignored once a request has been made, so
    // one showing sends at most one.
    if (m_Fadeing || !GameContext::HasInstance()) {
        return;
    }
    // The scene is restarted before the flow is asked to play again. Unlike the HUD's restart,
    // this handler takes no bolt.
    GameContext::GameScene().Restart();
    GameContext::Request(FlowRequest::PlayAgain);
    m_Fadeing = true;
}

void LevelPanel::OnNextLevel() {
    if (m_Fadeing || !GameContext::HasInstance()) {
        return;
    }
    GameContext::Request(FlowRequest::NextLevel);
    m_Fadeing = true;
}

void LevelPanel::OnLevelList() {
    if (m_Fadeing || !GameContext::HasInstance()) {
        return;
    }
    GameContext::Request(FlowRequest::LevelList);
    m_Fadeing = true;
}

void LevelPanelCue::Configure(const platform::ComponentSettings& settings) {
    delay = settings.Float("delay", delay);
}

// Notes the time of this showing, so the delay is counted anew each time the panel appears.
void LevelPanelCue::OnEnable() {
    m_ShownAt = platform::Time::time();
}

void LevelPanelCue::Update() {
    if (m_ShownAt < 0.0f || platform::Time::time() - m_ShownAt < delay) {
        return;
    }
    // Clearing the time makes the cue fire once per showing.
    m_ShownAt = -1.0f;
    // The panel is looked up on the cue's own game object, so both components must sit on the same
    // one; without a panel the cue passes silently.
    if (auto* panel = gameObject().GetComponent<LevelPanel>()) {
        panel->OnNextStarAnim();
    }
}

}  // namespace qt
