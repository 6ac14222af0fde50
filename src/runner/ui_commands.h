#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace headless {
class HeadlessBackend;
}

namespace runner {

enum class UiCommand {
    NotOne,      // the words are no interface command
    Done,        // run (a name that matches nothing is reported and the run goes on)
    Unreadable,  // an interface command with wrong arguments
};

// The runner's interface commands:
//   click NAME                  taps the centre of the active object NAME on the
//                               topmost canvas that shows one
//   drag X1 Y1 X2 Y2 FRAMES     presses at the first point, moves evenly to the
//                               second over FRAMES frames, releases
//   ads ready|unready|finish|skip|fail
//                               sets the sample video's readiness, or ends the
//                               video showing with that result
// The screen point at the centre of the active object `name` on the topmost canvas that
// shows one, or nothing when no canvas shows it.
std::optional<platform::Vector2> ShownCentre(const std::string& name);

UiCommand RunUiCommand(headless::HeadlessBackend& backend, const std::vector<std::string>& words,
                       std::ostream& err);

}  // namespace runner
