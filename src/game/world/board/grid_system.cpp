/*
 * Converts between world positions, cell indices and neighbouring cells. Positions pass through
 * one truncation, and both neighbour look-ups end in the same step function, so they agree on
 * where the grid stops. The work is done in 64 bits and clamped to int at the end, so far-off
 * positions cannot overflow.
 */
#include "game/world/board/grid_system.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/world/board/edges.h"

namespace qt {
namespace {

// (int)value with the fraction dropped toward zero. Out-of-range values saturate and NaN
// gives 0, where a plain cast would be undefined.
std::int64_t Truncate(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // A float holds 2^31 exactly but not 2^31 - 1, so the upper test must be >= to keep the cast
    // below in range.
    constexpr float kLimit = 2147483648.0f;  // 2^31
    if (value >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The cell (column, line) one step beyond `edge`, as an index, or -1 off the grid.
int StepAcross(std::int64_t column, std::int64_t line, int edge) {
    const platform::Vector3 step = Edges::Direction(edge);  // zero for no side
    column += static_cast<std::int64_t>(step.x);
    line += static_cast<std::int64_t>(step.z);
    // The column is tested before the index is built, otherwise a step right from 199 would give
    // 200, the first cell of the next line. Lines have no upper bound here.
    if (column < 0 || column >= GridCells::MaxLineWidth || line < 0) {
        return -1;
    }
    return ClampToInt(column + line * GridCells::MaxLineWidth);
}

}  // namespace

int GridCells::GetNextGridIndex(int index, int edge) {
    if (index < 0) {
        return -1;
    }
    return StepAcross(index % MaxLineWidth, index / MaxLineWidth, edge);
}

int GridCells::GetNextGridIndex(platform::Vector3 worldPosition, int edge) {
    return StepAcross(Truncate(worldPosition.x), Truncate(worldPosition.z), edge);
}

int GridCells::GetIndex(platform::Vector3 worldPosition) {
    // Position (3.7, 0, 2.2) gives 3 + 2 * 100 = 203. Dropping fractions toward zero also puts x =
    // -0.5 in column 0.
    return ClampToInt(Truncate(worldPosition.x) + Truncate(worldPosition.z) * MaxLineWidth);
}

platform::Vector3 GridCells::GetWorldPosition(int index) {
    const int line = index / MaxLineWidth;
    // What remains after taking out the whole lines is the column: 203 - 200 = 3, giving (3, 0,
    // 2).
    return {static_cast<float>(index - MaxLineWidth * line), 0.0f, static_cast<float>(line)};
}

platform::Vector3 GridCells::GetGridCentre(platform::Vector3 worldPosition) {
    return {static_cast<float>(Truncate(worldPosition.x)) + 0.5f, 0.0f,
            static_cast<float>(Truncate(worldPosition.z)) + 0.5f};
}

platform::Vector3 GridCells::GetGridCentre(int index) {
    return {static_cast<float>(index % MaxLineWidth) + 0.5f, 0.0f,
            static_cast<float>(index / MaxLineWidth) + 0.5f};
}

platform::Transform* GridCells::FindSpawnPoint(const platform::Transform& object) {
    const int count = object.childCount();
    for (int i = 0; i < count; ++i) {
        platform::Transform* child = object.GetChild(i);
        if (child != nullptr && child->gameObject().name().find("_sp") != std::string::npos) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace qt
