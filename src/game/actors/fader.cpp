/*
 * Computes a linear fade from the game time elapsed since Start, so its length does not depend on
 * how often Update is called.
 */
#include "game/actors/fader.h"

#include "platform/core/time.h"

namespace qt {

void Fader::Start(bool fadeIn, float duration) {
    m_FadeIn = fadeIn;
    m_Duration = duration;
    m_Finished = false;
    m_StartTime = platform::Time::time();
}

float Fader::Update() {
    if (m_Finished) {
        return -1.0f;
    }
    // A fade of no length is over at once.
    const float t = m_Duration > 0.0f ? (platform::Time::time() - m_StartTime) / m_Duration : 1.0f;
    if (m_FadeIn) {
        if (t >= 1.0f) {
            m_Finished = true;
            return 1.0f;
        }
        return t;
    }
    if (1.0f - t <= 0.0f) {
        m_Finished = true;
        return 0.0f;
    }
    // A fall of 2 seconds polled after 0.5 has t = 0.25 and gives 0.75.
    return 1.0f - t;
}

}  // namespace qt
