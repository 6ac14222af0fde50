#pragma once

#include "game/app/e_type.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace qt {

struct EventPayload;
class CanvasManager;
class GameScene;
class GestureRecognizer;
class GridSystem;
class LevelLoader;
class PlayField;
class PlayerInfo;
class PlayerInput;
class PlayerState;

// Where the flow stands, as the screens ask it.
enum class FlowPlace {
    Elsewhere,
    LevelSelect,  // the level select screen is up
    Playing,      // a level runs and is being played
    InLevel,      // a level runs: loading, its panel or the glide to the next
};

// The flow changes the screens ask for; each is ignored where the flow cannot follow it.
enum class FlowRequest {
    LevelList,       // leave for the level select screen
    PlayAgain,       // the running level's play starts again (the panel's restart)
    NextLevel,       // glide on to the next level
    ResumePaging,    // the level select screen's paging starts afresh
    RestartPlaying,  // play goes back to updating the level (a restart during play)
};

// The root's subsystems as every folder of the game may reach them, without knowing the
// root or the flow states above them. The application root installs the provider when
// it is made; a test installs one of its own to run a few actors without a whole game.
class GameContext {
  public:
    // What a root offers. A subsystem's accessor is only called while a provider is
    // installed; the flow requests do nothing where the flow cannot follow them.
    class Provider {
      public:
        virtual ~Provider() = default;
        virtual qt::GridSystem& GridSystem() = 0;
        virtual qt::GameScene& GameScene() = 0;
        virtual qt::LevelLoader& LevelLoader() = 0;
        virtual qt::PlayerInfo& PlayerInfo() = 0;
        virtual qt::PlayerState& PlayerState() = 0;
        virtual qt::PlayerInput& PlayerInput() = 0;
        virtual qt::GestureRecognizer& GestureRecognizer() = 0;
        // The running level as the things on the board see it, or null.
        virtual qt::PlayField* PlayField() = 0;
        virtual platform::Camera* UICamera() = 0;
        // The in-level display's canvas object, or null.
        virtual platform::GameObject* HudCanvas() = 0;
        // The level number in play or about to be entered, from 1.
        virtual int Level() const = 0;
        virtual void ProcessEvent(EType type, const EventPayload& payload) = 0;
        // The level in play is finished: on to its panel.
        virtual void ShowLevelPanel() = 0;
        // Leaves the level select screen for the level numbered `level`.
        virtual void EnterLevel(int level) = 0;
        // The interface canvases, or null.
        virtual qt::CanvasManager* CanvasMgr() { return nullptr; }
        virtual FlowPlace Place() const { return FlowPlace::Elsewhere; }
        virtual void Request(FlowRequest request) { (void)request; }
        // Whether the level select screen still takes a choice of level: not once
        // a level is being entered, while its photographs fade out.
        virtual bool TakesLevelChoice() const { return true; }
    };

    // Makes `provider` the one answering; null uninstalls. Installing over another
    // provider replaces it.
    static void Install(Provider* provider) { m_Provider = provider; }
    // Uninstalls `provider` if it is the one installed, so that an old root going away
    // leaves a newer one in place.
    static void Uninstall(const Provider* provider) {
        if (m_Provider == provider) {
            m_Provider = nullptr;
        }
    }
    static bool HasInstance() { return m_Provider != nullptr; }

    static qt::GridSystem& GridSystem() { return m_Provider->GridSystem(); }
    static qt::GameScene& GameScene() { return m_Provider->GameScene(); }
    static qt::LevelLoader& LevelLoader() { return m_Provider->LevelLoader(); }
    static qt::PlayerInfo& PlayerInfo() { return m_Provider->PlayerInfo(); }
    static qt::PlayerState& PlayerState() { return m_Provider->PlayerState(); }
    static qt::PlayerInput& PlayerInput() { return m_Provider->PlayerInput(); }
    static qt::GestureRecognizer& GestureRecognizer() { return m_Provider->GestureRecognizer(); }
    static qt::PlayField* PlayField() {
        return m_Provider != nullptr ? m_Provider->PlayField() : nullptr;
    }
    static platform::Camera* UICamera() {
        return m_Provider != nullptr ? m_Provider->UICamera() : nullptr;
    }
    static platform::GameObject* HudCanvas() {
        return m_Provider != nullptr ? m_Provider->HudCanvas() : nullptr;
    }
    static int Level() { return m_Provider != nullptr ? m_Provider->Level() : 0; }
    static void ProcessEvent(EType type, const EventPayload& payload) {
        if (m_Provider != nullptr) {
            m_Provider->ProcessEvent(type, payload);
        }
    }
    static void ShowLevelPanel() {
        if (m_Provider != nullptr) {
            m_Provider->ShowLevelPanel();
        }
    }
    static void EnterLevel(int level) {
        if (m_Provider != nullptr) {
            m_Provider->EnterLevel(level);
        }
    }
    static bool TakesLevelChoice() {
        return m_Provider != nullptr && m_Provider->TakesLevelChoice();
    }

    static qt::CanvasManager* CanvasMgr() {
        return m_Provider != nullptr ? m_Provider->CanvasMgr() : nullptr;
    }
    static FlowPlace Place() {
        return m_Provider != nullptr ? m_Provider->Place() : FlowPlace::Elsewhere;
    }
    // A level runs, whatever its inner state.
    static bool LevelRunning() {
        const FlowPlace place = Place();
        return place == FlowPlace::Playing || place == FlowPlace::InLevel;
    }
    static void Request(FlowRequest request) {
        if (m_Provider != nullptr) {
            m_Provider->Request(request);
        }
    }

  private:
    inline static Provider* m_Provider = nullptr;
};

}  // namespace qt
