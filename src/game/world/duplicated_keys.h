#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qt {

// A key written twice in one object of a JSON text. The parser keeps only the last of
// the two, so a level file saying "stars" twice would lose the first list without a word.
struct DuplicatedKey {
    // Where the object is, as the level faults name places: "" for the top level,
    // "cars[0]", "tutorial[2]".
    std::string place;
    std::string key;
};

// Every key given more than once in its object, in the order of the text. A text that
// does not parse gives none: its syntax error is reported by the parse itself.
std::vector<DuplicatedKey> FindDuplicatedKeys(std::string_view text);

}  // namespace qt
