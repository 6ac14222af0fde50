#include "game/actors/props.h"

#include <memory>
#include <string>

#include "game/actors/block_press_node.h"
#include "game/actors/player_touch_block.h"
#include "game/actors/props_rotation_node.h"
#include "game/app/crash_info.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "platform/core/component_settings.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace qt {

void Props::Configure(const platform::ComponentSettings& settings) {
    if (!settings.Has("propsType")) {
        return;
    }
    const platform::Json& value = settings.json().at("propsType");
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "None") {
            propsType = PropsType::None;
        } else if (name == "Star") {
            propsType = PropsType::Star;
        } else {
            platform::Log::Warning(settings.source() + ": propsType \"" + name +
                                   "\" is neither \"None\" nor \"Star\"; kept Star");
        }
        return;
    }
    const int number = settings.Int("propsType", static_cast<int>(propsType));
    if (number == static_cast<int>(PropsType::None) ||
        number == static_cast<int>(PropsType::Star)) {
        propsType = static_cast<PropsType>(number);
    } else {
        platform::Log::Warning(settings.source() + ": propsType " + std::to_string(number) +
                               " is neither 0 (None) nor 1 (Star); kept Star");
    }
}

void Props::OnInit() {
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    parallel.AddChild(std::make_unique<PlayerTouchBlock>());
    parallel.AddChild(std::make_unique<BlockPressNode>());
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<PropsRotationNode>());
    selector.AddChild(std::make_unique<IdleNode>());
}

void Props::OnUpdatePose() {
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = false;
    GetBBValue<BBValue_Bool>(BBKey::JumpUp).value = false;
    const bool lowered = transform().position().y < -0.01f;
    GetBBValue<BBValue_Int>(BBKey::RoadState).value =
        static_cast<int>(lowered ? RoadState::ElevatorFall : RoadState::ElevatorRise);
    // One crash record for the pick-up's whole life, emptied on every reset.
    GetBBValue<BBValue_Object>(BBKey::CrashInfo).GetOrCreate<CrashInfo>().m_Collider.reset();
}

}  // namespace qt
