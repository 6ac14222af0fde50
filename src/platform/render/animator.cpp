/*
 * Runs a clock through one named state at a time and keeps named float parameters that can scale
 * its pace. Configure or AddState supplies the states, OnEnable enters the default one, and
 * LateUpdate hands the frame's time to Advance, which turns seconds into cycles at the rate
 * CurrentSpeed works out. Names are matched by the hash from StringToHash, so names sharing a hash
 * count as the same. states_ and state_hashes_ run in parallel: an index fits both, and -1 stands
 * for no state.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/setting_warning.h"

namespace platform {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, as hashes stored in data must be.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give the same name another hash on another platform.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Zero marks an empty record, as given for another layer or an animator without states, so it
    // matches no name.
    return shortNameHash != 0 && Animator::StringToHash(name) == shortNameHash;
}

void Animator::AddState(State state) {
    // The hash is taken before the move, which may leave state.name empty. A name added twice
    // stays in both lists, but lookups stop at the first.
    state_hashes_.push_back(StringToHash(state.name));
    states_.push_back(std::move(state));
    if (default_state_ < 0) {
        default_state_ = 0;
    }
    // An animator built in code was enabled before it had states: enter the first now.
    if (current_state_ < 0) {
        current_state_ = default_state_;
        normalized_time_ = 0.0f;
    }
}

bool Animator::HasState(int layer, int stateHash) const {
    return (layer == 0 || layer == -1) && FindState(stateHash) != nullptr;
}

// Moves only the default index: the current state plays on until OnEnable copies the default. An
// unknown name changes nothing.
void Animator::set_defaultState(std::string_view name) {
    const int hash = StringToHash(name);
    for (std::size_t i = 0; i < state_hashes_.size(); ++i) {
        if (state_hashes_[i] == hash) {
            default_state_ = static_cast<int>(i);
            return;
        }
    }
}

const Animator::State* Animator::FindState(int hash) const {
    for (std::size_t i = 0; i < state_hashes_.size(); ++i) {
        if (state_hashes_[i] == hash) {
            return &states_[i];
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.hash == hash) {
            return &parameter;
        }
    }
    return nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator.Play: \"" + gameObject().name() + "\" has no layer " +
                     std::to_string(layer));
        return;
    }
    const State* state = FindState(StringToHash(stateName));
    if (state == nullptr) {
        Log::Warning("Animator.Play: state \"" + std::string(stateName) + "\" not found on \"" +
                     gameObject().name() + "\"");
        return;
    }
    // The pointer difference is the state's index. An index stays right when AddState makes
    // states_ reallocate, where a kept pointer would dangle. Playing the current state again
    // restarts it at the given time.
    current_state_ = static_cast<int>(state - states_.data());
    normalized_time_ = normalizedTime;
}

Animator::Animator() {
    constexpr std::size_t kParameterRoom = 4;
    parameters_.reserve(kParameterRoom);
}

// Booleans and integers share this float storage and no type is kept: a parameter set to true
// reads as 1 through GetFloat or GetInteger.
void Animator::Set(std::string_view name, float value) {
    const int hash = StringToHash(name);
    for (Parameter& parameter : parameters_) {
        if (parameter.hash == hash) {
            parameter.value = value;
            return;
        }
    }
    parameters_.push_back({hash, std::string(name), value});
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, value);
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = FindParameter(StringToHash(name));
    return parameter != nullptr ? parameter->value : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    // The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(GetFloat(name));
}
bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(StringToHash(name)) != nullptr;
}

// Multiplies up to three factors: speed_ 2, state speed 0.5 and a parameter of -1 give -1,
// backward at normal pace. A named parameter that was not written reads as 0 and holds the state
// still.
float Animator::CurrentSpeed(const State& state) const {
    float result = speed_ * state.speed;
    if (!state.speedParameter.empty()) {
        result *= GetFloat(state.speedParameter);
    }
    return result;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || current_state_ < 0) {
        return info;
    }
    const State& state = states_[static_cast<std::size_t>(current_state_)];
    info.normalizedTime = normalized_time_;
    info.length = state.length;
    info.speed = CurrentSpeed(state);
    info.loop = state.loop;
    info.shortNameHash = state_hashes_[static_cast<std::size_t>(current_state_)];
    return info;
}

void Animator::Advance(float seconds) {
    if (current_state_ < 0) {
        return;
    }
    const State& state = states_[static_cast<std::size_t>(current_state_)];
    const float rate = CurrentSpeed(state);
    if (state.length <= 0.0f) {
        // A state of no length is over as soon as it plays, at whichever end it runs to.
        if (rate != 0.0f) {
            normalized_time_ = rate > 0.0f ? 1.0f : 0.0f;
        }
        return;
    }
    // With a length of 4, half a second at rate 2 adds 0.25 of a cycle. The sum is not wrapped or
    // clamped, even for a looping state.
    normalized_time_ += seconds * rate / state.length;
}

// Enabling again starts over from the default state, wherever play had got to. Without states the
// index stays -1 and Advance returns early.
void Animator::OnEnable() {
    current_state_ = default_state_;
    normalized_time_ = 0.0f;
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animator::Configure(const ComponentSettings& settings) {
    speed_ = settings.Float("speed", speed_);
    // States go in before the default is looked up, since set_defaultState finds only names
    // already added. Configuring again appends to the list instead of replacing it.
    if (settings.Has("states")) {
        const Json& list = settings.json()["states"];
        if (!list.is_array()) {
            WarnSetting(settings, "states", "a list of {\"name\", \"length\"}");
        } else {
            for (const Json& entry : list) {
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                    WarnSetting(settings, "states", "entries with a \"name\"");
                    continue;
                }
                State state;
                state.name = entry["name"].get<std::string>();
                // A missing or wrongly typed number quietly keeps the default from State, so an
                // entry with only a name gets length 1 and speed 1.
                auto number = [&entry](const char* key, float fallback) {
                    auto found = entry.find(key);
                    return found != entry.end() && found->is_number() ? found->get<float>()
                                                                      : fallback;
                };
                state.length = number("length", state.length);
                state.speed = number("speed", state.speed);
                if (auto found = entry.find("speedParameter");
                    found != entry.end() && found->is_string()) {
                    state.speedParameter = found->get<std::string>();
                }
                if (auto found = entry.find("loop"); found != entry.end() && found->is_boolean()) {
                    state.loop = found->get<bool>();
                }
                AddState(std::move(state));
            }
        }
    }
    if (settings.Has("defaultState")) {
        set_defaultState(settings.String("defaultState"));
    }
    if (settings.Has("parameters")) {
        const Json& parameters = settings.json()["parameters"];
        if (!parameters.is_object()) {
            WarnSetting(settings, "parameters", "an object of parameter names and values");
            return;
        }
        for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
            if (parameter->is_boolean()) {
                SetBool(parameter.key(), parameter->get<bool>());
            } else if (parameter->is_number()) {
                SetFloat(parameter.key(), parameter->get<float>());
            } else {
                WarnSetting(settings, "parameters", "numbers or booleans");
            }
        }
    }
}

}  // namespace platform
