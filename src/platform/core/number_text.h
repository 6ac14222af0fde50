#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

namespace platform {

// Reads a decimal floating-point number that is the whole of `text`, in the form
// std::from_chars reads ("-1.5", "2e3", ".5", "inf"): no leading blanks, no '+', no hex.
// False when the text is not such a number or its value is out of range.
bool ReadFloatingNumber(std::string_view text, float& value);
bool ReadFloatingNumber(std::string_view text, double& value);

// Reads a number that is the whole of `text`: a decimal integer as std::from_chars
// reads it, or a floating-point one as above. The web toolchain's library cannot read
// floating-point numbers with std::from_chars; every build reads them the same way
// here, so that a script means the same to each.
template <class Number>
bool ReadWholeNumber(std::string_view text, Number& value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return ReadFloatingNumber(text, value);
    } else {
        // std::from_chars stores what it read of a longer word too; the value changes only
        // when the whole word is a number.
        Number read{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, read);
        if (error != std::errc() || stop != end) {
            return false;
        }
        value = read;
        return true;
    }
}

}  // namespace platform
