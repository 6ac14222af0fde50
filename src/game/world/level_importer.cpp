#include "game/world/level_importer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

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
    return std::nullopt;
}

std::vector<Json> DescribeRoots(const LevelFile& level) {
    std::vector<Json> roots;
    const int lineCount = static_cast<int>(level.lines.size());
    for (int line = 0; line < lineCount; ++line) {
        for (int column = 0; column < LevelFile::kWidth; ++column) {
            const LevelFile::Tile& tile = level.TileAt(column, line);
            if (const auto path = TileTemplate(tile.type)) {
                roots.push_back(Placed(*path, CellName("Tile", column, line), CellCentre(column),
                                       CellCentre(line), 90.0f * static_cast<float>(tile.turns)));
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
    return roots;
}

std::string LevelFileName(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", level);
    return name;
}

}  // namespace

bool BuildLevelScene(const LevelFile& level, platform::Scene& scene, std::string_view source) {
    const std::vector<Json> roots = DescribeRoots(level);
    bool complete = true;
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
    return true;
}

platform::SceneBuilder LevelSceneBuilder(int level, std::filesystem::path levelsDir) {
    return [level, levelsDir = std::move(levelsDir)](platform::Scene& scene) {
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
            std::error_code error;
            if (!std::filesystem::exists(file, error)) {
                return true;
            }
            source = file.string();
        }
        const std::optional<LevelFile> parsed = ReadLevelFile(file, source);
        return parsed && BuildLevelScene(*parsed, scene, source);
    };
}

}  // namespace qt
