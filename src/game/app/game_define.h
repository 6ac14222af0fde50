#pragma once

#include <string_view>

#include "platform/core/layers.h"

namespace qt {

// Game-wide constants, and the numbers of the four physics layers the game names.
struct GameDefine {
    // Seconds a road tile takes for one quarter turn (90 degrees at 360 degrees a second).
    static constexpr float RoadRotTime = 0.25f;
    // Width of a level board in tiles.
    static constexpr int ChessboardWidth = 5;
    // Seconds the player's car waits before it starts to drive.
    static constexpr float DelayLauncher = 0.4f;
    // Animation state that opens the level gate, and how long the gate stays open.
    static constexpr std::string_view LevelGateAnimation = "Open";
    static constexpr float LevelGateDuration = 3.0f;
    // Seconds of every canvas fade.
    static constexpr float UIFadeDuration = 0.3f;

    static constexpr std::string_view PlayerTemplate = "Prefabs/Vehicles/SM_Veh_Car_Medium_01";
    static constexpr std::string_view EnvTemplate_01 = "Prefabs/Environments/Pyramids_01";
    static constexpr std::string_view EnvTemplate_02 = "Prefabs/Environments/Pyramids_02";

    static constexpr int LevelNum = 24;
    // Sections of eight levels each; the first level of the second and third needs stars.
    static constexpr int SectionNum = 3;
    // Most bolts a player can hold, and the seconds between two refilled bolts.
    static constexpr int BoltMax = 5;
    static constexpr int BoltInterval = 300;

    // Looked up once from the engine's layer names, in this order.
    inline static const int VehicleLayer = platform::LayerMask::NameToLayer("Vehicle");
    inline static const int StationLayer = platform::LayerMask::NameToLayer("Station");
    inline static const int PropsLayer = platform::LayerMask::NameToLayer("Props");
    inline static const int UILayer = platform::LayerMask::NameToLayer("UI");

    // Background music volume outside a level, and while a level scene is active.
    static constexpr float BGMVoluem = 0.35f;
    static constexpr float PlayingBGMVolume = 0.15f;

    static constexpr std::string_view RoadRotSound = "Audios/Whoosh_Swish_Small_05";
    static constexpr std::string_view RoadUpSound = "Audios/Clickup";
    static constexpr std::string_view PickupStarSound = "Audios/Pickup_Star";
    static constexpr std::string_view VehicleEngineLoop = "Audios/Truck_Loop";
    static constexpr std::string_view CollectStar01 = "Audios/Collect_Coin_03";
    static constexpr std::string_view CollectStar02 = "Audios/Collect_Coin_04";
    static constexpr std::string_view CollectStar03 = "Audios/Collect_Coin_05";
};

}  // namespace qt
