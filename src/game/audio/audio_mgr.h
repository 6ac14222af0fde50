#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace qt {

// Plays sound effects by resource path, one reused source per name (a sound
// played again restarts instead of overlapping), and the looping background music.
class AudioMgr final : public platform::Component {
  public:
    static AudioMgr* Instance;

    float m_SoundVolume = 1.0f;
    float m_BackgroundMusicVolume = 0.7f;
    platform::Ref<platform::AudioClip> m_BGMAudioClip;

    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void OnDestroy() override;

    // Nothing while the player has muted sound.
    void Play(std::string_view name, bool loop);
    bool IsPlaying(std::string_view name) const;
    void SetVolume(std::string_view name, float v);
    void PlayBGM();
    void PauseBGM();
    void SetBGMVolume(float volume);
    void StopAllSound();
    void Fadeout();
    void DestroyAllSound();

    // The pooled source of a name, or null; for the in-level display and tests.
    platform::AudioSource* PooledSource(std::string_view name) const;
    platform::AudioSource* BackgroundMusic() const { return m_BackgroundMusic.get(); }
    std::size_t PoolSize() const { return m_SoundPool.size(); }

  protected:
    void PlaySound(std::string_view name, bool loop);
    // Makes the source of a sound ahead of its first play and keeps it aside.
    void Prepare(std::string_view name);

    std::map<std::string, platform::Ref<platform::AudioSource>, std::less<>> m_SoundPool;
    // Sources made at start-up for the game's sounds and not played yet; the first play moves
    // one into the pool (the map node goes with it, so nothing is allocated).
    std::map<std::string, platform::Ref<platform::AudioSource>, std::less<>> m_Prepared;
    platform::Ref<platform::AudioSource> m_BackgroundMusic;
    int m_CurrentBGMIndex = 0;
};

}  // namespace qt
