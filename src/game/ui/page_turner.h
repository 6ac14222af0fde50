#pragma once

namespace qt {

class LevelSelect;

// Turns the level select pages as the finger drags them, then glides with a
// constant deceleration to the nearest page (or back), growing the page in
// focus and fading the others, and blending the background between the
// pages' colours.
//
// Page numbers run 0, -1, -2 (the index in the screen's pages is the absolute
// value); the scroll position runs 0 (first page) to -1 (last).
class PageTurner {
  public:
    explicit PageTurner(LevelSelect& levelSelect);

    // The finger moved `offset` pixels to the right since the last frame.
    void OnMoving(float offset);
    // The finger was lifted.
    void OnStop();
    void Update();
    bool IsBusy() const { return m_Fading || m_Moving; }

    LevelSelect& m_LevelSelect;
    int m_CurrentPage = 0;
    int m_NextPage = 0;
    float m_CurrentT = 0.0f;
    bool m_Fading = false;
    bool m_Moving = false;
    float m_CurrentVelocity = 1.0f;
    float m_Acc = 0.0f;
    float m_TotalLength = 0.0f;
    float m_PageLength = 0.0f;
    int m_PageCount = 0;
    float m_PerPageRate = 0.0f;
    // The page a drag too short to turn uncovered, while the pages glide back from it.
    static constexpr int kNoPage = 1;
    int m_Uncovered = kNoPage;

  protected:
    void SetPosition(float t);
    void LerpBackground(int curPage, int nextPage, float t);
};

}  // namespace qt
