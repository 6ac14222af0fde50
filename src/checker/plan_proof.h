#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker/attempt.h"
#include "checker/level_checker.h"

namespace checker {

// Looks for each tap's window in turn, at the search's frame time (the earlier taps
// already at the middle of theirs): the delays after its moment from which on, and up to
// which, the plan still gives `stars` stars; windows are looked for up to 1 s past the
// tap found. Moves each tap to the middle of its window. False when the plan does not
// play through as it was found.
bool CentreInWindows(Attempt& attempt, std::vector<PlanTap>& plan, int stars);

// Plays the plan through the script runner in a fresh game at every frame time of
// kProofFrameTimes, as it is and with each tap one frame early and one frame late (after
// a restart). Nothing when every run ends the level with `stars` stars; else what failed.
std::optional<std::string> ProveThroughRunner(const std::filesystem::path& file,
                                              const CheckOptions& options,
                                              const std::vector<PlanTap>& plan, int stars,
                                              float timeLimitSeconds);
// The same at the search's frame time alone, the plan as it is.
std::optional<std::string> ProveOnce(const std::filesystem::path& file, const CheckOptions& options,
                                     const std::vector<PlanTap>& plan, int stars,
                                     float timeLimitSeconds);

// Whether one of the plans gives `stars` stars with all its taps, in the same order but
// the tile ahead of the start last, made one after another from the level's start before
// any car moves: then the traffic does not matter in the level.
bool HasStaticPlan(Attempt& attempt, const std::vector<Outcome>& plans, int stars);

}  // namespace checker
