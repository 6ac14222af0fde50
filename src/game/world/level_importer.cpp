#include "game/world/level_importer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "game/actors/elevator.h"
#include "game/actors/elevator_handle.h"
#include "game/actors/level_tutorial.h"
#include "game/actors/riser.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_tree_builder.h"
#include "platform/core/resources.h"

namespace qt {

namespace {

using platform::Json;
using TileType = LevelFile::TileType;

// One root of the level scene: a copy of a template at a level-local place.
Json Placed(std::string_view templatePath, std::string name, float x, float z, float yaw) {
    return Json{{"template", std::string(templatePath)},
                {"name", std::move(name)},
                {"position", {x, 0.0f, z}},
                {"euler", {0.0f, yaw, 0.0f}}};
}

// Cells are one world unit wide, so cell 3 spans 3 to 4 and its centre is 3.5. AssignLiftGroups
// cuts the fraction off again to get the cell back, so the two must change together.
float CellCentre(int cell) {
    return static_cast<float>(cell) + 0.5f;
}

std::string CellName(std::string_view kind, int column, int line) {
    return std::string(kind) + "_" + std::to_string(column) + "_" + std::to_string(line);
}

std::optional<std::string_view> TileTemplate(TileType type) {
    switch (type) {
        case TileType::Straight:
            return LevelTemplates::StraightRoad;
        case TileType::Curve:
            return LevelTemplates::CurvedRoad;
        case TileType::Plain:
            return LevelTemplates::PlainTile;
        case TileType::Empty:
            break;
    }
    // An empty cell has no template, which makes DescribeRoots leave it out.
    return std::nullopt;
}

// A falling board's road is laid like the road tile of the same type.
std::optional<std::string_view> BoardTemplate(TileType type) {
    if (type == TileType::Curve) {
        return LevelTemplates::CurvedBoard;
    }
    // Every type but Curve ends up here, so the caller must ask only for cells that hold a road.
    return LevelTemplates::StraightBoard;
}

// A lift or a switch is laid like the road tile of the same type.
std::string_view LiftTemplate(TileType type, bool lift) {
    if (type == TileType::Curve) {
        return lift ? LevelTemplates::CurvedLift : LevelTemplates::CurvedSwitch;
    }
    return lift ? LevelTemplates::StraightLift : LevelTemplates::StraightSwitch;
}

// Gives each lift and switch built from the level its group; the templates are shared, so
// the group is set on the copies once they are built.
void AssignLiftGroups(const LevelFile& level, platform::Scene& scene) {
    std::vector<platform::GameObject*> objects;
    scene.GetRootGameObjects(objects);
    for (platform::GameObject* object : objects) {
        const platform::Vector3 position = object->transform().position();
        const int column = static_cast<int>(position.x);
        const int line = static_cast<int>(position.z);
        if (auto* lift = object->GetComponent<Elevator>()) {
            // An object with no entry on its cell keeps the group it already has.
            if (const LevelFile::Lift* entry = level.FindLift(column, line)) {
                lift->groupID = entry->groupID;
            }
        } else if (auto* handle = object->GetComponent<ElevatorHandle>()) {
            if (const LevelFile::Lift* entry = level.FindSwitch(column, line)) {
                handle->groupID = entry->groupID;
            }
        }
    }
}

// Hands the level's tutorial targets to the tutorial built from the shared template.
void AssignTutorialTargets(const LevelFile& level, platform::Scene& scene) {
    std::vector<platform::GameObject*> objects;
    scene.GetRootGameObjects(objects);
    for (platform::GameObject* object : objects) {
        if (auto* tutorial = object->GetComponent<LevelTutorial>()) {
            // Whatever targets the template carries are replaced, not added to, and the level's
            // order is kept.
            tutorial->m_TargetIndices.clear();
            for (const LevelFile::TutorialTarget& target : level.tutorial) {
                tutorial->m_TargetIndices.push_back(
                    {target.gridX, target.gridY, target.conditionGridX, target.conditionGridY});
            }
        }
    }
}

std::vector<Json> DescribeRoots(const LevelFile& level) {
    std::vector<Json> roots;
    const int lineCount = static_cast<int>(level.lines.size());
    for (int line = 0; line < lineCount; ++line) {
        for (int column = 0; column < LevelFile::kWidth; ++column) {
            const LevelFile::Tile& tile = level.TileAt(column, line);
            const bool lift = level.FindLift(column, line) != nullptr;
            const bool lever = level.FindSwitch(column, line) != nullptr;
            auto path =
                level.IsBoard(column, line) ? BoardTemplate(tile.type) : TileTemplate(tile.type);
            if (lift || lever) {
                path = LiftTemplate(tile.type, lift);
            }
            if (path) {
                roots.push_back(Placed(*path, CellName("Tile", column, line), CellCentre(column),
                                       CellCentre(line), 90.0f * static_cast<float>(tile.turns)));
                if (lift) {
                    // Lowered: its pose reset marks it so without moving it.
                    roots.back()["position"][1] = Riser::ElevatorFallHeight;
                }
            }
        }
    }
    roots.push_back(Placed(LevelTemplates::PlayerBegin, "PlayerBegin",
                           CellCentre(level.startColumn), CellCentre(level.startLine), 0.0f));
    for (const LevelFile::Car& car : level.cars) {
        // Facing edge 1 is +z, each further edge a quarter turn on.
        roots.push_back(Placed(LevelTemplates::Car, CellName("Car", car.column, car.line),
                               CellCentre(car.column), CellCentre(car.line),
                               90.0f * static_cast<float>(car.facing - 1)));
    }
    for (const LevelFile::Station& station : level.stations) {
        roots.push_back(Placed(LevelTemplates::Station,
                               CellName("Station", station.column, station.line),
                               CellCentre(station.column) + station.offsetX,
                               CellCentre(station.line) + station.offsetZ, 0.0f));
    }
    const std::size_t beforeStars = roots.size();
    for (const LevelFile::Star& star : level.stars) {
        Json placed = Placed(LevelTemplates::Star, CellName("Star", star.column, star.line),
                             CellCentre(star.column), CellCentre(star.line), 0.0f);
        // At its tile's height (the first root on the cell; tiles come first), so a star on
        // a lowered tile starts lowered; assembly then lays it on the tile's spawn point.
        for (std::size_t i = 0; i < beforeStars; ++i) {
            const Json& position = roots[i]["position"];
            if (position[0] == placed["position"][0] && position[2] == placed["position"][2]) {
                placed["position"][1] = position[1];
                break;
            }
        }
        roots.push_back(std::move(placed));
    }
    if (level.gate) {
        roots.push_back(Placed(LevelTemplates::LevelGate, "LevelGate",
                               CellCentre(level.gate->column),
                               static_cast<float>(level.startLine + LevelFile::kGateLine), 0.0f));
    }
    if (level.sign) {
        // The sign stands at the near edge of its cell, facing the camera: lower on the
        // screen, clear of the display over the level's first line.
        constexpr float kSignTowardCamera = 0.3f;
        roots.push_back(Placed(LevelTemplates::LevelSign, "LevelSign",
                               CellCentre(level.sign->column),
                               CellCentre(level.sign->line) + kSignTowardCamera, 0.0f));
    }
    if (!level.tutorial.empty()) {
        roots.push_back(Placed(LevelTemplates::LevelTutorial, "LevelTutorial", 0.0f, 0.0f, 0.0f));
    }
    return roots;
}

// The road beyond the last line: the last line's middle tile leads onto it, the way it
// would lead into the next level's start.
bool BuildLeadOut(const LevelFile& level, platform::Scene& scene, std::string_view source) {
    const Json root = Placed(LevelTemplates::LeadOut, "LeadOut", CellCentre(LevelFile::kJoinColumn),
                             CellCentre(static_cast<int>(level.lines.size())), 0.0f);
    if (!platform::Resources::Resolve(LevelTemplates::LeadOut, ".json")) {
        platform::Log::Error(std::string(source) + ": LeadOut: expected the template \"" +
                             std::string(LevelTemplates::LeadOut) + "\" under the assets");
        return false;
    }
    platform::ObjectTreeBuilder builder;
    builder.Build(root, source, &scene, nullptr);
    builder.Finish();
    return true;
}

std::string LevelFileName(int level) {
    char name[16];
    // At least two digits: level 7 gives "level07", level 12 "level12" and level 123 "level123".
    std::snprintf(name, sizeof name, "level%02d", level);
    return name;
}

}  // namespace

// Returns false, with the scene untouched, if a template can't be found.
bool BuildLevelScene(const LevelFile& level, platform::Scene& scene, std::string_view source) {
    const std::vector<Json> roots = DescribeRoots(level);
    bool complete = true;
    // All roots are checked before any is built, so one run reports every missing template. The
    // error comes once per root: a template used by 20 tiles is logged 20 times.
    for (const Json& root : roots) {
        const std::string path = root["template"].get<std::string>();
        if (!platform::Resources::Resolve(path, ".json")) {
            platform::Log::Error(std::string(source) + ": " + root["name"].get<std::string>() +
                                 ": expected the template \"" + path + "\" under the assets");
            complete = false;
        }
    }
    if (!complete) {
        // Half a level is no level: build nothing.
        return false;
    }
    platform::ObjectTreeBuilder builder;
    for (const Json& root : roots) {
        builder.Build(root, source, &scene, nullptr);
    }
    builder.Finish();
    // Both assignments search the scene's root objects, so they have to wait until the builder has
    // finished.
    AssignLiftGroups(level, scene);
    AssignTutorialTargets(level, scene);
    return true;
}

platform::SceneBuilder LevelSceneBuilder(int level, std::filesystem::path levelsDir, bool leadOut) {
    return [level, levelsDir = std::move(levelsDir), leadOut](platform::Scene& scene) {
        const std::string name = LevelFileName(level);
        std::filesystem::path file;
        std::string source;
        if (levelsDir.empty()) {
            const std::string path = "Levels/" + name;
            const std::optional<std::filesystem::path> found =
                platform::Resources::Resolve(path, ".json");
            if (!found) {
                return true;
            }
            file = *found;
            source = path + ".json";
        } else {
            file = levelsDir / (name + ".json");
            source = file.string();
            // Only a name that is not there at all is a level left out; a link that leads
            // nowhere is read, and says so.
            std::error_code error;
            if (std::filesystem::symlink_status(file, error).type() ==
                std::filesystem::file_type::not_found) {
                return true;
            }
        }
        const std::optional<LevelFile> parsed = ReadLevelFile(file, source);
        return parsed && BuildLevelScene(*parsed, scene, source) &&
               (!leadOut || BuildLeadOut(*parsed, scene, source));
    };
}

}  // namespace qt
