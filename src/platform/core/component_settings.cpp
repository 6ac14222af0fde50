/*
 * Reads typed values out of the JSON object a template gives a component. A getter looks its key
 * up with Find, checks the value's type by itself or through one of the parsing helpers, and
 * returns the converted value. When the key is there but the value does not fit, it logs through
 * Complain and falls back to the default, an empty list or null, so bad data does not stop a
 * template from loading. An absent key takes the same way out without a log line. Object
 * references are paths, resolved by the resolver when one is set and otherwise by walking down
 * from the template's root.
 */
#include "platform/core/component_settings.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

// The value under `key`, or null when the settings have no such key.
const Json* Find(const Json& values, std::string_view key) {
    // Settings that are null, an array or a plain value hold no keys, so a lookup in them reads as
    // an absent key.
    if (!values.is_object()) {
        return nullptr;
    }
    const auto found = values.find(std::string(key));
    // The pointer leads into `values` itself, not to a copy, so it is good only while that JSON
    // stays alive and unchanged.
    return found == values.end() ? nullptr : &*found;
}

// All or nothing: exactly N elements, each a number. The exact size is what lets ParseColor tell
// four channels from three.
template <std::size_t N>
std::optional<std::array<float, N>> NumberArray(const Json& value) {
    if (!value.is_array() || value.size() != N) {
        return std::nullopt;
    }
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        // Integers and floats both count as numbers; true, null and "1" do not.
        if (!value[i].is_number()) {
            return std::nullopt;
        }
        numbers[i] = value[i].get<float>();
    }
    return numbers;
}

// The value 0 to 15 of one hex digit in either case: 'b' and 'B' both give 11. Zero is a valid
// digit, hence the optional.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    // The empty test must come before front(). Lengths 7 and 9 are '#' plus three or four digit
    // pairs, which keeps both indexes in the loop below inside the text.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour written without it is opaque.
    std::array<float, 4> channels{0, 0, 0, 1};
    // With 7 characters the pairs start at 1, 3 and 5, and channel 3 would give 7 < 7, so alpha is
    // left alone. With 9 characters the pair at 7 is read too.
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const std::optional<int> high = HexDigit(text[1 + channel * 2]);
        const std::optional<int> low = HexDigit(text[2 + channel * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        // Dividing by 255 maps FF to exactly 1. "#FF8000" gives 255, 8 * 16 + 0 = 128 and 0, so
        // red 1, green about 0.502 and blue 0.
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// A string is judged as hex alone. Array channels are passed on as written, with no clamping to
// 0..1.
std::optional<Color> ParseColor(const Json& value) {
    if (value.is_string()) {
        return ParseHexColor(value.get_ref<const std::string&>());
    }
    if (auto rgba = NumberArray<4>(value)) {
        return Color((*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]);
    }
    if (auto rgb = NumberArray<3>(value)) {
        return Color((*rgb)[0], (*rgb)[1], (*rgb)[2]);
    }
    return std::nullopt;
}

// Accepts four numbers in the order x, y, width, height, or an object with those four names. The
// object form needs all of them, since a partly given rectangle is refused rather than filled with
// zeros; other keys in it are ignored.
std::optional<Rect> ParseRect(const Json& value) {
    if (auto xywh = NumberArray<4>(value)) {
        return Rect((*xywh)[0], (*xywh)[1], (*xywh)[2], (*xywh)[3]);
    }
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::array<float, 4> fields{};
    const std::array<const char*, 4> names{"x", "y", "width", "height"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Json* field = Find(value, names[i]);
        if (field == nullptr || !field->is_number()) {
            return std::nullopt;
        }
        fields[i] = field->get<float>();
    }
    return Rect(fields[0], fields[1], fields[2], fields[3]);
}

}  // namespace

// The JSON, the owner and the root are kept by reference and must outlive this object; the source
// text is copied.
ComponentSettings::ComponentSettings(const Json& values, GameObject& owner,
                                     GameObject& templateRoot, std::string_view source)
    : values_(values), owner_(owner), root_(templateRoot), source_(source) {}

// True for a key whose value is null or of the wrong type as well, so a getter may still return
// its default after this says yes.
bool ComponentSettings::Has(std::string_view key) const {
    return Find(values_, key) != nullptr;
}

// Only logs; the caller still has to return its default. With source "menu", owner "Star" and key
// "speed" the line reads: menu: object "Star": setting "speed" should be a number; using the
// default.
void ComponentSettings::Complain(std::string_view key, std::string_view expected) const {
    std::string line = source_;
    line += ": object \"";
    line += owner_.name();
    line += "\": setting \"";
    line += key;
    line += "\" should be ";
    line += expected;
    line += "; using the default";
    Log::Warning(line);
}

// No conversion from numbers or text: 1 or "true" is reported and the default used. A null value
// counts as present, so it is reported too.
bool ComponentSettings::Bool(std::string_view key, bool fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Complain(key, "true or false");
        return fallback;
    }
    return value->get<bool>();
}

int ComponentSettings::Int(std::string_view key, int fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number_integer()) {
        // Read in 64 bits so that 3000000000 is seen to exceed the int range instead of being cut
        // down to some other number.
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_float()) {
        // 3.0 is an integer written by a tool that only knows doubles.
        const double number = value->get<double>();
        // The range tests must come before the cast, because converting a double that does not fit
        // to int is undefined. The last test refuses fractions: 2.5 casts to 2, which differs from
        // 2.5.
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max() &&
            number == static_cast<double>(static_cast<int>(number))) {
            return static_cast<int>(number);
        }
    }
    // Out-of-range integers, fractions and values that are no numbers all end up here.
    Complain(key, "an integer");
    return fallback;
}

float ComponentSettings::Float(std::string_view key, float fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    // Whole numbers pass as well, so 3 and 3.0 read alike.
    if (!value->is_number()) {
        Complain(key, "a number");
        return fallback;
    }
    return value->get<float>();
}

std::string ComponentSettings::String(std::string_view key, std::string fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Complain(key, "a string");
        return fallback;
    }
    return value->get<std::string>();
}

Vector2 ComponentSettings::Vec2(std::string_view key, Vector2 fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    // The length must match exactly: three numbers under a two-part key are reported, not cut
    // short.
    const auto numbers = NumberArray<2>(*value);
    if (!numbers) {
        Complain(key, "[x, y]");
        return fallback;
    }
    return {(*numbers)[0], (*numbers)[1]};
}

Vector3 ComponentSettings::Vec3(std::string_view key, Vector3 fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    const auto numbers = NumberArray<3>(*value);
    if (!numbers) {
        Complain(key, "[x, y, z]");
        return fallback;
    }
    return {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

Vector4 ComponentSettings::Vec4(std::string_view key, Vector4 fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    const auto numbers = NumberArray<4>(*value);
    if (!numbers) {
        Complain(key, "[x, y, z, w]");
        return fallback;
    }
    return {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

Quaternion ComponentSettings::Rotation(std::string_view key, Quaternion fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    // Takes three angles, so a quaternion written as four numbers is reported and the default
    // used.
    const auto degrees = NumberArray<3>(*value);
    if (!degrees) {
        Complain(key, "Euler angles [x, y, z] in degrees");
        return fallback;
    }
    return Quaternion::Euler((*degrees)[0], (*degrees)[1], (*degrees)[2]);
}

Color ComponentSettings::ColorValue(std::string_view key, Color fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<Color> color = ParseColor(*value);
    if (!color) {
        Complain(key, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
        return fallback;
    }
    return *color;
}

Rect ComponentSettings::RectValue(std::string_view key, Rect fallback) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<Rect> rect = ParseRect(*value);
    if (!rect) {
        Complain(key, "a rectangle [x, y, width, height] or {x, y, width, height}");
        return fallback;
    }
    return *rect;
}

// There is no fallback parameter, so an absent key, a bad value and an empty array all come back
// as an empty list.
std::vector<float> ComponentSettings::Floats(std::string_view key) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return {};
    }
    std::vector<float> numbers;
    if (value->is_array()) {
        numbers.reserve(value->size());
        for (const Json& element : *value) {
            // One bad element drops the whole list. Skipping it would shift the later numbers to
            // other indexes: [1, "a", 3] gives an empty list, not {1, 3}.
            if (!element.is_number()) {
                Complain(key, "an array of numbers");
                return {};
            }
            numbers.push_back(element.get<float>());
        }
        return numbers;
    }
    Complain(key, "an array of numbers");
    return {};
}

std::vector<std::string> ComponentSettings::Strings(std::string_view key) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return {};
    }
    std::vector<std::string> texts;
    if (value->is_array()) {
        texts.reserve(value->size());
        for (const Json& element : *value) {
            // As in Floats, a single wrong element empties the result.
            if (!element.is_string()) {
                Complain(key, "an array of strings");
                return {};
            }
            texts.push_back(element.get<std::string>());
        }
        return texts;
    }
    Complain(key, "an array of strings");
    return {};
}

GameObject* ComponentSettings::Object(std::string_view key) const {
    const Json* value = Find(values_, key);
    // An explicit null is a way to say "no object", so it is not reported, unlike in the value
    // getters.
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_string()) {
        Complain(key, "an object path");
        return nullptr;
    }
    const std::string& path = value->get_ref<const std::string&>();
    // A resolver replaces the walk from the root entirely; when it finds nothing, the root is not
    // tried as a second choice.
    GameObject* found = resolver_ ? resolver_(path) : FindByPath(root_, path);
    if (found == nullptr) {
        Complain(key, "the path of an object of the template (none at \"" + path + "\")");
    }
    return found;
}

// Keeps one entry per element, null where a path leads nowhere, so that lists
// that pair up with other lists stay aligned.
std::vector<GameObject*> ComponentSettings::Objects(std::string_view key) const {
    const Json* value = Find(values_, key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_array()) {
        Complain(key, "an array of object paths");
        return {};
    }
    std::vector<GameObject*> objects;
    objects.reserve(value->size());
    for (const Json& element : *value) {
        // A null element is a deliberate gap: it keeps its place and is not reported.
        if (element.is_null()) {
            objects.push_back(nullptr);
            continue;
        }
        if (!element.is_string()) {
            // Reported once per bad element, and the rest of the list is still read, where Floats
            // and Strings would give up.
            Complain(key, "an array of object paths");
            objects.push_back(nullptr);
            continue;
        }
        const std::string& path = element.get_ref<const std::string&>();
        GameObject* found = resolver_ ? resolver_(path) : FindByPath(root_, path);
        if (found == nullptr) {
            Complain(key, "paths of objects of the template (none at \"" + path + "\")");
        }
        objects.push_back(found);
    }
    return objects;
}

// Walks down one name at a time from `root`, whose own name is not part of the path. "Canvas/Star"
// takes the child "Canvas" of the root, then its child "Star"; an empty path skips the loop and
// gives the root.
GameObject* ComponentSettings::FindByPath(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (current != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // After the last segment the rest becomes empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty and "." segments stay at the current object, so "./Canvas//Star" equals
        // "Canvas/Star". There is no step upwards: ".." is looked up as a child's name.
        if (segment.empty() || segment == ".") {
            continue;
        }
        GameObject* next = nullptr;
        // Among children of the same name the first in the list wins, so their order matters to
        // references.
        for (const auto& child : current->children()) {
            if (child->name() == segment) {
                next = child.get();
                break;
            }
        }
        // A missing child sets null here, which stops the walk and becomes the result.
        current = next;
    }
    return current;
}

}  // namespace platform
