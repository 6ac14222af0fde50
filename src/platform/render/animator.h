#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace platform {

// What the animator reports about the state a layer is in.
struct AnimatorStateInfo {
    // Cycles played: 0 at the start, 1 at the end of the first run. It keeps
    // counting past 1 (and below 0 when playing backward); a looping state's
    // fraction is where it is within the current cycle.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    int shortNameHash = 0;

    bool IsName(std::string_view name) const;
};

// Plays named states of a controller, one at a time, on layer 0. Headless a
// state is only its length and speed; time runs with the frame's game time,
// after the updates (in LateUpdate), scaled by the animator's speed, the
// state's speed and, when the state names one, a float parameter (a parameter
// "Speed" of -1 plays the state backward).
class Animator final : public Component {
  public:
    struct State {
        std::string name;
        float length = 1.0f;
        float speed = 1.0f;
        // A float parameter that multiplies the speed; empty for none.
        std::string speedParameter;
        bool loop = false;
    };

    // Room for the few parameters an animator has, so that the first Set in play does not
    // allocate.
    Animator();

    static int StringToHash(std::string_view name);

    void AddState(State state);
    bool HasState(int layer, int stateHash) const;
    // The state a fresh animator starts in (the first added unless set).
    void set_defaultState(std::string_view name);

    // Starts `stateName` at `normalizedTime` (0 is its start). Layer -1 and 0 both
    // mean the one layer. An unknown state is reported and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // Parameters are made on first write; reading one never written gives 0 / false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    int layerCount() const { return 1; }

    // The state of layer 0 (other layers give an empty record).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Advances the current state; called each frame after the updates.
    void Advance(float seconds);

    void OnEnable() override;
    void LateUpdate() override;
    // Settings: "states": [{"name", "length", "speed", "speedParameter", "loop"}],
    // "defaultState", "parameters": {"name": number or bool}, "speed".
    void Configure(const ComponentSettings& settings) override;

  private:
    struct Parameter {
        int hash;
        std::string name;
        float value;
    };

    const State* FindState(int hash) const;
    const Parameter* FindParameter(int hash) const;
    void Set(std::string_view name, float value);
    float CurrentSpeed(const State& state) const;

    std::vector<State> states_;
    std::vector<int> state_hashes_;
    std::vector<Parameter> parameters_;
    int default_state_ = -1;  // index into states_
    int current_state_ = -1;
    float normalized_time_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace platform
