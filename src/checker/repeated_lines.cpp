/*
 * Finds stretches of road that a level shares with earlier levels by trying each pair of starting
 * lines and extending the match while SameLine holds. The longest match per earlier level becomes
 * at most one message, in the order the levels were passed in. Lines match by how their tiles lie,
 * so differing turn counts can still be equal.
 */
#include "checker/repeated_lines.h"

#include <cstddef>

namespace checker {

namespace {

constexpr int kShortestRun = 3;

bool SameLine(const std::array<qt::LevelFile::Tile, qt::LevelFile::kWidth>& a,
              const std::array<qt::LevelFile::Tile, qt::LevelFile::kWidth>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A straight turned twice lies as it was; a plain tile's turn shows nothing.
        const auto type = a[i].type;
        // Turns 1 and 3 are equal for a straight (both leave 1 modulo 2) but differ for a curve.
        // Period 1 leaves 0 for every count, so the type alone decides.
        const int period = type == qt::LevelFile::TileType::Straight ? 2
                           : type == qt::LevelFile::TileType::Curve  ? 4
                                                                     : 1;
        if (type != b[i].type || a[i].turns % period != b[i].turns % period) {
            return false;
        }
    }
    return true;
}

std::string Lines(int first, int count) {
    return "lines " + std::to_string(first) + " to " + std::to_string(first + count - 1);
}

}  // namespace

std::vector<std::string> RepeatedLines(
    const qt::LevelFile& level, const std::vector<std::pair<std::string, qt::LevelFile>>& earlier) {
    std::vector<std::string> found;
    const int lines = static_cast<int>(level.lines.size());
    for (const auto& [name, other] : earlier) {
        const int otherLines = static_cast<int>(other.lines.size());
        int bestLength = 0;
        int bestHere = 0;
        int bestThere = 0;
        for (int here = 0; here < lines; ++here) {
            for (int there = 0; there < otherLines; ++there) {
                int length = 0;
                // The bounds are tested first, so neither level is indexed past its last line.
                while (here + length < lines && there + length < otherLines &&
                       SameLine(level.lines[static_cast<std::size_t>(here + length)],
                                other.lines[static_cast<std::size_t>(there + length)])) {
                    ++length;
                }
                // Strictly greater keeps the earliest of equally long runs.
                if (length > bestLength) {
                    bestLength = length;
                    bestHere = here;
                    bestThere = there;
                }
            }
        }
        if (bestLength >= kShortestRun) {
            found.push_back(Lines(bestHere, bestLength) + " repeat " +
                            Lines(bestThere, bestLength) + " of " + name);
        }
    }
    return found;
}

}  // namespace checker
