#include "checker/level_checker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "checker/attempt.h"
#include "checker/check_game.h"
#include "checker/plan_proof.h"
#include "checker/repeated_lines.h"
#include "checker/view_check.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_file.h"
#include "platform/core/log.h"

namespace checker {

namespace {

// A tap window narrower than this is a tap the player will miss more often than not.
constexpr float kNarrowWindowSeconds = 0.3f;
// How often the search is played again, leaving out the plans that did not hold.
constexpr int kSearchRounds = 3;

std::string Cell(int column, int line) {
    return "(" + std::to_string(column) + ", " + std::to_string(line) + ")";
}

// Seconds as a designer reads them: "0.2", "0.35", "1.5", "12".
std::string Number(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 1.0f ? "%.2f" : "%.1f",
                  static_cast<double>(seconds));
    std::string number = text;
    while (number.back() == '0') {
        number.pop_back();
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    return number;
}

std::string Seconds(float seconds) {
    return Number(seconds) + " s";
}

// "the plan of 2 taps (tap (2, 1) between 0 and 0.03 s after the car stands at (2, 0);
// tap (2, 3) ...)", each tap with the window the search found for it.
std::string DescribePlan(const std::vector<PlanTap>& plan) {
    std::string text =
        "the plan of " + std::to_string(plan.size()) + (plan.size() == 1 ? " tap (" : " taps (");
    for (std::size_t i = 0; i < plan.size(); ++i) {
        text += (i > 0 ? "; tap " : "tap ") + Cell(plan[i].column, plan[i].line) + " " +
                DescribeMoment(plan[i]);
    }
    return text + ")";
}

// Reads the level with the game's importer, keeping the errors it logs.
std::optional<qt::LevelFile> ReadLevel(const std::filesystem::path& file,
                                       std::vector<std::string>& faults) {
    // Takes the place of the sink CheckLevel has set, so import errors go straight to `faults` and
    // are not listed twice. It holds a reference to `faults` and is taken out again before
    // returning.
    platform::Log::Sink previous =
        platform::Log::SetSink([&faults](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) {
                faults.emplace_back(text);
            }
        });
    std::optional<qt::LevelFile> level = qt::ReadLevelFile(file, file.filename().string());
    platform::Log::SetSink(std::move(previous));
    if (!level && faults.empty()) {
        faults.push_back(file.filename().string() + ": could not be read");
    }
    return level;
}

struct SearchResult {
    // The best finished attempt so far, and each one that was the best before it.
    std::optional<Outcome> best;
    std::vector<Outcome> formerBest;
    // Every star any finished attempt collected, by grid index.
    std::set<int> starsEverCollected;
    // The tiles, in the order tapped, of every attempt that finished with every star,
    // with its number of taps.
    std::map<std::vector<int>, std::size_t> allStarOrders;
    // Every finished attempt with every star, for the look for a static plan.
    std::vector<Outcome> allStarOutcomes;
    int attempts = 0;
    // Every choice was played out (or cut by the bound), not given up for the attempt cap.
    bool exhausted = false;
};

// The tiles of the attempt's taps, in the order tapped.
std::vector<int> TileOrder(const Outcome& outcome) {
    std::vector<int> order;
    for (const Outcome::Tap& tap : outcome.taps) {
        order.push_back(tap.grid);
    }
    return order;
}

// Compares stars, then taps, then frames, with the stars negated so that more of them sorts first:
// 3 stars with 7 taps beat 2 stars with 4, as -3 < -2. A full tie is not better, so the earlier
// outcome stays.
bool Better(const Outcome& a, const Outcome& b) {
    return std::tuple(-a.stars, a.taps.size(), a.frames) <
           std::tuple(-b.stars, b.taps.size(), b.frames);
}

// Depth first over the choices at the decision points of an attempt: each attempt
// follows a list of choices and takes the first option at every later decision,
// recording the other options there as attempts still to play. Once a plan has every
// star, attempts that need more taps stop: when no choice is left to play, no plan of
// fewer taps was missed.
SearchResult Search(Attempt& attempt, int starCount, const CheckOptions& options,
                    const std::set<std::vector<int>>& refused) {
    SearchResult result;
    std::vector<std::vector<int>> pending{{}};
    std::map<std::string, std::size_t> fewestTapsAt;
    while (!pending.empty() && result.attempts < options.maxAttempts) {
        std::vector<int> choices = std::move(pending.back());
        pending.pop_back();
        std::optional<std::size_t> bound;
        if (result.best && result.best->stars == starCount) {
            bound = result.best->taps.size();
        }
        // Once some plan finishes, only plans with every star are worth playing out.
        Outcome outcome = attempt.Play(choices, bound, result.best.has_value(), fewestTapsAt);
        ++result.attempts;
        for (std::size_t i = outcome.decisions.size(); i-- > choices.size();) {
            for (int option = outcome.decisions[i].optionCount - 1; option >= 1; --option) {
                std::vector<int> next(i + 1, 0);
                for (std::size_t j = 0; j < i; ++j) {
                    next[j] = outcome.decisions[j].chosen;
                }
                next[i] = option;
                pending.push_back(std::move(next));
            }
        }
        if (!outcome.finished) {
            continue;
        }
        result.starsEverCollected.insert(outcome.starsCollected.begin(),
                                         outcome.starsCollected.end());
        if (outcome.stars == starCount) {
            std::vector<int> order = TileOrder(outcome);
            if (refused.count(order) > 0) {
                // Played before and not held at every frame time: neither the plan to
                // print nor a bound on the others.
                continue;
            }
            result.allStarOrders.emplace(std::move(order), outcome.taps.size());
            result.allStarOutcomes.push_back(outcome);
        }
        if (!result.best || Better(outcome, *result.best)) {
            if (result.best) {
                result.formerBest.push_back(std::move(*result.best));
            }
            result.best = std::move(outcome);
        }
    }
    result.exhausted = pending.empty();
    return result;
}

// Whether a tile of the attempt was tapped again after the player's car had been on it.
bool TurnedAgainAfterTheCar(const Outcome& outcome) {
    for (std::size_t i = 0; i < outcome.taps.size(); ++i) {
        for (std::size_t j = i + 1; j < outcome.taps.size(); ++j) {
            if (outcome.taps[j].grid != outcome.taps[i].grid) {
                continue;
            }
            for (int frame = outcome.taps[i].frame; frame < outcome.taps[j].frame; ++frame) {
                if (outcome.carHistory[static_cast<std::size_t>(frame)].first ==
                    outcome.taps[i].grid) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<std::string> Mechanisms(const qt::LevelFile& level, const Outcome& outcome) {
    std::vector<std::string> used{"turning"};
    if (!level.cars.empty()) {
        used.emplace_back("other cars");
    }
    if (!level.stations.empty()) {
        used.emplace_back("stations");
    }
    if (std::any_of(level.stars.begin(), level.stars.end(),
                    [](const auto& star) { return star.column != qt::LevelFile::kJoinColumn; })) {
        used.emplace_back("stars off the middle column");
    }
    if (!level.boards.empty()) {
        used.emplace_back("falling boards");
    }
    if (!level.lifts.empty()) {
        used.emplace_back("lifts and switches");
    }
    // Turned once more on a loop, for the car's second time over it.
    if (TurnedAgainAfterTheCar(outcome)) {
        used.emplace_back("a tile turned twice");
    }
    if (level.gate) {
        used.emplace_back("gate");
    }
    if (!level.tutorial.empty()) {
        used.emplace_back("tutorial");
    }
    return used;
}

// A finished attempt, ready to be centred in its windows and proven.
struct Candidate {
    Outcome outcome;
    std::vector<PlanTap> plan;
    std::vector<std::pair<int, int>> unusedTiles;
};

void CheckLevelQuietly(const std::filesystem::path& file, const CheckOptions& options,
                       LevelReport& report) {
    const std::optional<qt::LevelFile> level = ReadLevel(file, report.faults);
    if (!level) {
        return;
    }
    report.starCount = static_cast<int>(level->stars.size());
    if (report.starCount != 3) {
        report.faults.push_back(report.name + ": holds " + std::to_string(report.starCount) +
                                " stars, and the level-complete panel shows three");
    }

    // The game plays one level at a time: the search and the look for windows play it
    // over and over in one game, then that game goes and the proofs start their own.
    auto game = std::make_unique<CheckGame>(file, options, kSearchFrameSeconds);
    if (!EnterLevel(*game->backend)) {
        report.faults.push_back(report.name + ": the game could not enter the level");
        return;
    }
    auto attempt = std::make_unique<Attempt>(*game->backend, *level);
    if (!attempt->Ready()) {
        report.faults.push_back(report.name + ": the level did not become the one in play");
        return;
    }
    report.timeLimitSeconds = static_cast<float>(attempt->FrameLimit()) * kSearchFrameSeconds;
    const std::vector<std::string> outOfView =
        CellsOutOfView(static_cast<int>(level->lines.size()), attempt->BeginLine());
    for (const std::string& fault : outOfView) {
        report.faults.push_back(report.name + ": " + fault);
    }
    if (!outOfView.empty()) {
        return;
    }
    const int beginLine = attempt->BeginLine();

    // A plan that does not hold is left out of a search played again, which then prints
    // the next plan that holds, if any: "found", since the plans left out had fewer taps.
    std::set<std::vector<int>> refused;
    std::set<int> starsEverCollected;
    SearchResult found;
    std::optional<Candidate> proven;
    std::vector<PlanTap> provenPlan;
    std::string whyNot;
    bool anyCandidate = false;
    bool isStatic = false;
    // The plans with every star that did not hold, for the designer.
    std::vector<std::string> notHeld;
    // The proofs take the search's game away: a game of its own again for what follows.
    auto searchGame = [&] {
        if (attempt == nullptr) {
            game = std::make_unique<CheckGame>(file, options, kSearchFrameSeconds);
            if (EnterLevel(*game->backend)) {
                attempt = std::make_unique<Attempt>(*game->backend, *level);
            }
        }
        return attempt != nullptr;
    };
    for (int round = 0; round < kSearchRounds && !proven && searchGame(); ++round) {
        found = Search(*attempt, report.starCount, options, refused);
        report.attempts += found.attempts;
        starsEverCollected.insert(found.starsEverCollected.begin(), found.starsEverCollected.end());
        if (found.best) {
            found.formerBest.push_back(std::move(*found.best));
        }
        std::vector<Candidate> candidates;
        for (auto it = found.formerBest.rbegin(); it != found.formerBest.rend(); ++it) {
            Candidate candidate;
            candidate.plan = attempt->ToPlan(*it);
            candidate.unusedTiles = attempt->UnusedTiles(*it);
            candidate.outcome = std::move(*it);
            candidates.push_back(std::move(candidate));
        }
        if (candidates.empty()) {
            break;
        }
        anyCandidate = true;
        isStatic = candidates.front().outcome.stars == report.starCount &&
                   HasStaticPlan(*attempt, found.allStarOutcomes, report.starCount);

        // Only a plan that holds when every tap comes a frame early or late, at every
        // frame time, played by the script runner in a fresh game, counts.
        bool refusedMore = false;
        for (Candidate& candidate : candidates) {
            if (!searchGame()) {
                break;
            }
            std::vector<PlanTap> plan = candidate.plan;
            const int stars = candidate.outcome.stars;
            std::optional<std::string> failure;
            float played = 0.0f;
            if (options.proveWindows && !CentreInWindows(*attempt, plan, stars)) {
                failure = "the plan found did not play through again after a restart (" +
                          attempt->Failure() + "): " + PlanScript(plan, 0);
            } else {
                played = attempt->PlaysThrough(plan, stars)
                             ? static_cast<float>(attempt->PlayedFrames()) * kSearchFrameSeconds
                             : static_cast<float>(candidate.outcome.frames) * kSearchFrameSeconds;
                attempt.reset();
                game.reset();
                failure =
                    options.proveWindows
                        ? ProveThroughRunner(file, options, plan, stars, report.timeLimitSeconds)
                        : ProveOnce(file, options, plan, stars, report.timeLimitSeconds);
            }
            if (!failure) {
                proven = std::move(candidate);
                provenPlan = std::move(plan);
                report.carSeconds = played;
                break;
            }
            whyNot = *failure;
            if (stars == report.starCount) {
                refusedMore = refused.insert(TileOrder(candidate.outcome)).second || refusedMore;
                notHeld.push_back(DescribePlan(plan) + " gives every star but does not hold (" +
                                  *failure + ")");
            }
        }
        if (!refusedMore) {
            break;
        }
    }
    attempt.reset();
    game.reset();
    for (const qt::LevelFile::Star& star : level->stars) {
        const int grid = (star.line + beginLine) * qt::GridCells::MaxLineWidth + star.column;
        if (starsEverCollected.count(grid) == 0) {
            report.faults.push_back(report.name + ": the star at " + Cell(star.column, star.line) +
                                    " was collected by no plan");
        }
    }
    if (!anyCandidate) {
        report.faults.push_back(report.name + ": no plan of taps takes the car over the last line");
        return;
    }
    if (!proven) {
        report.faults.push_back(report.name + ": no plan found holds: " + whyNot);
        return;
    }
    const Outcome& best = proven->outcome;
    report.bestStars = best.stars;
    report.plan = provenPlan;
    if (best.stars < report.starCount) {
        report.faults.push_back(report.name + ": the best plan found collects " +
                                std::to_string(best.stars) + " of " +
                                std::to_string(report.starCount) + " stars");
    }

    // The figures.
    LevelFigures& figures = report.figures;
    figures.fewestProven = found.exhausted && refused.empty() && best.stars == report.starCount;
    figures.tightestWindowSeconds = report.plan.empty() ? 0.0f : 1e9f;
    for (const PlanTap& tap : report.plan) {
        figures.tightestWindowSeconds =
            std::min(figures.tightestWindowSeconds, tap.latestSeconds - tap.earliestSeconds);
    }
    for (const auto& [order, taps] : found.allStarOrders) {
        figures.fewestPlans += taps == best.taps.size() ? 1 : 0;
    }
    figures.mechanisms = Mechanisms(*level, best);
    figures.isStatic = isStatic;

    // What makes the puzzle poor.
    if (options.proveWindows && !report.plan.empty() &&
        figures.tightestWindowSeconds < kNarrowWindowSeconds) {
        for (std::size_t i = 0; i < report.plan.size(); ++i) {
            const PlanTap& tap = report.plan[i];
            if (tap.latestSeconds - tap.earliestSeconds < kNarrowWindowSeconds) {
                report.warnings.push_back(report.name + ": tap " + std::to_string(i + 1) + " on " +
                                          Cell(tap.column, tap.line) + " has a window of " +
                                          Seconds(tap.latestSeconds - tap.earliestSeconds) +
                                          ", under " + Seconds(kNarrowWindowSeconds));
            }
        }
    }
    for (const std::string& plan : notHeld) {
        report.warnings.push_back(report.name + ": " + plan);
    }
    if (figures.isStatic) {
        report.warnings.push_back(report.name +
                                  ": static: every star can be made with all the taps made at "
                                  "the start, before any car moves");
    }
    if (report.plan.size() == 1) {
        report.warnings.push_back(report.name + ": the plan is a single tap");
    }
    for (const auto& [column, line] : proven->unusedTiles) {
        report.warnings.push_back(report.name + ": the tile at " + Cell(column, line) +
                                  " is never turned nor driven on (mark it a decoy if meant)");
    }
}

}  // namespace

std::string DescribeMoment(const PlanTap& tap) {
    const std::string where = tap.moment == runner::CarMoment::Stands
                                  ? "the car stands at " + Cell(tap.carColumn, tap.carLine)
                                  : "the car drives onto " + Cell(tap.carColumn, tap.carLine);
    if (tap.latestSeconds <= 0.0f) {
        return "when " + where;
    }
    if (tap.latestSeconds - tap.earliestSeconds < 1e-3f) {
        return Seconds(tap.delaySeconds) + " after " + where;
    }
    return "between " + Number(tap.earliestSeconds) + " and " + Seconds(tap.latestSeconds) +
           " after " + where;
}

std::string PlanScript(const std::vector<PlanTap>& plan, int beginLine, float frameSeconds,
                       int shifted, int shiftFrames) {
    std::string script;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanTap& tap = plan[i];
        script += std::string("wait-car ") +
                  (tap.moment == runner::CarMoment::Stands ? "stands " : "on ") +
                  std::to_string(tap.carColumn) + " " + std::to_string(tap.carLine + beginLine) +
                  "\n";
        int frames = static_cast<int>(std::lround(tap.delaySeconds / frameSeconds));
        frames = std::max(frames + (static_cast<int>(i) == shifted ? shiftFrames : 0), 0);
        if (frames > 0) {
            script += "frames " + std::to_string(frames) + "\n";
        }
        script += "tap-cell " + std::to_string(tap.column) + " " +
                  std::to_string(tap.line + beginLine) + "\n";
    }
    return script;
}

LevelReport CheckLevel(const std::filesystem::path& file, const CheckOptions& options) {
    LevelReport report;
    report.name = file.filename().string();
    // The game's own log lines stay out of the report; its errors are faults.
    std::vector<std::string> errors;
    platform::Log::Sink previous =
        platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    const auto start = std::chrono::steady_clock::now();
    CheckLevelQuietly(file, options, report);
    report.checkSeconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    platform::Log::SetSink(std::move(previous));
    for (const std::string& error : errors) {
        report.faults.push_back(error);
    }
    return report;
}

void PrintReport(const LevelReport& report, std::ostream& out) {
    if (report.Proven()) {
        const LevelFigures& figures = report.figures;
        out << report.name << ": proven, " << report.bestStars << " of " << report.starCount
            << " stars; " << (figures.fewestProven ? "fewest taps: " : "found: ")
            << report.plan.size() << "; the car takes " << Seconds(report.carSeconds) << " ("
            << report.attempts << " attempts played, checked in " << Seconds(report.checkSeconds)
            << ")\n";
        out << "  " << (figures.isStatic ? "static" : "not static") << "; tightest window "
            << Seconds(figures.tightestWindowSeconds) << "; " << figures.fewestPlans
            << (figures.fewestPlans == 1 ? " plan" : " plans") << " of " << report.plan.size()
            << " taps; uses ";
        for (std::size_t i = 0; i < figures.mechanisms.size(); ++i) {
            out << (i > 0 ? ", " : "") << figures.mechanisms[i];
        }
        out << "\n";
    } else {
        out << report.name << ": NOT proven (" << report.attempts << " attempts played, checked in "
            << Seconds(report.checkSeconds) << ")\n";
    }
    for (std::size_t i = 0; i < report.plan.size(); ++i) {
        const PlanTap& tap = report.plan[i];
        out << "  " << (i + 1) << ". tap " << Cell(tap.column, tap.line) << " "
            << DescribeMoment(tap) << "\n";
    }
    for (const std::string& fault : report.faults) {
        out << "  fault: " << fault << "\n";
    }
    for (const std::string& warning : report.warnings) {
        out << "  warning: " << warning << "\n";
    }
}

int CheckLevels(const std::filesystem::path& dir, const CheckOptions& options, std::ostream& out) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        // Whatever the entry is: a folder, a FIFO or a dangling link named like a level is
        // a level the game fails to read, so it is checked, and fails, like any other.
        if (name.rfind("level", 0) == 0 && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error || files.empty()) {
        out << dir.string() << ": no level files (level01.json ..) to check\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    const auto start = std::chrono::steady_clock::now();
    int proven = 0;
    std::vector<std::pair<std::string, qt::LevelFile>> earlier;
    for (const std::filesystem::path& file : files) {
        LevelReport report = CheckLevel(file, options);
        std::vector<std::string> ignored;
        std::optional<qt::LevelFile> level = ReadLevel(file, ignored);
        if (level) {
            for (const std::string& repeat : RepeatedLines(*level, earlier)) {
                report.warnings.push_back(report.name +
                                          ": repeats lines of an earlier level: " + repeat);
            }
            earlier.emplace_back(report.name, std::move(*level));
        }
        PrintReport(report, out);
        proven += report.Proven() ? 1 : 0;
        out << std::flush;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", took.count());
    out << files.size() << " levels, " << proven << " proven, "
        << (static_cast<int>(files.size()) - proven) << " not, in " << seconds << " s\n";
    return proven == static_cast<int>(files.size()) ? 0 : 1;
}

}  // namespace checker
