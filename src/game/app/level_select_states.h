#pragma once

#include "game/app/game_state.h"
#include "platform/core/object.h"

namespace qt {

class LevelSelect;

// The level select screen is up: the loading canvas covers the change, then
// the screen fades in and its pages can be dragged.
class LevelSelectState final : public NestedState {
  public:
    static constexpr std::string_view kName = "LevelSelectState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

  protected:
    void OnLoadingFadeIn();
    void OnFadeinComplete();
};

// Pages the level select screen as the finger drags across it.
class LevelSelectPageState final : public GameState {
  public:
    static constexpr std::string_view kName = "LevelSelectPageState";
    std::string_view Name() const override { return kName; }
    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;

  private:
    // Pointer x of the running press in pixels; -1 when no press runs.
    float m_LastPoint = -1.0f;
    // The press has moved far enough from where it began to be a drag.
    bool m_Dragging = false;
    platform::Ref<LevelSelect> m_LevelSelect;
};

}  // namespace qt
