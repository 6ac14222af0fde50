/*
 * Turns configured hint targets into click tasks and feeds them to a task list. Configure must
 * fill the targets before InitTaskList makes tasks of them, and the tasks must exist before a pose
 * reset puts them in the list. The tutorial keeps every task while the list drops the finished
 * ones, so progress is the difference between the two counts and a restart can reuse the same
 * tasks.
 */
#include "game/actors/level_tutorial.h"

#include <algorithm>
#include <string>

#include "game/world/board/grid_system.h"
#include "platform/core/component_settings.h"
#include "platform/core/log.h"

namespace qt {

namespace {

constexpr std::string_view kTargetsSetting = "m_TargetIndices";

// Reads one target; false when it is not an object of the four whole numbers.
bool ReadTarget(const platform::Json& entry, LevelTutorial::TaskTarget& target) {
    if (!entry.is_object()) {
        return false;
    }
    const auto read = [&entry](const char* key, std::int32_t& into) {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_number_integer()) {
            return false;
        }
        into = found->get<std::int32_t>();
        return true;
    };
    // Fields read before a failing key stay written, so the caller must discard the target on
    // false.
    return read("gridX", target.gridX) && read("gridY", target.gridY) &&
           read("conditionGridX", target.conditionGridX) &&
           read("conditionGridY", target.conditionGridY);
}

// The grid index of the cell (column, beginLine + row).
int CellIndex(int column, int row, int beginLine) {
    return GridCells::GetIndex(
        {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(beginLine + row) + 0.5f});
}

}  // namespace

void LevelTutorial::Configure(const platform::ComponentSettings& settings) {
    Actor::Configure(settings);
    const platform::Json& values = settings.json();
    const auto found =
        values.is_object() ? values.find(std::string(kTargetsSetting)) : values.end();
    if (found == values.end()) {
        return;
    }
    const platform::Json& targets = *found;
    const std::string place = settings.source() + ": LevelTutorial." + std::string(kTargetsSetting);
    if (!targets.is_array()) {
        platform::Log::Warning(place + ": expected a list of targets; the tutorial has none");
        return;
    }
    // Cleared only once a list is found, so a missing or malformed setting leaves earlier targets
    // in place.
    m_TargetIndices.clear();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TaskTarget target;
        if (ReadTarget(targets[i], target)) {
            m_TargetIndices.push_back(target);
        } else {
            platform::Log::Warning(place + "[" + std::to_string(i) +
                                   "]: expected {\"gridX\", \"gridY\", \"conditionGridX\", "
                                   "\"conditionGridY\"} as whole numbers; left out");
        }
    }
}

void LevelTutorial::InitTaskList(int beginLine) {
    for (const TaskTarget& target : m_TargetIndices) {
        auto task = std::make_unique<ClickGridTaskNode>();
        task->m_TargetIndex = CellIndex(target.gridX, target.gridY, beginLine);
        task->m_ConditionIndex = CellIndex(target.conditionGridX, target.conditionGridY, beginLine);
        // Tasks are added to those already there, so a second call would queue every target twice.
        m_ClickTaskNodes.push_back(std::move(task));
    }
}

void LevelTutorial::OnInit() {
    m_RootNode.AddChild(m_TaskListNode);
}

void LevelTutorial::OnUpdatePose() {
    // Emptied first, or tasks left from an unfinished run would be listed twice.
    m_TaskListNode.RemoveChilds();
    for (const std::unique_ptr<ClickGridTaskNode>& task : m_ClickTaskNodes) {
        m_TaskListNode.AddChild(*task);
    }
}

int LevelTutorial::CurrentTaskIndex() const {
    // Finished tasks leave the front of the list, so the head is the task due.
    const std::size_t left = m_TaskListNode.ChildCount();
    // With 3 tasks and 2 left this gives 1. The cap keeps the unsigned subtraction from wrapping.
    return static_cast<int>(m_ClickTaskNodes.size() - std::min(left, m_ClickTaskNodes.size()));
}

}  // namespace qt
