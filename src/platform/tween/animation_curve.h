#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

// One key of a curve: a value at a time and the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time given by keys: between two keys either a straight line or a cubic
// Hermite segment shaped by the keys' tangents. Before the first key and after the last
// the curve holds that key's value. Tweens use one as a custom ease.
class AnimationCurve {
  public:
    enum class Interpolation { Hermite, Linear };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   Interpolation interpolation = Interpolation::Hermite);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // A smooth S from (time0, value0) to (time1, value1), flat at both ends.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Keeps the keys sorted by time; returns the index the key went to.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void Clear() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    Interpolation interpolation() const { return interpolation_; }
    void set_interpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Hermite;
};

}  // namespace platform
