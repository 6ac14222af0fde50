/*
 * Projects the corners of each cell through the main camera, once per checked screen, to find the
 * lines that are cut off. Each screen size is applied and the camera set up again before
 * measuring; the per-line results are then joined into runs for one message per failing screen.
 */
#include "checker/view_check.h"

#include "game/app/game_app.h"
#include "game/input/game_camera.h"
#include "game/world/level_file.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"

namespace checker {

namespace {

// Whether the whole cell, all four corners at road height, lies in the camera's view.
bool CellShows(const platform::Camera& camera, int column, int gridLine) {
    for (const float dx : {0.0f, 1.0f}) {
        for (const float dz : {0.0f, 1.0f}) {
            const platform::Vector3 corner(static_cast<float>(column) + dx, 0.0f,
                                           static_cast<float>(gridLine) + dz);
            const platform::Vector3 seen = camera.WorldToViewportPoint(corner);
            // Rounding may put a corner lying on the border slightly outside 0 to 1; 1.00005 still
            // counts as seen, 1.001 does not.
            constexpr float kEdge = 1e-4f;
            if (seen.x < -kEdge || seen.x > 1.0f + kEdge || seen.y < -kEdge ||
                seen.y > 1.0f + kEdge) {
                return false;
            }
        }
    }
    return true;
}

std::string Lines(int first, int last) {
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

std::vector<std::string> CellsOutOfView(int lineCount, int beginLine) {
    std::vector<std::string> faults;
    qt::GameCamera* rig = qt::GameApp::GameCamera();
    const platform::Camera* camera = platform::Camera::main();
    if (rig == nullptr || camera == nullptr) {
        return {"the game has no main camera to show the level"};
    }
    for (const Screen& screen : kCheckedScreens) {
        platform::InputFeed::SetScreenSize(screen.width, screen.height);
        // Must come after the screen size is set and before any cell is projected, or the cells
        // would be measured with the previous screen's view.
        rig->Init();
        std::vector<bool> shows(static_cast<std::size_t>(lineCount), true);
        bool any = false;
        for (int line = 0; line < lineCount; ++line) {
            for (int column = 0; column < qt::LevelFile::kWidth; ++column) {
                if (!CellShows(*camera, column, line + beginLine)) {
                    shows[static_cast<std::size_t>(line)] = false;
                    any = true;
                }
            }
        }
        if (!any) {
            continue;
        }
        std::string outside;
        std::string inside;
        for (int line = 0; line < lineCount;) {
            const bool in = shows[static_cast<std::size_t>(line)];
            int last = line;
            while (last + 1 < lineCount && shows[static_cast<std::size_t>(last + 1)] == in) {
                ++last;
            }
            std::string& into = in ? inside : outside;
            into += (into.empty() ? "" : ", ") + Lines(line, last);
            line = last + 1;
        }
        // A comma means several runs and " to " a run of several lines; only a lone line takes
        // "lies".
        const bool several =
            outside.find(',') != std::string::npos || outside.find(" to ") != std::string::npos;
        faults.push_back(outside + (several ? " lie" : " lies") +
                         " outside the main camera's view at the level's start on a " +
                         screen.name + " screen (" + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height) + "); " +
                         (inside.empty() ? "no line fits" : inside + " fit") +
                         ", and every cell must show, as the camera does not follow the car");
    }
    return faults;
}

}  // namespace checker
