#include "checker/attempt.h"

#include "checker/check_game.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/board/road_join.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/link_helper.h"

namespace checker {

namespace {

using qt::BBKey;

// Nothing moves, nothing is pressed and no tap is due: the attempt is stuck.
constexpr int kStuckFrames = 45;

qt::GameLevel* ActiveLevel() {
    return qt::GameApp::GameScene().m_ActiveLevel;
}

// The player's car first, then the level's own cars.
std::vector<qt::Vehicle*> Cars() {
    std::vector<qt::Vehicle*> cars;
    cars.push_back(qt::GameApp::GameScene().m_Player.get());
    if (qt::GameLevel* level = ActiveLevel()) {
        for (const auto& car : level->m_Vehicles) {
            cars.push_back(car.get());
        }
    }
    return cars;
}

float Speed(qt::Vehicle& car) {
    return car.GetBBValue<qt::BBValue_Float>(BBKey::MoveVelocity).value;
}

int CellOf(qt::Vehicle& car) {
    const qt::PathInfo* current = car.GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr ? current->m_GridIndex : -1;
}

int ExitOf(qt::Vehicle& car) {
    const qt::PathInfo* current = car.GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr ? current->m_ExitEdge : 0;
}

bool HasNextPath(qt::Vehicle& car) {
    const qt::PathInfo* next = car.GetPathInfo(BBKey::NextPathInfo);
    return next != nullptr && next->m_GridIndex >= 0;
}

qt::Road* TileAt(int grid) {
    qt::Grid* slot = qt::GameApp::GridSystem().GetGrid(grid);
    return slot != nullptr ? slot->m_Road.get() : nullptr;
}

bool Busy(qt::Road& tile) {
    return tile.GetBBValue<qt::BBValue_Bool>(BBKey::Busy).value;
}

// Whether a tap on the tile would be taken now: it stands free at road level.
bool Tappable(int grid, const std::vector<qt::Vehicle*>& cars) {
    qt::Road* tile = TileAt(grid);
    if (tile == nullptr || Busy(*tile) || qt::VehicleCounter::HasVehicles(*tile) ||
        tile->GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value !=
            static_cast<int>(qt::RoadState::ElevatorRise)) {
        return false;
    }
    return std::none_of(cars.begin(), cars.end(), [grid](qt::Vehicle* car) {
        return car != nullptr && CellOf(*car) == grid;
    });
}

// The edge a car entering through `entry` leaves the tile by after `turns` more quarter
// turns, or 0 when the road then has no end at `entry`.
int ExitAfterTurns(qt::Road& tile, int entry, int turns) {
    const qt::TweenPath* path = tile.GetTweenPath();
    if (path == nullptr) {
        return 0;
    }
    qt::RoadEnds ends{path->m_EntryEdge, path->m_ExitEdge};
    for (int i = 0; i < turns; ++i) {
        ends = {qt::TweenPath::RotateEdge90(ends.entry), qt::TweenPath::RotateEdge90(ends.exit)};
    }
    return std::max(qt::RoadJoin::ExitThrough(ends, entry), 0);
}

// The options of turning the tile ahead of a car leaving its cell by `exit`: for each
// way on that the tile can give, the fewest taps that give it.
std::vector<int> JoiningTurns(qt::Road& tile, int exit, int currentExit) {
    const int entry = qt::Edges::Opposite(exit);
    std::vector<int> turns;
    // Seeding with the present exit keeps a turn that changes nothing for the car from being
    // offered; 0 is passed when the tile does not join. Three turns are enough, as the fourth
    // brings the tile back. For a straight road lying across, one turn joins it, two leave it
    // across again and three give the exit already listed, so the result is {1}.
    std::vector<int> exits{currentExit};
    for (int k = 1; k <= 3; ++k) {
        const int out = ExitAfterTurns(tile, entry, k);
        if (out != 0 && std::find(exits.begin(), exits.end(), out) == exits.end()) {
            exits.push_back(out);
            turns.push_back(k);
        }
    }
    return turns;
}

int ClosingTurns(qt::Road& tile, int exit) {
    const int entry = qt::Edges::Opposite(exit);
    for (int k = 1; k <= 3; ++k) {
        if (ExitAfterTurns(tile, entry, k) == 0) {
            return k;
        }
    }
    return 0;
}

}  // namespace

Attempt::Attempt(headless::HeadlessBackend& backend, const qt::LevelFile& level)
    : backend_(backend), level_(level) {
    if (qt::GameApp::HasInstance() && ActiveLevel() != nullptr &&
        qt::GameApp::GameScene().m_Player) {
        beginLine_ = ActiveLevel()->m_BeginLine;
    }
    if (!Ready()) {
        return;
    }
    int roads = 0;
    for (int line = 0; line < static_cast<int>(level_.lines.size()); ++line) {
        for (int column = 0; column < qt::LevelFile::kWidth; ++column) {
            roads += level_.IsRoad(column, line) ? 1 : 0;
        }
    }
    float slowest = 0.0f;
    for (qt::Vehicle* car : Cars()) {
        const float top =
            car != nullptr ? car->GetBBValue<qt::BBValue_Float>(BBKey::MaxVelocity).value : 0.0f;
        slowest = slowest == 0.0f || (top > 0.0f && top < slowest) ? top : slowest;
    }
    slowest = std::max(slowest, 0.1f);
    const float cars = static_cast<float>(Cars().size());
    constexpr float kPlayerWait = 0.4f;
    constexpr float kSpare = 5.0f;
    const float seconds = cars * 2.0f * static_cast<float>(roads) / slowest +
                          kPlayerWait * static_cast<float>(roads) + kSpare;
    frameLimit_ = static_cast<int>(std::ceil(seconds / backend_.options().fixedDeltaTime));
}

int Attempt::GridIndex(int column, int line) const {
    return column + (line + beginLine_) * qt::GridCells::MaxLineWidth;
}

Outcome Attempt::Play(const std::vector<int>& choices, std::optional<std::size_t> tapBound,
                      bool allStarsNeeded, std::map<std::string, std::size_t>& fewestTapsAt) {
    Outcome outcome;
    RestartLevel(backend_);

    qt::GameLevel* level = ActiveLevel();
    if (level == nullptr) {
        return outcome;
    }
    std::vector<qt::Props*> props;
    std::vector<int> propsGrid;
    for (const auto& star : level->m_Props) {
        props.push_back(star.get());
        propsGrid.push_back(star ? qt::GridCells::GetIndex(star->transform().position()) : -1);
    }
    std::vector<bool> propsTaken(props.size(), false);
    std::map<int, int> turnsOf;
    std::deque<std::pair<int, int>> due;  // tile, taps still to make
    std::set<std::string> raised;
    std::vector<int> lastCell;
    std::vector<int> entries;
    int worldEvents = 0;
    float lastTravelled = -1.0f;
    int stuck = 0;
    std::size_t tapsPromised = 0;

    // Each option is a tile and the taps it gets now; no taps waits.
    using Option = std::pair<int, int>;
    auto decide = [&](const std::string& key, int car, const std::vector<Option>& optionTaps,
                      const std::vector<qt::Vehicle*>& cars) -> bool {
        const std::size_t index = outcome.decisions.size();
        Decision decision;
        decision.optionCount = static_cast<int>(optionTaps.size());
        decision.chosen = index < choices.size() ? choices[index] : 0;
        decision.chosen = std::min(decision.chosen, decision.optionCount - 1);
        outcome.decisions.push_back(decision);
        if (index >= choices.size()) {
            // A state reached before with no more taps needs no second look.
            std::ostringstream state;
            state << key << "|" << car;
            for (const auto& [grid, turns] : turnsOf) {
                state << " " << grid << ":" << turns % 4;
            }
            for (qt::Vehicle* other : cars) {
                state << " c" << (other != nullptr ? CellOf(*other) : -1);
            }
            for (std::size_t i = 0; i < propsTaken.size(); ++i) {
                state << (propsTaken[i] ? "*" : ".");
            }
            const auto [seen, fresh] = fewestTapsAt.emplace(state.str(), tapsPromised);
            if (!fresh && seen->second <= tapsPromised) {
                return false;
            }
            seen->second = std::min(seen->second, tapsPromised);
        }
        const auto [tile, taps] = optionTaps[static_cast<std::size_t>(decision.chosen)];
        if (taps > 0) {
            due.emplace_back(tile, taps);
            tapsPromised += static_cast<std::size_t>(taps);
        }
        return !tapBound || tapsPromised < *tapBound || (tapsPromised == *tapBound && taps == 0);
    };

    auto isDue = [&due](int grid) {
        return std::any_of(due.begin(), due.end(), [grid](auto& d) { return d.first == grid; });
    };
    const int firstGridLine = beginLine_;
    const int endGridLine = beginLine_ + static_cast<int>(level_.lines.size());
    // Follows the joined road on from `cell`, left by `exit`, to the first tile of the level
    // that does not join it: that tile and the side the road reaches it by, if it can be
    // turned now.
    auto firstUnjoined = [&](int cell, int exit,
                             const std::vector<qt::Vehicle*>& cars) -> std::pair<int, int> {
        for (int step = 0; step < 4 * qt::LevelFile::kWidth; ++step) {
            const int next = qt::LinkHelper::GetNextGridIndex(cell, exit);
            const int gridLine = next / qt::GridCells::MaxLineWidth;
            if (next < 0 || gridLine < firstGridLine || gridLine >= endGridLine ||
                TileAt(next) == nullptr) {
                return {-1, 0};
            }
            const int through = qt::LinkHelper::IsLinked(qt::Edges::Opposite(exit), next);
            if (through < 0) {
                return Tappable(next, cars) ? std::pair(next, exit) : std::pair(-1, 0);
            }
            cell = next;
            exit = through;
        }
        return {-1, 0};
    };

    if (qt::Vehicle* car = qt::GameApp::GameScene().m_Player.get()) {
        outcome.carHistory.emplace_back(CellOf(*car), Speed(*car) == 0.0f);
    }
    for (outcome.frames = 0; outcome.frames < frameLimit_;) {
        if (LevelEnded()) {
            outcome.finished = true;
            outcome.stars = qt::GameApp::PlayerState().m_Star;
            break;
        }
        if (qt::GameApp::PlayerState().m_Crash) {
            break;
        }
        const std::vector<qt::Vehicle*> cars = Cars();
        if (cars[0] == nullptr) {
            break;
        }
        lastCell.resize(cars.size(), -2);
        entries.resize(cars.size(), 0);
        bool starLost = false;
        for (std::size_t i = 0; i < props.size(); ++i) {
            if (propsTaken[i] || props[i] == nullptr) {
                continue;
            }
            if (props[i]->GetBBValue<qt::BBValue_Bool>(BBKey::JumpUp).value) {
                propsTaken[i] = true;
                outcome.starsCollected.push_back(propsGrid[i]);
            }
            const auto* crash =
                props[i]->GetBBValue<qt::BBValue_Object>(BBKey::CrashInfo).Get<qt::CrashInfo>();
            starLost = starLost || (crash != nullptr && crash->m_Collider);
        }
        if (starLost && allStarsNeeded) {
            break;
        }

        bool keepGoing = true;
        // Cars braking behind one another keep a speed without getting anywhere.
        float travelled = 0.0f;
        for (qt::Vehicle* car : cars) {
            if (car != nullptr) {
                const platform::Vector3 at = car->transform().position();
                travelled += std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z);
            }
        }
        const bool moving = std::fabs(travelled - lastTravelled) > 1e-4f;
        lastTravelled = travelled;
        for (std::size_t c = 0; c < cars.size() && keepGoing; ++c) {
            qt::Vehicle* car = cars[c];
            if (car == nullptr) {
                continue;
            }
            const int cell = CellOf(*car);
            const int exit = ExitOf(*car);
            const bool player = c == 0;
            const bool entered = cell != lastCell[c];
            if (entered) {
                lastCell[c] = cell;
                ++entries[c];
                ++worldEvents;
                outcome.tilesDrivenOn.insert(cell);
            }
            if (cell < 0) {
                continue;
            }
            if (const int first = qt::LinkHelper::GetNextGridIndex(cell, exit);
                !player && entered && TileAt(first) != nullptr &&
                (HasNextPath(*car) || !Tappable(first, cars))) {
                // Another car already on its way onto the tile ahead: the tile after that
                // one is the first that can still be closed in its way.
                const int through = qt::LinkHelper::IsLinked(qt::Edges::Opposite(exit), first);
                const int beyond =
                    through > 0 ? qt::LinkHelper::GetNextGridIndex(first, through) : -1;
                qt::Road* far = TileAt(beyond);
                const std::string key = "b" + std::to_string(c) + "@" + std::to_string(cell) + ">" +
                                        std::to_string(beyond) + "/" +
                                        std::to_string(turnsOf[beyond] % 4);
                if (far != nullptr && Tappable(beyond, cars) && !isDue(beyond) &&
                    qt::LinkHelper::IsLinked(qt::Edges::Opposite(through), beyond) >= 0 &&
                    raised.insert(key + "#" + std::to_string(entries[c])).second) {
                    if (const int closing = ClosingTurns(*far, through); closing > 0) {
                        keepGoing = decide(key, static_cast<int>(c),
                                           {{beyond, 0}, {beyond, closing}}, cars);
                        if (!keepGoing) {
                            break;
                        }
                    }
                }
            }
            const int ahead = qt::LinkHelper::GetNextGridIndex(cell, exit);
            qt::Road* tile = TileAt(ahead);
            if (tile == nullptr || !Tappable(ahead, cars)) {
                continue;
            }
            if (isDue(ahead)) {
                continue;
            }
            const int joinedExit = qt::LinkHelper::IsLinked(qt::Edges::Opposite(exit), ahead);
            const std::string where = std::to_string(c) + "@" + std::to_string(cell) + ">" +
                                      std::to_string(ahead) + "/" +
                                      std::to_string(turnsOf[ahead] % 4);
            if (Speed(*car) == 0.0f && !HasNextPath(*car) && joinedExit < 0) {
                // Standing before a tile that does not join: turn it now, or let the
                // world move first (another car passing).
                const std::string key = "s" + where + "#" + std::to_string(worldEvents);
                if (raised.insert(key).second) {
                    std::vector<Option> options;
                    for (const int turns : JoiningTurns(*tile, exit, 0)) {
                        options.emplace_back(ahead, turns);
                    }
                    const bool othersMove = std::any_of(cars.begin() + 1, cars.end(), [](auto* v) {
                        return v != nullptr && Speed(*v) > 0.0f;
                    });
                    if (!player) {
                        options.insert(options.begin(), Option(ahead, 0));
                    } else if (othersMove) {
                        options.emplace_back(ahead, 0);
                    }
                    if (!options.empty()) {
                        keepGoing = decide("s" + where, static_cast<int>(c), options, cars);
                    }
                }
            } else if (joinedExit >= 0 && (entered || !HasNextPath(*car))) {
                // On the way: the tile ahead could still be turned to another way on, or
                // closed to hold another car back.
                const std::string key = "a" + where + "#" + std::to_string(entries[c]);
                if (raised.insert(key).second) {
                    std::vector<Option> options{{ahead, 0}};
                    for (const int turns : JoiningTurns(*tile, exit, joinedExit)) {
                        options.emplace_back(ahead, turns);
                    }
                    if (!player) {
                        if (const int closing = ClosingTurns(*tile, exit); closing > 0) {
                            options.emplace_back(ahead, closing);
                        }
                    } else if (const auto [far, farExit] = firstUnjoined(ahead, joinedExit, cars);
                               far >= 0 && !isDue(far)) {
                        // Ahead of time: the first tile further down the road that does not
                        // join it yet, turned before the car gets there and has to stop.
                        for (const int turns : JoiningTurns(*TileAt(far), farExit, 0)) {
                            options.emplace_back(far, turns);
                        }
                    }
                    if (options.size() > 1) {
                        keepGoing = decide(key.substr(0, key.find('#')), static_cast<int>(c),
                                           options, cars);
                    }
                }
            }
        }
        if (!keepGoing) {
            break;
        }

        qt::Vehicle& player = *cars[0];

        bool tapped = false;
        // A tap's release comes a frame after its press: the next press waits for it.
        const bool pointerUp =
            outcome.taps.empty() || outcome.taps.back().frame + 1 < outcome.frames;
        for (auto it = due.begin(); pointerUp && it != due.end(); ++it) {
            if (!Tappable(it->first, cars)) {
                continue;
            }
            const int grid = it->first;
            runner::TapCell(backend_, grid % qt::GridCells::MaxLineWidth,
                            grid / qt::GridCells::MaxLineWidth);
            qt::Road* tile = TileAt(grid);
            if (tile == nullptr || !Busy(*tile)) {
                // The tap went elsewhere (a car in the way on screen): not a plan.
                return outcome;
            }
            outcome.taps.push_back({grid, outcome.frames});
            ++turnsOf[grid];
            if (--it->second == 0) {
                due.erase(it);
            }
            tapped = true;
            break;
        }
        if (!tapped) {
            backend_.Frame();
        }
        ++outcome.frames;
        outcome.carHistory.emplace_back(CellOf(player), Speed(player) == 0.0f);

        bool pressed = false;
        for (const auto& road : level->m_Roads) {
            pressed = pressed || (road && Busy(*road));
        }
        stuck = (moving || pressed || !due.empty() || tapped) ? 0 : stuck + 1;
        if (stuck > kStuckFrames) {
            break;
        }
    }
    return outcome;
}

bool Attempt::PlaysThrough(const std::vector<PlanTap>& plan, int starCount, int shifted,
                           int shiftFrames, bool beforeAnyCarMoves) {
    RestartLevel(backend_);
    playedFrames_ = 0;
    refusedTap_ = -1;
    qt::GameLevel* level = ActiveLevel();
    if (level == nullptr) {
        return false;
    }
    std::vector<qt::Props*> stars;
    for (const auto& star : level->m_Props) {
        stars.push_back(star.get());
    }
    int frames = 0;
    int still = 0;
    std::size_t tapsMade = 0;
    float lastTravelled = -1.0f;
    // What a frame of play left behind: false once the attempt has gone wrong, or, while
    // the car is waited for, once nothing has moved for a while.
    auto wentWell = [&](bool waitingForCar) {
        playedFrames_ = ++frames;
        if (qt::GameApp::PlayerState().m_Crash) {
            failure_ = "the car crashed";
            return false;
        }
        if (frames > frameLimit_) {
            failure_ = "the level did not end in time";
            return false;
        }
        int knocked = 0;
        for (qt::Props* star : stars) {
            const auto* crash =
                star != nullptr
                    ? star->GetBBValue<qt::BBValue_Object>(BBKey::CrashInfo).Get<qt::CrashInfo>()
                    : nullptr;
            knocked += crash != nullptr && crash->m_Collider ? 1 : 0;
        }
        if (static_cast<int>(stars.size()) - knocked < starCount) {
            failure_ = "another car knocked a star";
            return false;
        }
        float travelled = 0.0f;
        for (qt::Vehicle* car : Cars()) {
            if (car != nullptr) {
                const platform::Vector3 at = car->transform().position();
                travelled += std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z);
            }
        }
        if (beforeAnyCarMoves && tapsMade < plan.size() && lastTravelled >= 0.0f &&
            std::fabs(travelled - lastTravelled) > 1e-4f) {
            failure_ = "a car moved before the last tap";
            return false;
        }
        bool pressed = false;
        for (const auto& road : level->m_Roads) {
            pressed = pressed || (road && Busy(*road));
        }
        const bool moving = pressed || std::fabs(travelled - lastTravelled) > 1e-4f;
        lastTravelled = travelled;
        still = moving || !waitingForCar ? 0 : still + 1;
        if (still > kStuckFrames) {
            failure_ = "nothing moved any more";
            return false;
        }
        return true;
    };
    auto step = [&](bool waitingForCar) {
        backend_.Frame();
        return wentWell(waitingForCar);
    };
    const float frameSeconds = backend_.options().fixedDeltaTime;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanTap& tap = plan[i];
        while (!runner::PlayerCarAt(tap.moment, tap.carColumn, tap.carLine + beginLine_)) {
            if (LevelEnded()) {
                failure_ = "the level ended before tap " + std::to_string(i + 1);
                return false;
            }
            if (!step(true)) {
                return false;
            }
        }
        int delay = static_cast<int>(std::lround(tap.delaySeconds / frameSeconds));
        delay += static_cast<int>(i) == shifted ? shiftFrames : 0;
        for (int f = 0; f < delay; ++f) {
            if (!step(false)) {
                return false;
            }
        }
        const int grid = GridIndex(tap.column, tap.line);
        for (int waited = 0; beforeAnyCarMoves && !Tappable(grid, Cars()); ++waited) {
            if (waited > kStuckFrames) {
                failure_ = "the tile of tap " + std::to_string(i + 1) + " never came free";
                return false;
            }
            if (!step(false)) {
                return false;
            }
        }
        runner::TapCell(backend_, tap.column, tap.line + beginLine_);
        if (qt::Road* tile = TileAt(grid); tile == nullptr || !Busy(*tile)) {
            // The game refused the tap: a car on the tile, or the tile still turning.
            refusedTap_ = static_cast<int>(i);
            failure_ = "the tile of tap " + std::to_string(i + 1) + " was not free";
            return false;
        }
        ++tapsMade;
        if (!wentWell(false)) {
            return false;
        }
    }
    while (!LevelEnded()) {
        if (!step(true)) {
            return false;
        }
    }
    if (RunStars() < starCount) {
        failure_ = "it ended with " + std::to_string(RunStars()) + " stars";
        return false;
    }
    return true;
}

std::vector<PlanTap> Attempt::ToPlan(const Outcome& outcome) const {
    std::vector<PlanTap> plan;
    // The script runner checks the car's moment before each frame it runs: history entry
    // f is what it sees after f frames of the attempt.
    auto seenBefore = [&](int frame) -> std::pair<int, bool> {
        return outcome.carHistory[static_cast<std::size_t>(frame)];
    };
    int from = 0;
    for (const Outcome::Tap& tap : outcome.taps) {
        const auto [carCell, stands] = seenBefore(tap.frame);
        PlanTap planned;
        planned.column = tap.grid % qt::GridCells::MaxLineWidth;
        planned.line = tap.grid / qt::GridCells::MaxLineWidth - beginLine_;
        planned.moment = stands ? runner::CarMoment::Stands : runner::CarMoment::On;
        planned.carColumn = carCell % qt::GridCells::MaxLineWidth;
        planned.carLine = carCell / qt::GridCells::MaxLineWidth - beginLine_;
        planned.frame = tap.frame;
        int anchor = from;
        while (anchor < tap.frame) {
            const auto [cell, still] = seenBefore(anchor);
            if (cell == carCell && (still || !stands)) {
                break;
            }
            ++anchor;
        }
        planned.delaySeconds =
            static_cast<float>(tap.frame - anchor) * backend_.options().fixedDeltaTime;
        planned.earliestSeconds = planned.delaySeconds;
        planned.latestSeconds = planned.delaySeconds;
        plan.push_back(planned);
        from = tap.frame + 1;
    }
    return plan;
}

// Goes over the level's own cells and compares them with the attempt by grid index. tilesDrivenOn
// holds the cells of the other cars too, so a tile that only they use is not listed.
std::vector<std::pair<int, int>> Attempt::UnusedTiles(const Outcome& outcome) const {
    std::vector<std::pair<int, int>> unused;
    for (int line = 0; line < static_cast<int>(level_.lines.size()); ++line) {
        for (int column = 0; column < qt::LevelFile::kWidth; ++column) {
            if (!level_.IsRoad(column, line) ||
                (column == level_.startColumn && line == level_.startLine)) {
                continue;
            }
            const bool decoy = std::any_of(
                level_.decoys.begin(), level_.decoys.end(),
                [&](const auto& cell) { return cell.column == column && cell.line == line; });
            const int grid = GridIndex(column, line);
            const bool tapped = std::any_of(outcome.taps.begin(), outcome.taps.end(),
                                            [grid](const auto& tap) { return tap.grid == grid; });
            if (!decoy && !tapped && outcome.tilesDrivenOn.count(grid) == 0) {
                unused.emplace_back(column, line);
            }
        }
    }
    return unused;
}

}  // namespace checker
