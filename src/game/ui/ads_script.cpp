/*
 * Carries the rewarded video from set-up to reward. Awake publishes the instance, Start passes the
 * settings to the ad service, and ShowAd plays a video whose result comes back through
 * HandleShowResult. What follows depends on where the game stands when the result arrives, not
 * when the video was asked for: a level in play restarts, a running level that has ended is left
 * alone, and outside a level the level list's bolt count is refreshed. A failed or skipped video
 * pays nothing and, during a level, asks for the level list.
 */
#include "game/ui/ads_script.h"

#include "game/app/context.h"
#include "game/progress/player_info.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/hud.h"
#include "game/ui/level_select.h"
#include "game/world/game_scene.h"
#include "platform/ads/sample_video_service.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace qt {

AdsScript* AdsScript::Instance = nullptr;

AdsScript::~AdsScript() {
    // A destroyed component must not be reached through the instance.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AdsScript::Configure(const platform::ComponentSettings& settings) {
    // Each field's present value is passed as the fallback, so a setting the template leaves out
    // keeps the default from the class.
    testMode = settings.Bool("testMode", testMode);
    gameId = settings.String("gameId", gameId);
    sampleVideoReadyAfter = settings.Float("sampleVideoReadyAfter", sampleVideoReadyAfter);
    sampleVideoSeconds = settings.Float("sampleVideoSeconds", sampleVideoSeconds);
}

void AdsScript::Awake() {
    Instance = this;
}

void AdsScript::Start() {
    platform::Log::Info("Ads initialize: " + gameId + (testMode ? " (test mode)" : ""));
    platform::SampleVideoService::Instance().SetTiming(sampleVideoReadyAfter, sampleVideoSeconds);
    platform::AdvertisingService& service = platform::Advertisement::Current();
    if (service.IsSupported()) {
        service.Initialize(gameId, testMode);
    }
}

bool AdsScript::IsReady() const {
    return platform::Advertisement::Current().IsReady(placementId);
}

void AdsScript::ShowAd() {
    platform::AdvertisingService& service = platform::Advertisement::Current();
    if (!service.IsReady(placementId)) {
        return;
    }
    // The result can arrive after this component is gone; the ref then tests false and the result
    // is dropped, reward included.
    service.Show(placementId, [self = platform::Ref<AdsScript>(this)](platform::ShowResult result) {
        if (self) {
            self->HandleShowResult(result);
        }
    });
}

void AdsScript::HandleShowResult(platform::ShowResult result) {
    if (!GameContext::HasInstance()) {
        return;
    }
    const bool levelRunning = GameContext::LevelRunning();
    // A level that has ended (its panel is up, or the car glides on) is not restarted.
    const bool levelPlaying = levelRunning && GameContext::Place() == FlowPlace::Playing;
    PlayerInfo& info = GameContext::PlayerInfo();
    switch (result) {
        case platform::ShowResult::Failed:
            platform::Log::Error("Video failed to show");
            if (levelRunning) {
                GameContext::Request(FlowRequest::LevelList);
            }
            return;
        case platform::ShowResult::Skipped:
            platform::Log::Warning("The player skipped the video - DO NOT REWARD!");
            if (levelRunning) {
                GameContext::Request(FlowRequest::LevelList);
            }
            return;
        case platform::ShowResult::Finished:
            break;
    }
    // Added and saved ahead of the branches below, so a finished video reaches this whatever is on
    // screen.
    info.AddBolt(kRewardBolts);
    info.Save();
    if (levelPlaying) {
        GameContext::GameScene().Restart();
        // This restart is paid for as HUD::OnRestart pays for its own: 3 added and 1 taken.
        info.AddBolt(-1);
        // The shop's close button restarts for a bolt: left open, it would take a second one.
        if (HUD* hud = HUD::Current()) {
            hud->CloseShop();
        }
        platform::Log::Info("ads suc");
        return;
    }
    if (levelRunning) {
        return;
    }
    CanvasManager* canvases = GameContext::CanvasMgr();
    platform::GameObject* canvas =
        canvases != nullptr ? canvases->GetObject(CanvasManager::Type::LevelSelect) : nullptr;
    // If any link from manager to canvas to screen is missing, the method ends here quietly; the
    // reward has been saved by then.
    LevelSelect* screen =
        canvas != nullptr ? canvas->GetComponentInChildren<LevelSelect>() : nullptr;
    if (screen == nullptr) {
        return;
    }
    screen->UpdateBoltCount();
    // The count is refreshed even when the list is not the current place, but paging is resumed
    // only there.
    if (GameContext::Place() == FlowPlace::LevelSelect) {
        GameContext::Request(FlowRequest::ResumePaging);
    }
}

}  // namespace qt
