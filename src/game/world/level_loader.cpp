#include "game/world/level_loader.h"

#include "game/app/context.h"
#include "game/world/game_scene.h"

namespace qt {

using platform::SceneManager;

void LevelLoader::AddLoad(int level) {
    if (level < SceneManager::sceneCountInBuildSettings()) {
        m_LevelQueue.push_back(level);
    }
}

void LevelLoader::Update() {
    if (m_LevelQueue.empty() && !m_AsyncOperation.valid()) {
        m_Finished = true;
        return;
    }
    m_Finished = false;
    if (m_AsyncOperation.valid()) {
        if (!m_AsyncOperation.isDone()) {
            return;
        }
        if (m_LoadingLevel) {
            // The level is in the running scene's list before it is assembled.
            GameLevel& level = *m_LoadingLevel;
            GameContext::GameScene().m_Levels.push_back(std::move(m_LoadingLevel));
            level.Init();
        }
        m_AsyncOperation = platform::AsyncOperation();
    }
    if (!m_LevelQueue.empty()) {
        const int next = m_LevelQueue.front();
        m_LevelQueue.pop_front();
        m_LoadingLevel = std::make_unique<GameLevel>(next);
        LoadScene();
    }
}

void LevelLoader::Unload(int levelIndex) {
    if (levelIndex > 0 && levelIndex < SceneManager::sceneCountInBuildSettings()) {
        SceneManager::UnloadSceneAsync(levelIndex);
    }
}

void LevelLoader::Clear() {
    m_LevelQueue.clear();
    if (m_AsyncOperation.valid() && m_LoadingLevel) {
        // The engine takes requests in order: the load completes, then this unloads it.
        Unload(m_LoadingLevel->m_LevelIndex);
    }
    m_LoadingLevel.reset();
    m_AsyncOperation = platform::AsyncOperation();
    m_Finished = true;
}

void LevelLoader::LoadScene() {
    // The scene builds at the start of the next frame; Update polls the handle,
    // which stands in for the routine that waits for the load.
    m_AsyncOperation = SceneManager::LoadSceneAsync(m_LoadingLevel->m_LevelIndex);
}

}  // namespace qt
