// Settings file bytes, loaded by the store from a storage in memory. Whatever the store
// makes of them, its save must read back to itself: a second load reads the same values
// under the same keys, and its save changes nothing and sets nothing aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/settings_store.h"
#include "platform/prefs/storage.h"

namespace {

class MemoryStorage : public platform::Storage {
  public:
    platform::ReadResult Read(std::string_view name) override {
        const auto found = files.find(std::string(name));
        if (found == files.end()) {
            return {platform::ReadStatus::Missing, {}};
        }
        // A file of exactly kMaxReadBytes is still read. A larger one is reported as Unreadable
        // rather than Missing, so the store can tell it from an absent file.
        if (found->second.size() > kMaxReadBytes) {
            return {platform::ReadStatus::Unreadable, {}};
        }
        return {platform::ReadStatus::Found, found->second};
    }
    bool WriteAtomically(std::string_view name, std::string_view bytes) override {
        files[std::string(name)] = std::string(bytes);
        return true;
    }
    bool MoveAside(std::string_view name, std::string_view newName) override {
        const auto found = files.find(std::string(name));
        // An existing file under the new name is never overwritten: the move fails and both files
        // stay as they were.
        if (found == files.end() || files.count(std::string(newName)) != 0) {
            return false;
        }
        // Inserting into a std::map leaves its iterators valid, so found still points at the old
        // entry here.
        files[std::string(newName)] = std::move(found->second);
        files.erase(std::string(name));
        return true;
    }
    bool Exists(std::string_view name) override { return files.count(std::string(name)) != 0; }
    std::string Describe(std::string_view name) const override { return std::string(name); }

    std::map<std::string, std::string> files;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    static_cast<void>(quiet);
    MemoryStorage storage;
    storage.files["prefs.json"] = std::string(reinterpret_cast<const char*>(data), size);

    platform::SettingsStore store(storage);
    store.Load();
    store.SetInt("bolt", store.GetInt("bolt", 5));
    store.SetString("bolt_time", store.GetString("bolt_time", "0"));
    if (!store.Save()) {
        std::abort();
    }
    const std::string saved = storage.files["prefs.json"];
    const std::size_t fileCount = storage.files.size();

    platform::SettingsStore again(storage);
    again.Load();
    if (again.Keys() != store.Keys()) {
        std::abort();
    }
    for (const std::string& key : store.Keys()) {
        // A key holds an integer or a string; the other reads as the default given.
        if (store.GetInt(key, -1) != again.GetInt(key, -1) ||
            store.GetInt(key, 1) != again.GetInt(key, 1) ||
            store.GetString(key, "a") != again.GetString(key, "a") ||
            store.GetString(key, "b") != again.GetString(key, "b")) {
            std::abort();
        }
    }
    if (!again.Save() || storage.files["prefs.json"] != saved ||
        storage.files.size() != fileCount) {
        std::abort();
    }
    return 0;
}
