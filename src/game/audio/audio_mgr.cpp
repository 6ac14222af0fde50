/*
 * Keeps one audio source per sound name and moves it between two maps. Awake fills m_Prepared for
 * a fixed set of sounds; the first PlaySound moves such a source into m_SoundPool, or makes one
 * for a name that was not prepared. IsPlaying, SetVolume and StopAllSound look at the pool alone,
 * so a sound not yet played is unknown to them. The music has a separate source, made by the first
 * PlayBGM.
 */
#include "game/audio/audio_mgr.h"

#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/progress/player_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/tween/tweens.h"

namespace qt {

using platform::AudioSource;

AudioMgr* AudioMgr::Instance = nullptr;

void AudioMgr::Configure(const platform::ComponentSettings& settings) {
    m_SoundVolume = settings.Float("soundVolume", m_SoundVolume);
    m_BackgroundMusicVolume = settings.Float("backgroundMusicVolume", m_BackgroundMusicVolume);
    const std::string clip = settings.String("bgmClip");
    if (!clip.empty()) {
        m_BGMAudioClip = platform::Resources::Load<platform::AudioClip>(clip);
    }
}

void AudioMgr::Awake() {
    Instance = this;
    for (std::string_view sound :
         {GameDefine::RoadRotSound, GameDefine::RoadUpSound, GameDefine::VehicleEngineLoop,
          GameDefine::CollectStar01, GameDefine::CollectStar02, GameDefine::CollectStar03}) {
        Prepare(sound);
    }
}

void AudioMgr::Prepare(std::string_view name) {
    if (PooledSource(name) != nullptr || m_Prepared.find(name) != m_Prepared.end()) {
        return;
    }
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.set_clip(platform::Resources::Load<platform::AudioClip>(name));
    m_Prepared.emplace(std::string(name), &source);
}

void AudioMgr::OnDestroy() {
    DestroyAllSound();
    // Another AudioMgr may have taken over Instance in its own Awake, so only this object's
    // registration is withdrawn.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AudioMgr::Play(std::string_view name, bool loop) {
    // Mute is tested when a sound starts; one that is already running is not stopped here.
    if (GameContext::HasInstance() && GameContext::PlayerState().m_Mute) {
        return;
    }
    PlaySound(name, loop);
}

void AudioMgr::PlaySound(std::string_view name, bool loop) {
    if (name.empty()) {
        return;
    }
    AudioSource* source = PooledSource(name);
    // A prepared source is used only if the pool has no live one. Should its reference be empty,
    // the extracted node is dropped and a new source is made below.
    if (auto prepared = m_Prepared.find(name); source == nullptr && prepared != m_Prepared.end()) {
        auto node = m_Prepared.extract(prepared);
        source = node.mapped().get();
        if (source != nullptr) {
            m_SoundPool.insert(std::move(node));
        }
    }
    if (source == nullptr) {
        source = &gameObject().AddComponent<AudioSource>();
        source->set_clip(platform::Resources::Load<platform::AudioClip>(name));
        // Assigning by key also replaces a pool entry whose reference is empty, which an insert
        // would leave as it is.
        m_SoundPool[std::string(name)] = source;
    }
    // Set on each play, because SetVolume or Fadeout may have left the reused source at another
    // volume, even at 0.
    source->set_volume(m_SoundVolume);
    source->set_loop(loop);
    source->Play();
}

bool AudioMgr::IsPlaying(std::string_view name) const {
    const AudioSource* source = PooledSource(name);
    return source != nullptr && source->isPlaying();
}

void AudioMgr::SetVolume(std::string_view name, float v) {
    if (AudioSource* source = PooledSource(name)) {
        source->set_volume(v);
    }
}

void AudioMgr::PlayBGM() {
    AudioSource* music = m_BackgroundMusic.get();
    if (music != nullptr) {
        // Brings back the configured volume after SetBGMVolume or Fadeout; clip and loop stay as
        // they were when the source was made.
        music->set_volume(m_BackgroundMusicVolume);
    } else {
        music = &gameObject().AddComponent<AudioSource>();
        music->set_clip(m_BGMAudioClip.get());
        music->set_volume(m_BackgroundMusicVolume);
        music->set_loop(true);
        m_BackgroundMusic = music;
    }
    music->Play();
}

void AudioMgr::PauseBGM() {
    if (AudioSource* music = m_BackgroundMusic.get()) {
        music->Pause();
    }
}

// Changes the live source but not m_BackgroundMusicVolume, so it has no effect before the first
// PlayBGM and lasts until the next one.
void AudioMgr::SetBGMVolume(float volume) {
    if (AudioSource* music = m_BackgroundMusic.get()) {
        music->set_volume(volume);
    }
}

void AudioMgr::StopAllSound() {
    for (auto& [name, source] : m_SoundPool) {
        if (source) {
            source->Stop();
        }
    }
}

// Fades what is playing down to 0 but stops nothing, so the sources keep their place for a later
// play.
void AudioMgr::Fadeout() {
    constexpr float kFadeSeconds = 0.3f;
    if (AudioSource* music = m_BackgroundMusic.get(); music != nullptr && music->isPlaying()) {
        platform::Tweens::FadeVolume(*music, 0.0f, kFadeSeconds).SetUpdate(true);
    }
    for (auto& [name, source] : m_SoundPool) {
        if (source && source->isPlaying()) {
            platform::Tweens::FadeVolume(*source, 0.0f, kFadeSeconds).SetUpdate(true);
        }
    }
}

void AudioMgr::DestroyAllSound() {
    for (auto& [name, source] : m_SoundPool) {
        if (source) {
            source->Stop();
            platform::Destroy(source.get());
        }
    }
    m_SoundPool.clear();
    for (auto& [name, source] : m_Prepared) {
        platform::Destroy(source.get());
    }
    // With both maps empty, a later PlaySound makes its source on demand.
    m_Prepared.clear();
}

AudioSource* AudioMgr::PooledSource(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto found = m_SoundPool.find(name);
    return found == m_SoundPool.end() ? nullptr : found->second.get();
}

}  // namespace qt
