#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/storage.h"

namespace platform {

// The key-value settings the game keeps its progress in: 32-bit integers and strings by
// key, held in memory and written as one pretty-printed JSON object (sorted keys) to a
// file of the storage. Setting a value changes memory only; Save writes the file.
class SettingsStore {
  public:
    explicit SettingsStore(Storage& storage, std::string fileName = "prefs.json");

    // Replaces the values in memory with those of the file. A missing file is an empty
    // store. A file that cannot be read or holds anything but an object of integers and
    // strings is moved aside to "<file>.corrupt-<n>" untouched, and the store goes on empty.
    void Load();
    // Writes every value; on failure the file keeps its previous content, the values in
    // memory stay, and false is returned.
    bool Save();

    bool HasKey(std::string_view key) const;
    // A key that is missing or holds a string reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // A key that is missing or holds an integer reads as the default.
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The store the game uses; the engine installs one at start-up, tests their own.
    // Null until installed.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

  private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Parses the file's bytes into values; on failure returns false with the reason.
    static bool Parse(const std::string& bytes, Values& values, std::string& reason);
    // Moves an unusable file aside and logs why.
    void SetAsideCorruptFile(const std::string& reason);

    Storage& storage_;
    std::string fileName_;
    Values values_;
};

}  // namespace platform
