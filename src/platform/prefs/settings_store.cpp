#include "platform/prefs/settings_store.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

using nlohmann::json;

// Counts the names tried for a corrupt file before giving up, so that a storage that
// claims every name exists cannot hold the game in a loop.
constexpr int kMaxCorruptCopies = 10000;

SettingsStore*& CurrentStore() {
    static SettingsStore* store = nullptr;
    return store;
}

bool FitsInt32(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

}  // namespace

SettingsStore::SettingsStore(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {}

void SettingsStore::Load() {
    values_.clear();
    const ReadResult file = storage_.Read(fileName_);
    switch (file.status) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Unreadable:
            SetAsideCorruptFile("it could not be read");
            return;
        case ReadStatus::Found:
            break;
    }
    Values parsed;
    std::string reason;
    if (!Parse(file.bytes, parsed, reason)) {
        SetAsideCorruptFile(reason);
        return;
    }
    values_ = std::move(parsed);
}

bool SettingsStore::Save() {
    json object = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    // Bytes that are not UTF-8 are written as U+FFFD rather than failing every save.
    const std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!storage_.WriteAtomically(fileName_, text)) {
        Log::Error("Could not save the settings to " + storage_.Describe(fileName_));
        return false;
    }
    return true;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : defaultValue;
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void SettingsStore::DeleteAll() {
    values_.clear();
}

SettingsStore* SettingsStore::Current() {
    return CurrentStore();
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    CurrentStore() = store;
}

bool SettingsStore::Parse(const std::string& bytes, Values& values, std::string& reason) {
    json document;
    try {
        document = json::parse(bytes);
    } catch (const json::exception& error) {
        reason = std::string("it is not valid JSON (") + error.what() + ")";
        return false;
    }
    if (!document.is_object()) {
        reason = std::string("it holds a JSON ") + document.type_name() + ", not an object";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (FitsInt32(value)) {
            values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else {
            reason = "the value of \"" + key + "\" is " +
                     (value.is_number() ? std::string("a number outside 32-bit integers")
                                        : "a " + std::string(value.type_name())) +
                     ", not a 32-bit integer or a string";
            return false;
        }
    }
    return true;
}

void SettingsStore::SetAsideCorruptFile(const std::string& reason) {
    const std::string described = storage_.Describe(fileName_);
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string asideName = fileName_ + ".corrupt-" + std::to_string(n);
        if (storage_.Exists(asideName)) {
            continue;
        }
        if (storage_.MoveAside(fileName_, asideName)) {
            Log::Error("Settings file " + described + " is unusable: " + reason + "; moved it to " +
                       storage_.Describe(asideName) + " and starting with empty settings");
            return;
        }
        break;
    }
    Log::Error("Settings file " + described + " is unusable: " + reason +
               "; could not move it aside, starting with empty settings");
}

}  // namespace platform
