/*
 * Plays games with random taps on a headless backend and records what goes wrong. Play makes one
 * Game per game number and runs them one after another, all adding to one Report. Run writes a
 * progress file, starts the backend, enters a level and then moves on frame by frame, tapping at
 * random moments. Tap works out which tile has to turn before it presses and compares after one
 * frame, while Frame checks the cars after each step. The helpers read the running game through
 * statics such as GameApp, so they need a started backend.
 */
#include "runner/random_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "backends/headless/headless_backend.h"
#include "game/actors/elevator.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_list.h"
#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/scene_states.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/oriented_box.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "runner/script_runner.h"
#include "testing/temp_folder.h"

namespace random_player {

namespace {

using qt::BBKey;

// The saved bolt_time and the backend's clockStart both take this value, so the progress file and
// the game's clock agree when a game starts.
constexpr std::int64_t kClock = 63900000000;
// A hop lifts a car this far above the ground it stands on.
constexpr float kHopHeight = 0.1f;
// Added to the hop height in CheckCars: over a lift at -0.5, a car is reported once it is higher
// than -0.38.
constexpr float kHeightSlack = 0.02f;

// Every level open, with stars enough for every star gate, and all bolts.
std::string OpenProgress() {
    platform::Json prefs = {{"bolt", 5}, {"bolt_time", std::to_string(kClock)}};
    // The keys count levels from 0 while "enter" counts from 1, so level 1 is stored under l0.
    for (int i = 0; i < qt::GameDefine::LevelNum; ++i) {
        prefs["l" + std::to_string(i) + "_lock"] = 0;
        prefs["l" + std::to_string(i) + "_start"] = 3;
    }
    return prefs.dump();
}

// A cast of a null or different state gives null, so this is false outside a scene as well as in a
// scene that is not in play.
bool Playing() {
    auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<qt::PlayingState*>(scene->GetGameState()) != nullptr;
}

// Being out of the scene altogether counts as ended too. A scene in some state other than the
// panel does not, and Run then stops on its Playing test without counting an ended level.
bool LevelEnded() {
    auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene == nullptr || dynamic_cast<qt::LevelPanelState*>(scene->GetGameState()) != nullptr;
}

// Gathers the player first, then the active cars of all loaded levels, not just the level in play.
// The pointers are borrowed from the scene, so callers fetch a new list for each check and do not
// keep it across a frame.
std::vector<qt::Vehicle*> Cars() {
    std::vector<qt::Vehicle*> cars;
    qt::GameScene& scene = qt::GameApp::GameScene();
    if (qt::Player* player = scene.m_Player.get()) {
        cars.push_back(player);
    }
    for (const auto& level : scene.m_Levels) {
        for (const auto& ref : level->m_Vehicles) {
            qt::Vehicle* car = ref.get();
            if (car != nullptr && car->gameObject().activeInHierarchy()) {
                cars.push_back(car);
            }
        }
    }
    return cars;
}

// Picks the box by its object's name: the first with "_cm" and without "_sp". Null means the car
// has no such box, and CheckCars then leaves it out of the pair test.
const platform::BoxCollider* CollisionMesh(const qt::Vehicle& car) {
    std::vector<platform::BoxCollider*> boxes;
    car.gameObject().GetComponentsInChildren(boxes, false);
    for (const platform::BoxCollider* box : boxes) {
        const std::string& name = box->gameObject().name();
        if (name.find("_cm") != std::string::npos && name.find("_sp") == std::string::npos) {
            return box;
        }
    }
    return nullptr;
}

// Null stands both for a position with no grid slot and for a slot without a road, so callers need
// one test.
qt::Road* RoadOn(platform::Vector3 position) {
    qt::Grid* slot = qt::GameApp::GridSystem().GetGrid(position);
    return slot != nullptr ? slot->m_Road.get() : nullptr;
}

// Gives the index that path infos use: a position of (2.5, 1.5) becomes 2 + 1 * 100 = 102. floor
// rather than a plain cast keeps -0.3 out of cell 0.
int CellOf(platform::Vector3 position) {
    return static_cast<int>(std::floor(position.x)) +
           static_cast<int>(std::floor(position.z)) * 100;
}

// The cast lets callers holding a const road ask; the value is just read.
bool Busy(const qt::Road& road) {
    return const_cast<qt::Road&>(road).GetBBValue<qt::BBValue_Bool>(BBKey::Busy).value;
}

// Whether a tap on this tile must turn it: at road level and idle, no car on it or driving
// on its cell.
bool CanTurn(qt::Road& road, const std::vector<qt::Vehicle*>& cars) {
    // The conditions are strict on purpose of the check: a false here makes Tap expect nothing,
    // whereas a wrong true would give a false finding.
    if (road.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value !=
            static_cast<int>(qt::RoadState::ElevatorRise) ||
        std::abs(road.transform().position().y) > 0.001f || Busy(road)) {
        return false;
    }
    if (const auto* on =
            road.GetBBValue<qt::BBValue_Object>(BBKey::RoadOnVehicles).Get<qt::VehicleList>();
        on != nullptr && !on->empty()) {
        return false;
    }
    // The car's current path is compared by cell index, so a car counts even when the tile's own
    // list does not hold it.
    const int cell = CellOf(road.transform().position());
    for (qt::Vehicle* car : cars) {
        const qt::PathInfo* current = car->GetPathInfo(BBKey::CurrentPathInfo);
        if (current != nullptr && current->m_GridIndex == cell) {
            return false;
        }
    }
    return true;
}

// A tile turning, or pressed, sweeps its corners over its neighbours: a point within half a
// diagonal of its middle may show that tile rather than the one beneath.
bool UnderATurningCorner(platform::Vector3 ground, const qt::Road& under) {
    // The eight neighbours are enough, since a corner reaches about 0.71 from the middle of its
    // tile, less than one cell.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const platform::Vector3 cell =
                under.transform().position() +
                platform::Vector3(static_cast<float>(dx), 0.0f, static_cast<float>(dz));
            const qt::Road* road = RoadOn(cell);
            // Only a busy neighbour near road level can cover the point; one sunk by more than
            // 0.01 is passed over, as is the tile itself.
            if (road == nullptr || road == &under || !Busy(*road) ||
                road->transform().position().y < -0.01f) {
                continue;
            }
            platform::Vector3 apart = ground - road->transform().position();
            apart.y = 0.0f;
            // Half the diagonal of a unit tile is about 0.707, and 0.72 adds a small margin. With
            // a middle at (2.5, 1.5), the point (3.05, 1.95) is 0.711 away and counts as covered.
            if (apart.magnitude() < 0.72f) {
                return true;
            }
        }
    }
    return false;
}

bool RayMeetsACar(const platform::Ray& ray) {
    std::uint32_t mask = platform::LayerMask::kEverything;
    // Props and UI are taken out of the mask. A negative layer is skipped because shifting by a
    // negative count is undefined.
    for (const int layer : {qt::GameDefine::PropsLayer, qt::GameDefine::UILayer}) {
        if (layer >= 0) {
            mask &= ~(1u << static_cast<unsigned>(layer));
        }
    }
    std::array<platform::RaycastHit, 16> hits{};
    const int count = platform::Physics::Raycast(ray, hits.data(), static_cast<int>(hits.size()),
                                                 platform::Mathf::Infinity, mask);
    for (int i = 0; i < count; ++i) {
        const platform::Collider* collider = hits[static_cast<std::size_t>(i)].collider;
        // The collider may sit on a child object of the car, so the vehicle is looked for up the
        // hierarchy.
        if (collider != nullptr && collider->gameObject().GetComponentInParent<qt::Vehicle>()) {
            return true;
        }
    }
    return false;
}

// One game, meant for a single Run. It keeps references to the options and the report, which must
// outlive it, and backend_ points to a local of Run, so the private methods work only while Run is
// active.
class Game {
  public:
    Game(const Options& options, int number, Report& report)
        : options_(options), number_(number), report_(report) {
        const int levelCount = static_cast<int>(options.levels.size());
        // The number alone picks the level and frame time. With levels {3, 7} and number 5, the
        // level is 7 (5 % 2 = 1) and the round is 2. Each full round of the levels moves on to the
        // next frame time, and frameTimes needs at least one entry.
        level_ = levelCount > 0 ? options.levels[static_cast<std::size_t>(number % levelCount)]
                                : number % qt::GameDefine::LevelNum + 1;
        const int round = levelCount > 0 ? number / levelCount : number / qt::GameDefine::LevelNum;
        frameTime_ =
            options.frameTimes[static_cast<std::size_t>(round) % options.frameTimes.size()];
        // A plain sum would give seed 1, game 1 the same taps as seed 2, game 0; the
        // multiplication keeps them apart. The same seed and number repeat the same random
        // sequence.
        random_.seed(options.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(number));
    }

    void Run() {
        testing_support::WriteFile(data_.path() / "prefs.json", OpenProgress());
        headless::HeadlessOptions headlessOptions;
        headlessOptions.dataDir = data_.path();
        headlessOptions.fixedDeltaTime = frameTime_;
        headlessOptions.clockStart = kClock;
        headlessOptions.assetRoots = game_testing::TestAssetRoots();
        headless::HeadlessBackend backend(headlessOptions);
        backend_ = &backend;
        qt::InstallGame(options_.levelsDir);
        if (!backend.Start()) {
            // start_ is still 0 here, so the time in this finding is not counted from the start of
            // a level.
            Find("start", "the game did not start");
            return;
        }
        Script("frames " + std::to_string(Frames(1.5f)) + "\nenter " + std::to_string(level_) +
               "\n");
        // Waits up to ten seconds of game time, by frames and not by the wall clock. These frames
        // already go through the car checks.
        for (int waited = 0; waited < Frames(10.0f) && !Playing(); ++waited) {
            Frame();
        }
        if (!Playing()) {
            Find("start", "level " + std::to_string(level_) + " did not start");
            return;
        }
        // Taken once the level is in play, so loading uses up none of secondsPerGame.
        start_ = platform::Time::time();
        // The gaps average secondsBetweenTaps, which must be above zero, but vary widely, so some
        // taps come in quick succession and others after a long pause.
        std::exponential_distribution<float> gap(1.0f / options_.secondsBetweenTaps);
        float nextTap = start_ + gap(random_);
        while (platform::Time::time() - start_ < options_.secondsPerGame) {
            // Asked before Playing, because the end panel is not a playing state either and would
            // otherwise leave the loop uncounted.
            if (LevelEnded()) {
                ++report_.levelsEnded;
                break;
            }
            if (!Playing()) {
                break;
            }
            PlantOnce();
            // Both branches advance exactly one frame, and Tap does so even when it gives up
            // early. Without that the game time would stand still and the loop would not end.
            if (platform::Time::time() >= nextTap) {
                Tap();
                nextTap = platform::Time::time() + gap(random_);
            } else {
                Frame();
            }
        }
        Script("quit\n");
    }

  private:
    // Rounds up, so a wait is not cut short: 1.5 s at 0.04 s a frame is 37.5 and becomes 38
    // frames.
    int Frames(float seconds) const { return static_cast<int>(std::ceil(seconds / frameTime_)); }

    // Runs commands on the live backend and drops their output, so a failed "enter" shows up only
    // as Run's wait for Playing running out. Frames run by a script are neither counted in the
    // report nor checked by CheckCars.
    void Script(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        std::ostringstream err;
        runner::ScriptHooks hooks;
        // The game has to stay up between scripts; Run sends its own "quit" when it is done.
        hooks.quitAtEnd = false;
        runner::RunScript(*backend_, in, out, err, hooks);
    }

    void Frame() {
        backend_->Frame();
        ++report_.frames;
        CheckCars();
    }

    void Find(const char* check, std::string detail) {
        Finding finding;
        finding.check = check;
        finding.detail = std::move(detail);
        finding.game = number_;
        finding.level = level_;
        finding.frameTime = frameTime_;
        finding.time = platform::Time::time() - start_;
        report_.findings.push_back(std::move(finding));
    }

    // A tap on a random tile of the level in play (anywhere on its road surface), or now and
    // then on a car.
    void Tap() {
        qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
        platform::Camera* camera = platform::Camera::main();
        // Without a level, tiles or a camera there is nothing to aim at, but a frame still has to
        // pass for Run's loop.
        if (level == nullptr || level->m_Roads.empty() || camera == nullptr) {
            Frame();
            return;
        }
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<qt::Vehicle*> cars = Cars();
        platform::Vector3 aim;
        if (unit(random_) < 0.15f && !cars.empty()) {
            // The remainder guards the index: a float draw can round up to 1.0, which would
            // otherwise point one past the last car.
            qt::Vehicle* car =
                cars[static_cast<std::size_t>(unit(random_) * cars.size()) % cars.size()];
            aim = car->transform().position() + platform::Vector3(0.0f, 0.1f, 0.0f);
        } else {
            const auto& roads = level->m_Roads;
            qt::Road* road =
                roads[static_cast<std::size_t>(unit(random_) * roads.size()) % roads.size()].get();
            if (road == nullptr) {
                Frame();
                return;
            }
            const platform::Vector3 centre = road->transform().position();
            // Keeps 0.05 clear of the cell's edges, so a tile in column 2 is aimed at between x
            // 2.05 and 2.95. Height 0 is the road surface.
            aim = {std::floor(centre.x) + 0.05f + 0.9f * unit(random_), 0.0f,
                   std::floor(centre.z) + 0.05f + 0.9f * unit(random_)};
        }
        const platform::Vector3 onScreen = camera->WorldToScreenPoint(aim);
        const platform::Vector2 finger(onScreen.x, onScreen.y);
        // A point behind the camera or off the screen cannot be pressed, so it costs a frame but
        // is not counted as a tap.
        if (onScreen.z <= 0.0f || finger.x < 0.0f || finger.y < 0.0f ||
            finger.x > static_cast<float>(platform::Screen::width()) ||
            finger.y > static_cast<float>(platform::Screen::height())) {
            Frame();
            return;
        }
        ++report_.taps;

        // The tile under the finger: where the ray meets the road surface.
        const platform::Ray ray = camera->ScreenPointToRay({finger.x, finger.y, 0.0f});
        // Stays null when the outcome is not certain; the tap is still made, but not judged.
        qt::Road* expected = nullptr;
        if (ray.direction.y < -1e-4f &&
            platform::EventSystem::current().PressTargetAt(finger) == nullptr &&
            !RayMeetsACar(ray)) {
            // The ray must point downwards for this division. From a height of 10 with a direction
            // of -0.8 in y, the road lies 12.5 along the ray.
            const float along = -ray.origin.y / ray.direction.y;
            const platform::Vector3 ground = ray.origin + ray.direction * along;
            qt::Road* road = RoadOn(ground);
            if (road != nullptr && CanTurn(*road, cars) && !UnderATurningCorner(ground, *road)) {
                expected = road;
            }
        }
        // Noted before the press, so that tiles already in motion are not blamed on this tap.
        std::set<const qt::Road*> busyBefore;
        for (const auto& ref : level->m_Roads) {
            if (ref && Busy(*ref)) {
                busyBefore.insert(ref.get());
            }
        }

        platform::Vector2 press = finger;
        // The expectation above was made for the finger, while the press goes one cell further in
        // z, so the check has a mismatch to find.
        if (options_.fault == PlantedFault::TapLandsOnTheTileBeyond) {
            const platform::Vector3 beyond =
                camera->WorldToScreenPoint(aim + platform::Vector3(0.0f, 0.0f, 1.0f));
            press = {beyond.x, beyond.y};
        }
        platform::InputFeed::MouseMove(press);
        // The button goes down before the frame and up after it, so the press lasts for one frame
        // and the release is there for the next.
        platform::InputFeed::MouseButton(0, true, press);
        Frame();
        platform::InputFeed::MouseButton(0, false, press);

        if (expected == nullptr) {
            return;
        }
        ++report_.tapsChecked;
        const platform::Vector3 at = expected->transform().position();
        char where[64];
        std::snprintf(where, sizeof where, "(%d, %d)", static_cast<int>(std::floor(at.x)),
                      static_cast<int>(std::floor(at.z)));
        if (!Busy(*expected)) {
            Find("tap", std::string("the tile under the finger at ") + where + " did not turn");
        }
        // Looks for tiles that became busy in the tap's frame besides the expected one. Elevators
        // and "Board" tiles are exempt: their being busy is not put down to the tap.
        for (const auto& ref : level->m_Roads) {
            const qt::Road* other = ref.get();
            if (other == nullptr || other == expected || busyBefore.count(other) != 0 ||
                !Busy(*other) || dynamic_cast<const qt::Elevator*>(other) != nullptr ||
                other->KindName() == "Board") {
                continue;
            }
            const platform::Vector3 o = other->transform().position();
            char otherWhere[64];
            std::snprintf(otherWhere, sizeof otherWhere, "(%d, %d)",
                          static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.z)));
            Find("tap", std::string("a tap on ") + where + " turned " + otherWhere);
        }
    }

    void CheckCars() {
        const std::vector<qt::Vehicle*> cars = Cars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const platform::BoxCollider* first = CollisionMesh(*cars[i]);
            // Starting at i + 1 takes each pair once. An overlap is reported again for every frame
            // it lasts, so one collision can give many findings.
            for (std::size_t j = i + 1; j < cars.size() && first != nullptr; ++j) {
                const platform::BoxCollider* second = CollisionMesh(*cars[j]);
                if (second == nullptr) {
                    continue;
                }
                ++report_.carPairsChecked;
                if (platform::OrientedBox::Overlap(first->worldBox(), second->worldBox())) {
                    const platform::Vector3 a = cars[i]->transform().position();
                    const platform::Vector3 b = cars[j]->transform().position();
                    char detail[160];
                    std::snprintf(detail, sizeof detail,
                                  "%s at (%.3f, %.3f, %.3f) and %s at (%.3f, %.3f, %.3f)",
                                  cars[i]->gameObject().name().c_str(), a.x, a.y, a.z,
                                  cars[j]->gameObject().name().c_str(), b.x, b.y, b.z);
                    Find("pass-through", detail);
                }
            }
        }
        for (qt::Vehicle* car : cars) {
            const platform::Vector3 position = car->transform().position();
            // The cast gives null for a missing road as well as for an ordinary tile, so only cars
            // over a lift go on.
            auto* lift = dynamic_cast<qt::Elevator*>(RoadOn(position));
            if (lift == nullptr) {
                continue;
            }
            const float liftHeight = lift->transform().position().y;
            if (liftHeight > -0.01f) {
                continue;
            }
            ++report_.liftStandsChecked;
            // The height is measured against the lift, not the road: with the lift at -0.5, a car
            // left at height 0 is above the limit of -0.38 and is reported.
            if (position.y > liftHeight + kHopHeight + kHeightSlack) {
                char detail[160];
                std::snprintf(detail, sizeof detail,
                              "%s at height %.3f over the lift at (%d, %d), %.3f below the road",
                              car->gameObject().name().c_str(), position.y,
                              static_cast<int>(std::floor(position.x)),
                              static_cast<int>(std::floor(position.z)), -liftHeight);
                Find("float", detail);
            }
        }
    }

    // The planted faults that move a car, once, a second into the game.
    void PlantOnce() {
        // planted_ is set only once a fault has really been placed, so a game with no second car
        // or no lowered lift yet is tried again on the next pass.
        if (planted_ || platform::Time::time() - start_ < 1.0f) {
            return;
        }
        qt::Player* player = qt::GameApp::GameScene().m_Player.get();
        if (player == nullptr) {
            return;
        }
        if (options_.fault == PlantedFault::CarsOverlap) {
            for (qt::Vehicle* car : Cars()) {
                if (car != player) {
                    // With the player's position and rotation the other car stands inside it,
                    // which the pair test in CheckCars is there to report.
                    car->transform().set_position(player->transform().position());
                    car->transform().set_rotation(player->transform().rotation());
                    planted_ = true;
                    return;
                }
            }
        } else if (options_.fault == PlantedFault::CarFloatsOverLift) {
            qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
            for (const auto& lift : level != nullptr ? level->m_Elevator
                                                     : std::vector<platform::Ref<qt::Elevator>>{}) {
                // The lift must be well down for the fault to show: below -0.4 the limit in
                // CheckCars is under -0.28, and the player is put at 0.
                if (lift && lift->transform().position().y < -0.4f) {
                    platform::Vector3 over = lift->transform().position();
                    over.y = 0.0f;
                    player->transform().set_position(over);
                    planted_ = true;
                    return;
                }
            }
        }
    }

    const Options& options_;
    int number_;
    Report& report_;
    int level_ = 1;
    float frameTime_ = 1.0f / 30.0f;
    float start_ = 0.0f;
    bool planted_ = false;
    std::mt19937_64 random_;
    headless::HeadlessBackend* backend_ = nullptr;
    // A folder for each game, so progress saved in one does not carry over to the next.
    testing_support::TempFolder data_;
};

}  // namespace

// Numbers begin at firstGame and decide level, frame time and taps, so one game can be played
// again by setting firstGame to its number and games to 1, with the other options unchanged.
Report Play(const Options& options) {
    Report report;
    for (int number = options.firstGame; number < options.firstGame + options.games; ++number) {
        const std::size_t before = report.findings.size();
        Game game(options, number, report);
        game.Run();
        ++report.games;
        if (options.progress) {
            std::ostringstream line;
            // The findings are those of this game alone, the taps a running total over all games
            // so far.
            line << "game " << number << ": " << (report.findings.size() - before) << " findings, "
                 << report.taps << " taps so far";
            options.progress(line.str());
        }
    }
    return report;
}

// Only the head goes through the fixed buffer; the check and its detail are appended as strings
// and so are not cut to its size.
std::string Describe(const Finding& finding) {
    char head[96];
    std::snprintf(head, sizeof head,
                  "game %d, level %d at %.4f s a frame, %.2f s in: ", finding.game, finding.level,
                  finding.frameTime, finding.time);
    return std::string(head) + finding.check + ": " + finding.detail;
}

}  // namespace random_player
