/*
 * Numbers names from zero in order of first sight, using a map from name to id and a vector for
 * the way back.
 */
#include "platform/render/name_table.h"

namespace platform {

int NameTable::Intern(std::string_view name) {
    if (auto found = ids_.find(name); found != ids_.end()) {
        return found->second;
    }
    const int id = static_cast<int>(names_.size());
    auto [inserted, unused] = ids_.emplace(std::string(name), id);
    (void)unused;
    // Map nodes stay put as the map grows, so this pointer to the key remains valid; the push must
    // match the id taken from the size above.
    names_.push_back(&inserted->first);
    return id;
}

int NameTable::Find(std::string_view name) const {
    auto found = ids_.find(name);
    return found == ids_.end() ? -1 : found->second;
}

const std::string& NameTable::Name(int id) const {
    static const std::string kNone;
    if (id < 0 || id >= static_cast<int>(names_.size())) {
        return kNone;
    }
    return *names_[static_cast<std::size_t>(id)];
}

NameTable& NameTable::Properties() {
    static NameTable table;
    return table;
}

NameTable& NameTable::Keywords() {
    static NameTable table;
    return table;
}

}  // namespace platform
