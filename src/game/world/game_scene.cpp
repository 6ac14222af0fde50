#include "game/world/game_scene.h"

#include <algorithm>

#include "game/app/game_app.h"
#include "game/world/grid_system.h"
#include "game/world/level_loader.h"

namespace qt {

void GameScene::Update() {}

void GameScene::UpdateLevelInfo() {
    m_ActiveLevel = GetLevel(GameApp::instance->level);
}

void GameScene::RemoveAndUnloadLevel(int index) {
    auto found = std::find_if(m_Levels.begin(), m_Levels.end(),
                              [index](const auto& level) { return level->m_LevelIndex == index; });
    if (found == m_Levels.end()) {
        return;
    }
    if (m_ActiveLevel == found->get()) {
        m_ActiveLevel = nullptr;
    }
    m_Levels.erase(found);
    GameApp::LevelLoader().Unload(index);
}

void GameScene::Destory() {
    for (const auto& level : m_Levels) {
        GameApp::LevelLoader().Unload(level->m_LevelIndex);
    }
    m_Levels.clear();
    m_ActiveLevel = nullptr;
    GameApp::GridSystem().Clear();
}

bool GameScene::IsLevelEnd() const {
    return false;
}

GameLevel* GameScene::GetLevel(int levelIndex) const {
    for (const auto& level : m_Levels) {
        if (level->m_LevelIndex == levelIndex) {
            return level.get();
        }
    }
    return nullptr;
}

}  // namespace qt
