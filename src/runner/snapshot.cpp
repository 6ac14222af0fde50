#include "runner/snapshot.h"

#include <typeinfo>

#include "game/app/game_app.h"
#include "game/app/game_state.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/canvas_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/local_clock.h"
#include "platform/ui/graphic.h"

namespace runner {

using platform::Json;

std::string StateName(const qt::GameState* state) {
    if (state == nullptr) {
        return "";
    }
    if (dynamic_cast<const qt::IdleState*>(state))
        return "IdleState";
    if (dynamic_cast<const qt::LevelSelectState*>(state))
        return "LevelSelectState";
    if (dynamic_cast<const qt::LevelSelectPageState*>(state))
        return "LevelSelectPageState";
    if (dynamic_cast<const qt::SceneState*>(state))
        return "SceneState";
    if (dynamic_cast<const qt::LoadingState*>(state))
        return "LoadingState";
    if (dynamic_cast<const qt::PlayingState*>(state))
        return "PlayingState";
    if (dynamic_cast<const qt::LevelUpdateState*>(state))
        return "LevelUpdateState";
    if (dynamic_cast<const qt::LevelPanelState*>(state))
        return "LevelPanelState";
    if (dynamic_cast<const qt::NextLevelState*>(state))
        return "NextLevelState";
    return typeid(*state).name();
}

namespace {

// The current state of each machine, outer to inner.
Json StateChain() {
    Json chain = Json::array();
    const qt::GameState* state = qt::GameApp::GameState();
    while (state != nullptr) {
        chain.push_back(StateName(state));
        if (auto* select = dynamic_cast<const qt::LevelSelectState*>(state)) {
            state = select->m_StateMachine.current();
        } else if (auto* scene = dynamic_cast<const qt::SceneState*>(state)) {
            state = scene->GetGameState();
        } else if (auto* playing = dynamic_cast<const qt::PlayingState*>(state)) {
            state = playing->GetGameState();
        } else {
            state = nullptr;
        }
    }
    return chain;
}

Json Canvases() {
    static constexpr const char* kNames[] = {"HUD", "LevelPanel", "LevelSelect", "Loading"};
    Json canvases = Json::array();
    for (int type = 0; type < qt::CanvasManager::kTypeCount; ++type) {
        Json entry = {{"name", kNames[type]}, {"active", false}, {"alpha", nullptr}};
        const platform::GameObject* root =
            qt::GameApp::CanvasMgr().GetObject(static_cast<qt::CanvasManager::Type>(type));
        if (root != nullptr) {
            entry["active"] = root->activeInHierarchy();
            if (auto* graphic = root->GetComponentInChildren<platform::Graphic>(true)) {
                entry["alpha"] = graphic->color().a;
            }
        }
        canvases.push_back(std::move(entry));
    }
    return canvases;
}

}  // namespace

Json TakeSnapshot() {
    Json snapshot = {{"frame", platform::Time::frameCount()},
                     {"time", platform::Time::timeAsDouble()},
                     {"clock", platform::LocalClock::Current()->NowSeconds()}};
    if (!qt::GameApp::HasInstance()) {
        snapshot["states"] = Json::array();
        return snapshot;
    }
    const qt::PlayerInfo& info = qt::GameApp::PlayerInfo();
    const qt::PlayerState& attempt = qt::GameApp::PlayerState();
    Json levels = Json::array();
    for (const qt::LevelInfo& record : info.m_LevelInfo) {
        levels.push_back({{"locked", record.m_Locked},
                          {"stars", record.m_StarNum},
                          {"condition", record.m_ConditionStarNum}});
    }
    snapshot["states"] = StateChain();
    snapshot["level"] = qt::GameApp::instance->level;
    snapshot["bolts"] = info.m_Bolt;
    snapshot["stars_total"] = info.m_StarCount;
    snapshot["run_stars"] = attempt.m_Star;
    snapshot["crash"] = attempt.m_Crash;
    snapshot["levels"] = std::move(levels);
    snapshot["canvases"] = Canvases();
    return snapshot;
}

}  // namespace runner
