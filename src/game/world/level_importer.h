#pragma once

#include <filesystem>
#include <string_view>

#include "game/world/level_file.h"
#include "platform/core/scene.h"

namespace qt {

// Templates the importer builds a level from.
struct LevelTemplates {
    static constexpr std::string_view StraightRoad = "Prefabs/Roads/Road_Straight";
    static constexpr std::string_view CurvedRoad = "Prefabs/Roads/Road_Curve";
    static constexpr std::string_view PlainTile = "Prefabs/Roads/Tile_Plain";
    static constexpr std::string_view StraightBoard = "Prefabs/Roads/Board_Straight";
    static constexpr std::string_view CurvedBoard = "Prefabs/Roads/Board_Curve";
    static constexpr std::string_view StraightLift = "Prefabs/Roads/Elevator_Straight";
    static constexpr std::string_view CurvedLift = "Prefabs/Roads/Elevator_Curve";
    static constexpr std::string_view StraightSwitch = "Prefabs/Roads/Switch_Straight";
    static constexpr std::string_view CurvedSwitch = "Prefabs/Roads/Switch_Curve";
    static constexpr std::string_view LeadOut = "Prefabs/Roads/Road_LeadOut";
    static constexpr std::string_view PlayerBegin = "Prefabs/Level/PlayerBegin";
    static constexpr std::string_view Station = "Prefabs/Level/Station";
    static constexpr std::string_view Car = "Prefabs/Vehicles/SM_Veh_Car_Small_01";
    static constexpr std::string_view Star = "Prefabs/Props/Star";
    static constexpr std::string_view LevelGate = "Prefabs/Level/LevelGate";
    static constexpr std::string_view LevelSign = "Prefabs/Level/LevelSign";
    static constexpr std::string_view LevelTutorial = "Prefabs/Level/LevelTutorial";
};

// Builds the root objects of a level scene from a checked level, in this order:
// tiles line by line and column by column, the start marker, the cars, the
// station colliders, the stars, the gate, the sign. Positions are level-local: cell (column, line)
// has its centre at (column + 0.5, 0, line + 0.5); assembly moves the level onto its grid lines.
// False (after logging) when a template is missing. A level with tutorial targets ends with one
// tutorial root that carries them all. A lift or a switch is the tile of its cell, built from its
// own template with its group; a lift stands lowered, at Riser::ElevatorFallHeight.
bool BuildLevelScene(const LevelFile& level, platform::Scene& scene, std::string_view source);

// The scene builder of level `level`: imports "<levelsDir>/level<NN>.json" (NN
// two digits), or the asset "Levels/level<NN>" when `levelsDir` is empty. A
// missing file gives an empty scene; a bad one is reported and gives an empty
// scene too, so the game goes on without that level. With `leadOut` (the last level,
// which no level follows) a built level also gets its lead-out road: one fixed straight
// road in the middle column just beyond its last line, so that the car can drive past
// that line.
platform::SceneBuilder LevelSceneBuilder(int level, std::filesystem::path levelsDir = {},
                                         bool leadOut = false);

}  // namespace qt
