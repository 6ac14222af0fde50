/*
 * Checks level files by playing them and reports for each whether a plan of taps takes the car
 * through. CheckLevels hands each file of a folder to CheckLevel, which catches the log while
 * CheckLevelQuietly reads the file, searches for plans in one game restarted for each attempt, and
 * replays them, best first, in a new game each. Reasons against a level go into the report's
 * faults, hints on a poor puzzle into its warnings. One game must be gone before the next is made,
 * as a backend installs itself globally.
 */
#include "checker/level_checker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "checker/attempt.h"
#include "game/game_setup.h"
#include "game/world/level_file.h"
#include "platform/core/log.h"

namespace checker {

namespace {

// Must equal HeadlessOptions::fixedDeltaTime, which CheckGame leaves at its default of 1/30 s: the
// report's seconds are frame counts multiplied by this.
constexpr float kFrameSeconds = 1.0f / 30.0f;
// 2026-12-22 00:00:00: a fixed clock, so that every check runs the same.
constexpr std::int64_t kClock = 63'900'000'000;

// The road after the level: every level is left in its middle column into the next
// level's start, so the check plays the level as the first of two, the second only a
// straight road with its start marker.
constexpr const char* kLeadOut = R"({"lines": ["P . S0 . P", "P . S0 . P"]})";

// A folder of its own below the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false for a folder that already exists, and another number is
        // then drawn; other failures throw and so end the loop.
        for (;;) {
            path_ = base / ("quarterturn-check-" + std::to_string(seed()));
            if (std::filesystem::create_directory(path_)) {
                break;
            }
        }
    }
    ~ScratchFolder() {
        // This overload reports a failure through `ignored` instead of throwing filesystem_error,
        // which must not leave a destructor. A folder that cannot be removed stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary);
    stream << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string Cell(int column, int line) {
    return "(" + std::to_string(column) + ", " + std::to_string(line) + ")";
}

// Two decimals below one second and one from there on: 7 frames print as "0.23 s", 75 frames as
// "2.5 s".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 1.0f ? "%.2f s" : "%.1f s",
                  static_cast<double>(seconds));
    return text;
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

// The game over a scratch data folder with the level as its first level, entered from
// the level select screen as a player does.
struct CheckGame {
    // The level files are written before InstallGame is given their folder, and the backend exists
    // by then. The data folder is new and empty, so no progress from an earlier game is found and
    // each CheckGame starts afresh.
    CheckGame(const std::filesystem::path& levelFile, const CheckOptions& options) {
        WriteText(levels.path() / "level01.json", ReadText(levelFile));
        WriteText(levels.path() / "level02.json", kLeadOut);
        headless::HeadlessOptions headlessOptions;
        headlessOptions.dataDir = data.path();
        headlessOptions.clockStart = kClock;
        headlessOptions.assetRoots = options.assetRoots;
        backend = std::make_unique<headless::HeadlessBackend>(headlessOptions);
        qt::InstallGame(levels.path());
    }
    // Members are destroyed from last to first: the backend shuts down while both folders still
    // exist, then they are removed.
    ScratchFolder levels;
    ScratchFolder data;
    std::unique_ptr<headless::HeadlessBackend> backend;
};

// The script a fresh game plays to reach the level's start before the plan.
constexpr const char* kEnterScript = "frames 30\nenter 1\nframes 60\n";

bool RunCommands(headless::HeadlessBackend& backend, const std::string& script,
                 std::string* output = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int code = runner::RunScript(backend, in, out, err, runner::ScriptHooks{nullptr, false});
    if (output != nullptr) {
        *output = out.str();
    }
    return code == 0;
}

struct SearchResult {
    // The best finished attempt so far, and each one that was the best before it.
    std::optional<Outcome> best;
    // Oldest first, each one beaten by the next, which is why the candidates are taken from the
    // back.
    std::vector<Outcome> formerBest;
    // Every star any finished attempt collected, by grid index.
    std::set<int> starsEverCollected;
    int attempts = 0;
};

// A finished attempt, ready to be replayed once the searching game is gone.
struct Candidate {
    Outcome outcome;
    std::vector<PlanTap> plan;
    std::vector<std::pair<int, int>> unusedTiles;
};

// Plays the plan through the script runner in a game of its own, from the game's start.
bool ReplayFinishes(const std::filesystem::path& file, const CheckOptions& options,
                    const std::vector<PlanTap>& plan, int frames, int stars) {
    // The plan's lines are the level's own, and the level is the first of this game, so 0 is
    // passed as beginLine. After the last tap the game runs for the attempt's whole length plus 60
    // frames, which covers what was left of it. FinishedWith reads the global game and has to run
    // before `replay` goes out of scope.
    CheckGame replay(file, options);
    return replay.backend->Start() &&
           RunCommands(*replay.backend, kEnterScript + PlanScript(plan, 0) + "frames " +
                                            std::to_string(frames + 60) + "\n") &&
           Attempt::FinishedWith(stars);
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
// recording the other options there as attempts still to play.
SearchResult Search(Attempt& attempt, int starCount, const CheckOptions& options) {
    SearchResult result;
    std::optional<int> provenAt;
    std::vector<std::vector<int>> pending{{}};
    std::map<std::string, std::size_t> fewestTapsAt;
    // Ends when nothing is left to try, at maxAttempts, or attemptsAfterProof attempts after the
    // first outcome with all stars: if that was attempt 40 and 100 are allowed after it, attempt
    // 140 is the last.
    while (!pending.empty() && result.attempts < options.maxAttempts &&
           (!provenAt || result.attempts < *provenAt + options.attemptsAfterProof)) {
        std::vector<int> choices = std::move(pending.back());
        pending.pop_back();
        std::optional<std::size_t> bound;
        // The bound applies only against a best plan with all stars; until then more taps may be
        // the price of another star.
        if (result.best && result.best->stars == starCount) {
            bound = result.best->taps.size();
        }
        // Once some plan finishes, only plans with every star are worth playing out.
        Outcome outcome = attempt.Play(choices, bound, result.best.has_value(), fewestTapsAt);
        ++result.attempts;
        // Unfinished attempts are branched too, hence before the check of `finished`. Only
        // decisions past the given choices are expanded; the earlier ones were expanded by the
        // attempts that led here. Three new decisions of two options each queue {0, 0, 1}, {0, 1}
        // and {1}, and as lists are taken from the back, {1}, the change at the earliest decision,
        // is played next.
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
        if (!result.best || Better(outcome, *result.best)) {
            if (result.best) {
                result.formerBest.push_back(std::move(*result.best));
            }
            result.best = std::move(outcome);
            if (!provenAt && result.best->stars == starCount) {
                provenAt = result.attempts;
            }
        }
    }
    return result;
}

}  // namespace

std::string DescribeMoment(const PlanTap& tap) {
    const std::string where = tap.moment == runner::CarMoment::Stands
                                  ? "the car stands at " + Cell(tap.carColumn, tap.carLine)
                                  : "the car drives onto " + Cell(tap.carColumn, tap.carLine);
    if (tap.delayFrames == 0) {
        return "when " + where;
    }
    return Seconds(static_cast<float>(tap.delayFrames) * kFrameSeconds) + " after " + where;
}

// Writes each tap as a wait for the car, a pause and the tap itself, from the values
// Attempt::ToPlan worked out. With beginLine 0, a car driving onto (1, 4), a delay of 7 and a tile
// at (2, 5) become "wait-car on 1 4", "frames 7" and "tap-cell 2 5"; a delay of 0 leaves the
// frames line out.
std::string PlanScript(const std::vector<PlanTap>& plan, int beginLine) {
    std::string script;
    for (const PlanTap& tap : plan) {
        script += std::string("wait-car ") +
                  (tap.moment == runner::CarMoment::Stands ? "stands " : "on ") +
                  std::to_string(tap.carColumn) + " " + std::to_string(tap.carLine + beginLine) +
                  "\n";
        if (tap.delayFrames > 0) {
            script += "frames " + std::to_string(tap.delayFrames) + "\n";
        }
        script += "tap-cell " + std::to_string(tap.column) + " " +
                  std::to_string(tap.line + beginLine) + "\n";
    }
    return script;
}

namespace {

// Fills the report step by step and returns early, with a fault, where the next step would have
// nothing to work on. A star count other than three is a fault too, but the check goes on.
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

    // The search plays the level over and over in one game; what it found is replayed
    // afterwards, one game at a time.
    std::vector<Candidate> candidates;
    {
        // The block ends this game before the first replay makes its own: HeadlessBackend installs
        // its clock and settings store globally, and its destructor clears the current clock
        // whoever set it.
        CheckGame game(file, options);
        if (!game.backend->Start() || !RunCommands(*game.backend, kEnterScript)) {
            report.faults.push_back(report.name + ": the game could not enter the level");
            return;
        }
        Attempt attempt(*game.backend, *level);
        if (!attempt.Ready()) {
            report.faults.push_back(report.name + ": the level did not become the one in play");
            return;
        }
        SearchResult found = Search(attempt, report.starCount, options);
        report.attempts = found.attempts;
        for (const qt::LevelFile::Star& star : level->stars) {
            if (found.starsEverCollected.count(attempt.GridIndex(star.column, star.line)) == 0) {
                report.faults.push_back(report.name + ": the star at " +
                                        Cell(star.column, star.line) + " was collected by no plan");
            }
        }
        // Appended as the last and best, so the backward loop lists the candidates best first.
        // ToPlan and UnusedTiles read the outcome and must come before it is moved.
        if (found.best) {
            found.formerBest.push_back(std::move(*found.best));
        }
        for (auto it = found.formerBest.rbegin(); it != found.formerBest.rend(); ++it) {
            Candidate candidate;
            candidate.plan = attempt.ToPlan(*it);
            candidate.unusedTiles = attempt.UnusedTiles(*it);
            candidate.outcome = std::move(*it);
            candidates.push_back(std::move(candidate));
        }
    }
    if (candidates.empty()) {
        report.faults.push_back(report.name + ": no plan of taps takes the car over the last line");
        return;
    }
    // Only a plan that also finishes in a fresh game, played by the script runner, counts.
    const Candidate* proven = nullptr;
    int unreplayable = 0;
    // The first candidate to succeed is the best one that replays; those that failed before it
    // lead to a warning, not a fault.
    for (const Candidate& candidate : candidates) {
        if (ReplayFinishes(file, options, candidate.plan, candidate.outcome.frames,
                           candidate.outcome.stars)) {
            proven = &candidate;
            break;
        }
        ++unreplayable;
    }
    if (unreplayable > 0) {
        report.warnings.push_back(report.name + ": " + std::to_string(unreplayable) +
                                  " plans finished after a restart but not in a fresh game");
    }
    if (proven == nullptr) {
        report.faults.push_back(report.name + ": no plan found finished the level when replayed");
        return;
    }
    const Outcome& best = proven->outcome;
    report.bestStars = best.stars;
    report.carSeconds = static_cast<float>(best.frames) * kFrameSeconds;
    report.plan = proven->plan;
    if (best.stars < report.starCount) {
        report.faults.push_back(report.name + ": the best plan found collects " +
                                std::to_string(best.stars) + " of " +
                                std::to_string(report.starCount) + " stars");
    }

    // What makes the puzzle poor.
    if (report.plan.size() == 1) {
        report.warnings.push_back(report.name + ": the plan is a single tap");
    }
    if (!best.waitedAfterStart) {
        report.warnings.push_back(report.name +
                                  ": the car never has to wait: every tap can be made before "
                                  "it leaves the start");
    }
    for (const auto& [column, line] : proven->unusedTiles) {
        report.warnings.push_back(report.name + ": the tile at " + Cell(column, line) +
                                  " is never turned nor driven on (mark it a decoy if meant)");
    }
    return;
}

}  // namespace

LevelReport CheckLevel(const std::filesystem::path& file, const CheckOptions& options) {
    LevelReport report;
    report.name = file.filename().string();
    // The game's own log lines stay out of the report; its errors are faults.
    std::vector<std::string> errors;
    // Lines of other levels than error are dropped while the level is checked. The sink refers to
    // the local `errors`, so the previous one must be back before this function returns.
    platform::Log::Sink previous =
        platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    CheckLevelQuietly(file, options, report);
    platform::Log::SetSink(std::move(previous));
    for (const std::string& error : errors) {
        report.faults.push_back(error);
    }
    return report;
}

void PrintReport(const LevelReport& report, std::ostream& out) {
    if (report.Proven()) {
        out << report.name << ": proven, " << report.bestStars << " of " << report.starCount
            << " stars with " << report.plan.size() << " taps; the car takes "
            << Seconds(report.carSeconds) << " (" << report.attempts << " attempts played)\n";
    } else {
        out << report.name << ": NOT proven (" << report.attempts << " attempts played)\n";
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
    // With `error` passed in, a folder that cannot be opened gives no entries instead of throwing,
    // and the check below reports it like an empty one. rfind with position 0 can match only at
    // the start of the name, so it tests the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("level", 0) == 0 &&
            entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error || files.empty()) {
        out << dir.string() << ": no level files (level01.json ..) to check\n";
        return 1;
    }
    // Directory order is unspecified. The sort goes by text, so level10.json comes before
    // level2.json, and numbers need leading zeros to run in order.
    std::sort(files.begin(), files.end());
    const auto start = std::chrono::steady_clock::now();
    int proven = 0;
    for (const std::filesystem::path& file : files) {
        const LevelReport report = CheckLevel(file, options);
        PrintReport(report, out);
        proven += report.Proven() ? 1 : 0;
        // Flushed per level, so that a report can be read while the next level is still being
        // played.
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
