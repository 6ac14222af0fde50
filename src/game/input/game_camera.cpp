/*
 * Frames the main camera from a height, a pitch, a view size and an offset. Configure takes these
 * from the settings with the current values as fallbacks, and Init applies them, so Configure has
 * to run first to have an effect.
 */
#include "game/input/game_camera.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace qt {

void GameCamera::Configure(const platform::ComponentSettings& settings) {
    m_Height = settings.Float("height", m_Height);
    m_Oblique = settings.Float("oblique", m_Oblique);
    m_OrthographicSize = settings.Float("orthographicSize", m_OrthographicSize);
    m_Offset = settings.Vec3("offset", m_Offset);
}

void GameCamera::Init() {
    platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) {
        return;
    }
    constexpr float kNineBySixteen = 0.5625f;
    // Applies below an aspect of about 0.5525: 9:18 (0.5) qualifies, 9:16 does not. The fixed
    // values replace whatever Configure set.
    if (kNineBySixteen - cam->aspect() > 0.01f) {
        m_Offset.z = 0.0f;
        m_OrthographicSize = 5.5f;
    }
    cam->set_orthographic(true);
    cam->set_orthographicSize(m_OrthographicSize);
    cam->set_fieldOfView(0.0f);
    const float aspect = cam->aspect();
    const float visibleWidth = aspect * m_OrthographicSize * 2.0f;
    platform::Transform& pose = cam->transform();
    pose.set_eulerAngles({m_Oblique, 180.0f, 0.0f});
    // x reduces to 2.5 + m_Offset.x at any aspect. With the defaults z is 5 + tan(30°) * 5 + 0.5,
    // about 8.39; the narrow case gives 5.5 + 2.89 + 0, the same place.
    pose.set_position({visibleWidth * 0.5f - (visibleWidth - 5.0f) * 0.5f + m_Offset.x,
                       m_Height + m_Offset.y,
                       (visibleWidth / aspect) * 0.5f +
                           std::tan((90.0f - m_Oblique) * 0.017453292f) * m_Height + m_Offset.z});
}

}  // namespace qt
