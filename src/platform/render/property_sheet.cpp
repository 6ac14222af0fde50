/*
 * Keeps shader values in four flat lists, one per value type, each searched from the front by
 * property id. Keyword sets are plain lists of ids too, with text translated through the
 * process-wide keyword table. Enabling a keyword may add a name to that table, while disabling or
 * querying one does not.
 */
#include "platform/render/property_sheet.h"

#include <algorithm>

#include "platform/render/name_table.h"
#include "platform/render/texture.h"

namespace platform {

bool PropertySheet::TryGetColor(int id, Color& out) const {
    Vector4 value;
    if (!TryGetVector(id, value)) {
        return false;
    }
    out = Color(value.x, value.y, value.z, value.w);
    return true;
}

bool PropertySheet::TryGetTexture(int id, Texture*& out) const {
    for (const Slot<Ref<Texture>>& slot : textures_) {
        if (slot.id == id) {
            out = slot.value.get();
            return true;
        }
    }
    return false;
}

bool PropertySheet::Has(int id) const {
    // The stores are independent, so one id can hold a float and a texture at once.
    auto holds = [id](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(),
                           [id](const auto& slot) { return slot.id == id; });
    };
    return holds(floats_) || holds(vectors_) || holds(textures_) || holds(matrices_);
}

void PropertySheet::Clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
    matrices_.clear();
}

void PropertySheet::CopyFrom(const PropertySheet& other) {
    if (this == &other) {
        return;
    }
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    matrices_ = other.matrices_;
}

void KeywordSet::Enable(std::string_view keyword) {
    const int id = NameTable::Keywords().Intern(keyword);
    if (std::find(ids_.begin(), ids_.end(), id) == ids_.end()) {
        ids_.push_back(id);
    }
}

void KeywordSet::Disable(std::string_view keyword) {
    const int id = NameTable::Keywords().Find(keyword);
    if (id < 0) {
        return;
    }
    if (auto found = std::find(ids_.begin(), ids_.end(), id); found != ids_.end()) {
        // Erasing in place, not swapping with the last, keeps the enabling order that names()
        // reports.
        ids_.erase(found);
    }
}

bool KeywordSet::IsEnabled(std::string_view keyword) const {
    return IsEnabled(NameTable::Keywords().Find(keyword));
}

bool KeywordSet::IsEnabled(int keywordId) const {
    // Find gives -1 for a name never interned, which counts as not enabled.
    return keywordId >= 0 && std::find(ids_.begin(), ids_.end(), keywordId) != ids_.end();
}

std::vector<std::string> KeywordSet::names() const {
    std::vector<std::string> result;
    result.reserve(ids_.size());
    for (int id : ids_) {
        result.push_back(NameTable::Keywords().Name(id));
    }
    return result;
}

// Replaces the whole set. Empty names are skipped and repeats collapse in Enable, so "A", "B", "A"
// leaves two ids.
void KeywordSet::Assign(const std::vector<std::string>& names) {
    ids_.clear();
    for (const std::string& name : names) {
        if (!name.empty()) {
            Enable(name);
        }
    }
}

}  // namespace platform
