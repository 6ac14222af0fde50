/*
 * Turns command-line arguments into run options and plays a text script against the game, one line
 * at a time. RunScript splits a line into words, offers them to RunUiCommand first and then walks
 * its own chain of branches, where the word, its arguments and any condition must fit together.
 * Commands work by feeding pointer input, running backend frames or changing the game's states, so
 * input fed by one line may only be played out by frames that a later line runs. The small screen
 * checks in between decide whether a command that stands for a button may act.
 */
#include "runner/script_runner.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/behaviour/bb_value.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/render/render_setting.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/level_select.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/number_text.h"
#include "platform/render/camera.h"
#include "runner/snapshot.h"
#include "runner/ui_commands.h"

namespace runner {

namespace {

// 9999-12-31 23:59:59, the last second the local clock counts.
constexpr std::int64_t kLastClockSecond = 315'537'897'599;

// The words of a line without its comment.
std::vector<std::string> Words(const std::string& line) {
    // Without a '#' find gives npos and substr keeps the whole line. "tap 10 20 # go" yields three
    // words, a blank or comment-only line none. The cut is made even inside a word, so no argument
    // can contain a '#'.
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

// One pass over the arguments: switches stand alone, other flags take the argument after them, and
// a flag given twice keeps its last value. The first error ends the pass.
std::optional<RunnerOptions> ParseArguments(const std::vector<std::string>& arguments,
                                            std::ostream& err) {
    RunnerOptions options;
    bool headlessAsked = false;
    // Returns the empty optional itself, so that each error below is a single return statement
    // that has also printed its reason.
    auto fail = [&err](const std::string& why) -> std::optional<RunnerOptions> {
        err << "quarterturn: " << why << "\n" << kUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Only noted here and checked after the loop, so --headless may stand anywhere among the
        // arguments.
        if (flag == "--headless") {
            headlessAsked = true;
            continue;
        }
        if (flag == "--render") {
            options.render = true;
            continue;
        }
        // Unknown flags are turned away before a value is looked for, so a misspelt last flag is
        // reported as unknown and not as lacking a value. This list and the branches below belong
        // together: the final else takes whatever is left as --clock, so a flag added only here
        // would be read as a clock.
        if (flag != "--data-dir" && flag != "--fixed-dt" && flag != "--clock" &&
            flag != "--script" && flag != "--levels" && flag != "--quality") {
            return fail("unknown option '" + flag + "'");
        }
        if (i + 1 >= arguments.size()) {
            return fail(flag + " needs a value");
        }
        // The index moves past the value, which is taken as it stands even when it looks like a
        // flag: "--script --render" names a script "--render".
        const std::string& value = arguments[++i];
        if (flag == "--data-dir") {
            options.headless.dataDir = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--levels") {
            options.levelsDir = value;
        } else if (flag == "--quality") {
            // The parsed level only proves that the word is known; the options keep the text.
            qt::RenderSetting::RenderLevel level{};
            if (!qt::ParseRenderLevel(value.c_str(), level)) {
                return fail("--quality is low, middle or high, not '" + value + "'");
            }
            options.quality = value;
        } else if (flag == "--fixed-dt") {
            float seconds = 0;
            // Written as !(seconds > 0) because a NaN fails every comparison and would slip past
            // seconds <= 0. 0.02 and 1 are accepted, 0 and 1.5 refused.
            if (!platform::ReadWholeNumber(value, seconds) || !(seconds > 0.0f) || seconds > 1.0f) {
                return fail("--fixed-dt needs seconds in (0, 1], not '" + value + "'");
            }
            options.headless.fixedDeltaTime = seconds;
        } else {
            std::int64_t seconds = 0;
            // Both ends are allowed: 0 is the first second of 0001-01-01 and kLastClockSecond the
            // last of 9999-12-31.
            if (!platform::ReadWholeNumber(value, seconds) || seconds < 0 ||
                seconds > kLastClockSecond) {
                return fail("--clock needs whole seconds from 0001-01-01 to 9999-12-31, not '" +
                            value + "'");
            }
            options.headless.clockStart = seconds;
        }
    }
    if (!headlessAsked) {
        return fail("only --headless runs are built so far");
    }
    return options;
}

namespace {

// The screen point of a grid cell's centre as the main camera sees it.
std::optional<platform::Vector2> CellOnScreen(int column, int line) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Cells are one unit wide on the plane y = 0, with columns along x and lines along z. Cell (3,
    // 5) has its centre at (3.5, 0, 5.5).
    const platform::Vector3 centre(static_cast<float>(column) + 0.5f, 0.0f,
                                   static_cast<float>(line) + 0.5f);
    const platform::Vector3 point = camera->WorldToScreenPoint(centre);
    return platform::Vector2(point.x, point.y);
}

// The pointer goes down now and comes up in the next frame.
void Tap(headless::HeadlessBackend& backend, platform::Vector2 point) {
    // The one frame between press and release lets the game see the button held. No frame follows
    // the release, so the caller has to run one before the tap is complete.
    platform::InputFeed::MouseMove(point);
    platform::InputFeed::MouseButton(0, true, point);
    backend.Frame();
    platform::InputFeed::MouseButton(0, false, point);
}

// What the screen in front of the player offers: a command that stands for a
// button is refused when its screen is not shown.
bool CanvasShown(qt::CanvasManager::Type type) {
    // activeInHierarchy also counts the parents: a canvas that is itself active below an inactive
    // object is not shown.
    const platform::GameObject* canvas = qt::GameApp::CanvasMgr().GetObject(type);
    return canvas != nullptr && canvas->activeInHierarchy();
}

// True when the outer flow state is a SceneState and the state inside it is a State or derived
// from it. A dynamic_cast of a null pointer gives null, so a missing state at either level simply
// reads as false.
template <class State>
bool SceneInnerStateIs() {
    const auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<State*>(scene->GetGameState()) != nullptr;
}

// The level select screen's photographs, also while it fades in or out.
bool PhotographsShown() {
    return CanvasShown(qt::CanvasManager::Type::LevelSelect);
}

// The state and the canvas are both asked for, so a panel whose state has been entered but whose
// canvas is inactive does not count, nor does the reverse.
bool LevelPanelShown() {
    return SceneInnerStateIs<qt::LevelPanelState>() &&
           CanvasShown(qt::CanvasManager::Type::LevelPanel);
}

// The in-level display during play, with its level list button.
bool InLevelDisplayShown() {
    return SceneInnerStateIs<qt::PlayingState>() && CanvasShown(qt::CanvasManager::Type::HUD);
}

// The panel's next button: lit when the run opens the next level, unless that
// level came without a board (a missing or broken file). After the last level
// the panel leaves the button as it was, and what follows is the level list.
bool NextLevelOffered() {
    if (!LevelPanelShown()) {
        return false;
    }
    const int level = qt::GameApp::instance->level;
    // Returning here also keeps level + 1 below from naming a level beyond the last.
    if (level >= qt::GameDefine::LevelNum) {
        return true;
    }
    const qt::GameLevel* next = qt::GameApp::GameScene().GetLevel(level + 1);
    // A null next level does not block the button; only a level that is there and not playable
    // does.
    return qt::GameApp::PlayerInfo().NextLevelOpens(level, qt::GameApp::PlayerState().m_Star) &&
           (next == nullptr || next->IsPlayable());
}

}  // namespace

// Finds the cell through the car's current path, whose grid index counts line by line: were
// MaxLineWidth 8, cell (2, 3) would be 2 + 3 * 8 = 26. No game, no player or no current path reads
// as false, so it can be polled at any time.
bool PlayerCarAt(CarMoment moment, int column, int line) {
    if (!qt::GameApp::HasInstance()) {
        return false;
    }
    qt::Player* player = qt::GameApp::GameScene().m_Player.get();
    if (player == nullptr) {
        return false;
    }
    const qt::PathInfo* current = player->GetPathInfo(qt::BBKey::CurrentPathInfo);
    if (current == nullptr || current->m_GridIndex != column + line * qt::GridCells::MaxLineWidth) {
        return false;
    }
    // The cell already matches here, which is enough for On. Stands also wants a velocity of
    // exactly zero, so a car still creeping counts as driving.
    return moment == CarMoment::On ||
           player->GetBBValue<qt::BBValue_Float>(qt::BBKey::MoveVelocity).value == 0.0f;
}

bool TapCell(headless::HeadlessBackend& backend, int column, int line) {
    const std::optional<platform::Vector2> point = CellOnScreen(column, line);
    if (!point) {
        return false;
    }
    // The point was worked out once before the press, so press and release share it even if the
    // camera moves in the frame between them.
    Tap(backend, *point);
    return true;
}

// A command that the current screen does not offer is reported and the script goes on; a line that
// cannot be read ends the run at once with 2, without the quit notice sent after the loop.
int RunScript(headless::HeadlessBackend& backend, std::istream& script, std::ostream& out,
              std::ostream& err, const ScriptHooks& hooks) {
    platform::Engine& engine = backend.engine();
    int lineNumber = 0;
    for (std::string line; std::getline(script, line);) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // script.
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const std::string& command = words[0];
        int number = 0;
        // The argument shapes are tried up front for every command. Each asks for an exact word
        // count, so "frames 10 20" has no number, matches no branch and ends up as unreadable. The
        // values mean something only when their flag is true.
        const bool hasNumber = words.size() == 2 && platform::ReadWholeNumber(words[1], number);
        float x = 0;
        float y = 0;
        const bool hasPoint = words.size() == 3 && platform::ReadWholeNumber(words[1], x) &&
                              platform::ReadWholeNumber(words[2], y);
        int column = 0;
        int row = 0;
        const bool hasCell = words.size() == 3 && platform::ReadWholeNumber(words[1], column) &&
                             platform::ReadWholeNumber(words[2], row);
        // Asked again for each line. Branches that reach into GameApp test it in their condition,
        // so without a game their commands fall through to the unreadable case.
        const bool game = qt::GameApp::HasInstance();
        // A button the screen does not show: the player could not press it.
        const auto refuse = [&] {
            err << "quarterturn: script line " << lineNumber << ": '" << command
                << "' is not offered on this screen\n";
        };
        // An interface command that was run ends the line here, since all the branches below hang
        // on this condition.
        if (const UiCommand ui = RunUiCommand(backend, words, err); ui != UiCommand::NotOne) {
            if (ui == UiCommand::Unreadable) {
                err << "quarterturn: script line " << lineNumber << ": cannot read '" << line
                    << "'\n";
                return 2;
            }
        } else if (command == "frames" && hasNumber && number >= 0) {
            backend.Frame(number);
        } else if (command == "pause" && words.size() == 1) {
            engine.SendPause(true);
        } else if (command == "resume" && words.size() == 1) {
            engine.SendPause(false);
        } else if (command == "quit" && words.size() == 1) {
            engine.SendQuit();
            // Leaves directly, so the notice after the loop is not sent a second time.
            return 0;
        } else if (command == "dump" && words.size() == 1) {
            // Flushed at once so that a program reading the output through a pipe gets the
            // snapshot while the run goes on.
            out << TakeSnapshot().dump() << "\n" << std::flush;
        } else if (command == "enter" && hasNumber && game && number >= 1 &&
                   number <= qt::GameDefine::LevelNum) {
            if (!PhotographsShown()) {
                refuse();
                continue;
            }
            // The slot only carries the level index to EnterLevel, which counts from 0 while the
            // script counts from 1: "enter 1" passes 0.
            qt::PhotoSlot slot;
            slot.m_LevelIndex = number - 1;
            qt::LevelSelect::EnterLevel(slot);
        } else if (command == "tap" && hasPoint) {
            Tap(backend, {x, y});
        } else if (command == "press" && hasPoint) {
            // press, move and release run no frame themselves. A script puts "frames N" between
            // them to hold or drag, and the button stays down until a release.
            platform::InputFeed::MouseMove({x, y});
            platform::InputFeed::MouseButton(0, true, {x, y});
        } else if (command == "move" && hasPoint) {
            platform::InputFeed::MouseMove({x, y});
        } else if (command == "release" && hasPoint) {
            platform::InputFeed::MouseButton(0, false, {x, y});
        } else if (command == "tap-cell" && hasCell && CellOnScreen(column, row)) {
            // Having a screen point is part of the condition, so without a main camera the line is
            // unreadable. Nothing runs between the two calls, so the second finds the point as
            // well.
            Tap(backend, *CellOnScreen(column, row));
        } else if (command == "wait-car" && words.size() == 4 &&
                   (words[1] == "stands" || words[1] == "on") &&
                   platform::ReadWholeNumber(words[2], column) &&
                   platform::ReadWholeNumber(words[3], row)) {
            const CarMoment moment = words[1] == "stands" ? CarMoment::Stands : CarMoment::On;
            int waited = 0;
            // The car is checked before each frame, so one already in place costs no frames.
            for (; waited < kCarWaitFrames && !PlayerCarAt(moment, column, row); ++waited) {
                backend.Frame();
            }
            // Asked again rather than judged by the count, because the car may arrive in the very
            // last frame allowed.
            if (!PlayerCarAt(moment, column, row)) {
                err << "quarterturn: script line " << lineNumber << ": the player's car was not "
                    << words[1] << " (" << column << ", " << row << ") within " << kCarWaitFrames
                    << " frames\n";
                return 2;
            }
        } else if (command == "screen" && hasCell && column > 0 && row > 0) {
            // Here column and row hold the width and height in pixels. The safe area is set along
            // with them so that it spans the whole new screen.
            platform::InputFeed::SetScreenSize(column, row);
            platform::InputFeed::SetSafeArea(0, 0, static_cast<float>(column),
                                             static_cast<float>(row));
        } else if (command == "screenshot" && words.size() == 2 && hooks.screenshot) {
            // A missing hook never gets here and makes the line unreadable (2); a hook that fails
            // ends the run with 1.
            std::string why;
            if (!hooks.screenshot(words[1], why)) {
                err << "quarterturn: script line " << lineNumber << ": " << why << "\n";
                return 1;
            }
        } else if (command == "restart-level" && words.size() == 1 && game) {
            // The level-complete panel's restart: no bolt is spent.
            if (!LevelPanelShown()) {
                refuse();
                continue;
            }
            qt::GameApp::GameScene().Restart();
            qt::GameApp::ChangeSceneState(qt::SingletonProvider<qt::PlayingState>::Instance());
        } else if (command == "next" && words.size() == 1 && game) {
            if (!NextLevelOffered()) {
                refuse();
                continue;
            }
            qt::GameApp::ChangeSceneState(qt::SingletonProvider<qt::NextLevelState>::Instance());
        } else if (command == "list" && words.size() == 1 && game) {
            // The panel's level list button, or the in-level display's.
            if (!LevelPanelShown() && !InLevelDisplayShown()) {
                refuse();
                continue;
            }
            // Changes the outer state machine, because the level list lies outside the scene;
            // restart-level and next change only the scene's inner state.
            qt::GameApp::GameStateMachine().ChangeState(
                qt::SingletonProvider<qt::LevelSelectState>::Instance());
        } else {
            err << "quarterturn: script line " << lineNumber << ": cannot read '" << line << "'\n";
            return 2;
        }
    }
    // getline stops the loop both at the end and on a read error. Only the latter sets bad(), so a
    // script cut short is not taken for a finished one.
    if (script.bad()) {
        err << "quarterturn: the script could not be read after line " << lineNumber << "\n";
        return 2;
    }
    if (hooks.quitAtEnd) {
        engine.SendQuit();
    }
    return 0;
}

}  // namespace runner
