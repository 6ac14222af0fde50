#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs/storage.h"

namespace platform {

// The key-value settings the game keeps its progress in: 32-bit integers and strings by
// key, held in memory and written as one pretty-printed JSON object (sorted keys) to a
// file of the storage. Setting a value changes memory only; Save writes the file.
class SettingsStore {
  public:
    explicit SettingsStore(Storage& storage, std::string fileName = "prefs.json");

    // Replaces the values in memory with those of the file, key by key; first it removes
    // what interrupted saves of earlier runs left (see Storage::RemoveLeftovers). A missing
    // file is an empty store.
    // - A value that is neither a 32-bit integer nor a string (3.5, true, null, 1e10, a
    //   list) is not read, with a warning naming its key, but is written back unchanged
    //   by Save until the key is set or deleted. The first save after one is set keeps
    //   the file as it was beside it, and says what replaced the value.
    // - A number too large for a double (1e400) is skipped with a warning, and the file
    //   kept beside it as for text that is not UTF-8.
    // - A key or a string value that is not UTF-8 text is skipped with a warning; as it
    //   cannot be written back, the file's bytes are first copied to "<file>.corrupt-<n>".
    // - A file that cannot be read (see Storage::Read) or is no JSON object is moved aside
    //   to "<file>.corrupt-<n>" untouched, and the store goes on empty.
    // When such a copy or move fails, Save tries it again and writes nothing until it
    // succeeds: bytes that were not read are never replaced unless they are kept elsewhere.
    void Load();
    // Writes every value; on failure the file keeps its previous content, the values in
    // memory stay, and false is returned. Nothing is written that Load would refuse: a
    // file past Storage::kMaxReadBytes pretty-printed is written compact, and one past it
    // even so is not written at all.
    bool Save();

    // Whether the key holds an integer or a string.
    bool HasKey(std::string_view key) const;
    // A key that is missing reads as the default, and so, with a warning, does a key that
    // holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // A key that is missing reads as the default, and so, with a warning, does a key that
    // holds an integer.
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // The keys that hold an integer or a string, in order.
    std::vector<std::string> Keys() const;

    // The store the game uses; the engine installs one at start-up, tests their own.
    // Null until installed.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

  private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Values the store does not read, as JSON text, to be written back as they were.
    using Unread = std::map<std::string, std::string, std::less<>>;

    // What must be kept elsewhere before the file may be replaced.
    enum class Pending { Nothing, MoveFileAside, CopyBytesAside };

    // Reads the values of a JSON object key by key; false when the text is no JSON object.
    bool Parse(const std::string& bytes, std::string& reason);
    // Moves an unusable file aside and logs why, while loading or before a save; false when
    // it could not.
    bool SetAsideCorruptFile(const std::string& reason, bool loading);
    // Writes a copy of the bytes under the next free aside name and returns that name, or
    // empty when it could not.
    std::string CopyAside(const std::string& bytes, const std::string& reason);
    // Remembers that the game set a key whose value was not read.
    void ReplaceUnread(std::string_view key);
    // Before a save writes over values that were not read: keeps the file they came from
    // beside it, once, and says what replaced them; false when it could not be kept.
    bool KeepReplacedValues();
    // The next "<file>.corrupt-<n>" that does not exist, or empty.
    std::string FreeAsideName();
    // Retries what Load could not keep; true once nothing is pending.
    bool KeepPendingBytes();

    Storage& storage_;
    std::string fileName_;
    Values values_;
    Unread unread_;
    Pending pending_ = Pending::Nothing;
    std::string pendingBytes_;
    // The file the values of unread_ came from (as read, or as last saved), the aside
    // name it is already kept under, and the unread values the game has set since.
    std::string unreadSource_;
    std::string unreadSourceKeptIn_;
    std::vector<std::pair<std::string, std::string>> replaced_;
};

}  // namespace platform
