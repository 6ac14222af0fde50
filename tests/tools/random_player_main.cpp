// qt_random_player: plays many random games and reports what broke.
//
//   qt_random_player [--seed N] [--games N] [--first N] [--seconds S] [--levels DIR]
//                    [--frame-times 0.0166667,0.0333333,0.1] [--plant tap|overlap|float]
//
// Exit code 0 when nothing was found, 1 with findings, 2 for bad options.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "runner/random_player.h"

namespace {

// Hands back the exit code for bad options, so that main can print the usage and leave in one
// statement.
int Usage() {
    std::cerr << "usage: qt_random_player [--seed N] [--games N] [--first N] [--seconds S]\n"
                 "                        [--levels DIR] [--frame-times T1,T2,...]\n"
                 "                        [--plant tap|overlap|float]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef QT_GENERATED_ASSETS_DIR
    // The last argument, 0, lets a value already in the environment win over the one built in.
    setenv("QT_GENERATED_ASSETS_DIR", QT_GENERATED_ASSETS_DIR, 0);
#endif
    random_player::Options options;
    options.games = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so a last argument standing alone is refused before its name
        // is even looked at.
        if (i + 1 >= argc) {
            return Usage();
        }
        const std::string value = argv[++i];
        // The number parsers point this at the first character they did not use. It stays null for
        // options whose value is not a single number, which skips the check at the end of the
        // loop.
        char* end = nullptr;
        if (option == "--seed") {
            options.seed = std::strtoull(value.c_str(), &end, 10);
        } else if (option == "--games") {
            options.games = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (option == "--first") {
            options.firstGame = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (option == "--seconds") {
            options.secondsPerGame = std::strtof(value.c_str(), &end);
        } else if (option == "--levels") {
            options.levelsDir = value;
            end = nullptr;
        } else if (option == "--frame-times") {
            // The given list replaces the default times instead of adding to them: "0.1,0.2"
            // leaves exactly two entries.
            options.frameTimes.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                options.frameTimes.push_back(std::strtof(item.c_str(), nullptr));
            }
            end = nullptr;
        } else if (option == "--plant") {
            options.fault = value == "tap" ? random_player::PlantedFault::TapLandsOnTheTileBeyond
                            : value == "overlap" ? random_player::PlantedFault::CarsOverlap
                            : value == "float"   ? random_player::PlantedFault::CarFloatsOverLift
                                                 : random_player::PlantedFault::None;
            end = nullptr;
        } else {
            return Usage();
        }
        // Refuses a number with something left behind it: for "--games 12x" the parser stops at
        // the x, which is not the end of the string.
        if (end != nullptr && *end != '\0') {
            return Usage();
        }
    }
    // An empty value for --frame-times splits into no items and is caught here, after the loop.
    // Zero games is allowed, a negative count is not.
    if (options.frameTimes.empty() || options.games < 0) {
        return Usage();
    }
    // Progress goes to standard error, so standard output carries just the findings and the
    // summary line.
    options.progress = [](const std::string& line) { std::cerr << line << "\n"; };
    const random_player::Report report = random_player::Play(options);
    for (const random_player::Finding& finding : report.findings) {
        std::cout << random_player::Describe(finding) << "\n";
    }
    std::cout << "seed " << options.seed << ": " << report.games << " games, " << report.frames
              << " frames, " << report.taps << " taps (" << report.tapsChecked
              << " on a tile that could turn), " << report.carPairsChecked << " car pairs and "
              << report.liftStandsChecked << " cars on lowered lifts checked, "
              << report.levelsEnded << " levels ended, " << report.findings.size() << " findings\n";
    // Findings turn into exit code 1, apart from the 2 of a wrong command line, so a calling
    // script can tell them apart.
    return report.findings.empty() ? 0 : 1;
}
