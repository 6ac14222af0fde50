/*
 * Maps desktop keys onto the game's flow by checking which state the root's machine is in and
 * acting only where the key makes sense.
 */
#include "game/app/keyboard_shortcuts.h"

#include "game/app/game_app.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/audio/audio_mgr.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/level_select.h"
#include "game/world/game_scene.h"

namespace qt {

bool KeyboardShortcuts::GoBack() {
    if (!GameApp::HasInstance()) {
        return true;
    }
    auto* scene = dynamic_cast<SceneState*>(GameApp::GameState());
    if (scene == nullptr) {
        return dynamic_cast<LevelSelectState*>(GameApp::GameState()) != nullptr;
    }
    // Leaving SceneState runs its exit, which destroys the board and drops the queued levels.
    GameApp::GameStateMachine().ChangeState(SingletonProvider<LevelSelectState>::Instance());
    return false;
}

void KeyboardShortcuts::RestartLevel() {
    if (!GameApp::HasInstance()) {
        return;
    }
    auto* scene = dynamic_cast<SceneState*>(GameApp::GameState());
    // While a level loads or its panel is up, the inner state is not PlayingState, so the key does
    // nothing and no bolt is spent.
    if (scene == nullptr || dynamic_cast<PlayingState*>(scene->GetGameState()) == nullptr) {
        return;
    }
    PlayerInfo& info = GameApp::PlayerInfo();
    if (info.m_Bolt == 0) {
        return;
    }
    GameApp::GameScene().Restart();
    info.AddBolt(-1);
}

void KeyboardShortcuts::ToggleSound() {
    // The same toggle as the sound button's, so its icon never disagrees.
    LevelSelect::OnMute();
}

}  // namespace qt
