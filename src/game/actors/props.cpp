/*
 * Gives a pick-up its settings, its behaviour tree and the material effects that the tree's nodes
 * drive. The nodes are steered by shared keys: a tap becomes press and turn requests, JumpUp
 * starts a collection and the crash record starts a knock-out. Collection fades the alpha, a crash
 * uses the dissolve, and each pose reset undoes both along with the keys that started them.
 * Material changes go through one accessor and are skipped when there is no renderer or material.
 */
#include "game/actors/props.h"

#include <memory>
#include <string>
#include <string_view>

#include "game/actors/block_press_node.h"
#include "game/actors/crash_info.h"
#include "game/actors/player_touch_block.h"
#include "game/actors/props_crash_node.h"
#include "game/actors/props_jump_up_node.h"
#include "game/actors/props_rotation_node.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "platform/core/component_settings.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"

namespace qt {

namespace {

constexpr std::string_view kDissolveKeyword = "DISSOLVE_EFFECT";

// The material properties a pick-up drives, looked up once.
struct PropsShaderIDs {
    int color = platform::Shader::PropertyToID("_Color");
    int dissolveMap = platform::Shader::PropertyToID("_DissolveMap");
    int dissolveThreshold = platform::Shader::PropertyToID("_DissolveThreshold");
    int dissolveColor = platform::Shader::PropertyToID("_DissolveColor");
    int dissolveEdgeColor = platform::Shader::PropertyToID("_DissolveEdgeColor");
};

// A function-local static delays the lookup to the first call and runs it once.
const PropsShaderIDs& ShaderIDs() {
    static const PropsShaderIDs ids;
    return ids;
}

}  // namespace

void Props::Configure(const platform::ComponentSettings& settings) {
    if (settings.Has("dissolveMap")) {
        const std::string path = settings.String("dissolveMap");
        // Assigned before the check, so a failed load replaces any earlier map with null.
        dissolveMap = platform::Resources::Load<platform::Texture2D>(path);
        if (!dissolveMap) {
            platform::Log::Warning(settings.source() + ": dissolveMap \"" + path +
                                   "\" is no texture under the assets");
        }
    }
    dissolveColor = settings.ColorValue("dissolveColor", dissolveColor);
    dissolveEdgeColor = settings.ColorValue("dissolveEdgeColor", dissolveEdgeColor);
    // propsType has to be read last, because this return would skip whatever followed it.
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
    // Checked before the cast, so a number such as 2 never becomes a PropsType with no name.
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
    // Turning, collection and crash are alternatives in one selector, with IdleNode last as the
    // fallback. Pressing stays outside it, so a press can run beside a turn.
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<PropsRotationNode>());
    m_JumpUpNode = &selector.AddChild(std::make_unique<PropsJumpUpNode>());
    selector.AddChild(std::make_unique<PropsCrashNode>());
    selector.AddChild(std::make_unique<IdleNode>());
    m_MeshRenderer = gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
}

void Props::FinishCollection() {
    // Complete itself checks whether a collection is pending, so the caller need not know.
    if (m_JumpUpNode != nullptr) {
        m_JumpUpNode->Complete();
    }
}

void Props::OnUpdatePose() {
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = false;
    GetBBValue<BBValue_Bool>(BBKey::JumpUp).value = false;
    // The 0.01 margin tolerates small height errors: y = -0.005 still counts as road level, y =
    // -0.02 as lowered. Writing the state here also replaces the None that a collection or crash
    // left behind.
    const bool lowered = transform().position().y < -0.01f;
    GetBBValue<BBValue_Int>(BBKey::RoadState).value =
        static_cast<int>(lowered ? RoadState::ElevatorFall : RoadState::ElevatorRise);
    // One crash record for the pick-up's whole life, emptied on every reset.
    GetBBValue<BBValue_Object>(BBKey::CrashInfo).GetOrCreate<CrashInfo>().m_Collider.reset();
    // A hop cut short may have left the body a step to take; the pose just set wins.
    if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
        body->set_position(transform().position());
    }
    // Undoes what an aborted collection or crash left on the material; neither node's OnAbort
    // restores it.
    SetAlpha(1.0f);
    EnableDissolveEffect(false);
}

platform::Material* Props::OwnMaterial() {
    // m_MeshRenderer is unset before OnInit and can stay null after it, so callers must handle a
    // null material.
    platform::MeshRenderer* renderer = m_MeshRenderer.get();
    return renderer != nullptr ? renderer->material() : nullptr;
}

void Props::SetAlpha(float alpha) {
    if (platform::Material* material = OwnMaterial()) {
        platform::Color color = material->GetColor(ShaderIDs().color);
        color.a = alpha;
        material->SetColor(ShaderIDs().color, color);
    }
}

void Props::EnableDissolveEffect(bool enable) {
    if (platform::Material* material = OwnMaterial()) {
        if (enable) {
            material->EnableKeyword(kDissolveKeyword);
        } else {
            material->DisableKeyword(kDissolveKeyword);
        }
    }
}

void Props::SetDissolveIntensity(float intensity) {
    if (platform::Material* material = OwnMaterial()) {
        const PropsShaderIDs& ids = ShaderIDs();
        // The map and colours are sent again on each call, so changes to those fields take effect
        // with the next step. An intensity of 0.25 gives a threshold of 0.75.
        material->SetTexture(ids.dissolveMap, dissolveMap.get());
        material->SetFloat(ids.dissolveThreshold, 1.0f - intensity);
        material->SetColor(ids.dissolveColor, dissolveColor);
        material->SetColor(ids.dissolveEdgeColor, dissolveEdgeColor);
    }
}

}  // namespace qt
