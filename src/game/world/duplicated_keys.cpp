/*
 * Streams a JSON text through nlohmann's SAX parser and notes each key that its object already
 * holds. The watcher keeps a stack with one level for each object or array still open: key events
 * are checked against the innermost level's set, and every finished value moves the index of an
 * enclosing array on. The stack therefore spells out the place of a repeat at the moment it is
 * found.
 */
#include "game/world/duplicated_keys.h"

#include <cstddef>
#include <set>

#include "platform/core/json.h"

namespace qt {

namespace {

using platform::Json;

// Walks the text's events keeping the way down to the value being read.
class KeyWatcher : public nlohmann::json_sax<Json> {
  public:
    std::vector<DuplicatedKey> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool start_object(std::size_t) override {
        Open(false);
        return true;
    }
    bool key(string_t& name) override {
        Level& object = levels_.back();
        if (!object.keys.insert(name).second) {
            // The object's own level is left out, so the place names the object and not the key. A
            // key written three times is recorded twice.
            found.push_back({Place(levels_.size() - 1), name});
        }
        object.key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        Open(true);
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Repeats found before the syntax error are dropped too, and false stops the parse.
        found.clear();
        return false;
    }

  private:
    struct Level {
        bool array = false;
        // The next element's index in an array, the last key read in an object.
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    void Open(bool array) {
        Level level;
        level.array = array;
        levels_.push_back(std::move(level));
    }
    bool Value() {
        if (!levels_.empty() && levels_.back().array) {
            ++levels_.back().index;
        }
        return true;
    }
    // The pop comes first, so that the closed container counts as one element of the array around
    // it.
    bool Close() {
        levels_.pop_back();
        return Value();
    }
    // The place of the object or array at `depth`, from the levels around it.
    std::string Place(std::size_t depth) const {
        std::string place;
        // In {"cars":[{},{"a":1,"a":2}]} the outer levels give "cars", then "[1]", as closing {}
        // raised the index: "cars[1]".
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& outer = levels_[i];
            if (outer.array) {
                place += "[" + std::to_string(outer.index) + "]";
            } else {
                place += (place.empty() ? "" : ".") + outer.key;
            }
        }
        return place;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::vector<DuplicatedKey> FindDuplicatedKeys(std::string_view text) {
    KeyWatcher watcher;
    try {
        Json::sax_parse(text.begin(), text.end(), &watcher);
    } catch (const Json::exception&) {
        return {};
    }
    return watcher.found;
}

}  // namespace qt
