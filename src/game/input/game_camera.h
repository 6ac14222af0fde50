#pragma once

#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace qt {

// Sets the main camera up for play: orthographic, pitched down on the board
// from behind its far end, the five-tile board centred across the screen.
// Screens narrower than 9:16 see a slightly larger area.
class GameCamera final : public platform::Component {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void Init();

    float orthographicSize() const { return m_OrthographicSize; }
    platform::Vector3 offset() const { return m_Offset; }

  protected:
    float m_Height = 5.0f;
    float m_Oblique = 60.0f;
    float m_OrthographicSize = 5.0f;
    platform::Vector3 m_Offset{0.0f, 0.0f, 0.5f};
    int m_LastLevel = 0;
    bool m_Reversal = true;
    float m_EulerAngleOffsetY = 180.0f;
};

}  // namespace qt
