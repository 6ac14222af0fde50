#include "platform/core/number_text.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// strtod also takes leading blanks, a '+' and "0x" hex numbers; std::from_chars does not.
bool InFromCharsForm(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    const char first = digits.front();
    const bool startsNumber = (first >= '0' && first <= '9') || first == '.' || first == 'i' ||
                              first == 'I' || first == 'n' || first == 'N';
    const bool hex =
        digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    return startsNumber && !hex;
}

template <class Number, class Parse>
bool ReadWith(std::string_view text, Number& value, Parse parse) {
    if (!InFromCharsForm(text)) {
        return false;
    }
    // The C library reads from a terminated string in the "C" locale the game never leaves.
    const std::string terminated(text);
    char* stop = nullptr;
    errno = 0;
    const Number read = parse(terminated.c_str(), &stop);
    if (errno == ERANGE || stop != terminated.c_str() + terminated.size()) {
        return false;
    }
    value = read;
    return true;
}

}  // namespace

bool ReadFloatingNumber(std::string_view text, float& value) {
    return ReadWith(text, value,
                    [](const char* from, char** stop) { return std::strtof(from, stop); });
}

bool ReadFloatingNumber(std::string_view text, double& value) {
    return ReadWith(text, value,
                    [](const char* from, char** stop) { return std::strtod(from, stop); });
}

}  // namespace platform
