#pragma once

#include "game/app/game_state.h"
#include "platform/tween/tween.h"

namespace qt {

class LevelLoader;
class PlayerInfo;

// Levels are loaded and played; owns the machine of loading, play, the
// level-complete panel and the move to the next level.
class SceneState final : public NestedState {
  public:
    static constexpr std::string_view kName = "SceneState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
};

// Waits, behind the loading canvas, for the chosen level and the two after it.
class LoadingState final : public GameState {
  public:
    static constexpr std::string_view kName = "LoadingState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

  protected:
    void OnFadeinComplete() { m_FadeIn = true; }

  private:
    LevelLoader* m_LevelLoader = nullptr;
    PlayerInfo* m_PlayerInfo = nullptr;
    SceneState* m_SceneState = nullptr;
    bool m_FadeIn = false;
};

// A level runs: the levels ahead keep loading while its inner machine plays.
class PlayingState final : public NestedState {
  public:
    static constexpr std::string_view kName = "PlayingState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
};

// Normal play: pointer, click, then the running scene.
class LevelUpdateState final : public GameState {
  public:
    static constexpr std::string_view kName = "LevelUpdateState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnUpdate() override;
};

// The level-complete panel over a blurred frame.
class LevelPanelState final : public GameState {
  public:
    static constexpr std::string_view kName = "LevelPanelState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override;
};

// The camera glides one level forward; then the level before the finished one
// is dropped, one more is queued ahead and play goes on.
class NextLevelState final : public GameState {
  public:
    static constexpr std::string_view kName = "NextLevelState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;

  private:
    platform::Tween m_Tweener;
};

}  // namespace qt
