#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/file_storage.h"
#include "platform/prefs/storage.h"

namespace web {

// Mounts the browser's storage (IndexedDB, through emscripten's IDBFS) on `folder` and
// reads what it keeps into it; calls `ready` once that is done. Where the browser
// refuses its storage (private browsing, no quota) the folder lives in memory for this
// visit only, `ready` is still called, and one line says so.
void MountBrowserStorage(const std::filesystem::path& folder, void (*ready)());

// The data folder's files as on the desktop (the same names, atomic writes and handling of
// unreadable files), each change written through to the browser's storage.
class BrowserStorage : public platform::Storage {
  public:
    explicit BrowserStorage(std::filesystem::path folder) : files_(std::move(folder)) {}

    platform::ReadResult Read(std::string_view name) override { return files_.Read(name); }
    bool WriteAtomically(std::string_view name, std::string_view bytes) override;
    bool MoveAside(std::string_view name, std::string_view newName) override;
    bool Exists(std::string_view name) override { return files_.Exists(name); }
    std::string Describe(std::string_view name) const override { return files_.Describe(name); }
    void RemoveLeftovers(std::string_view name) override;

  private:
    platform::FileStorage files_;
};

// Writes the data folder's state to the browser's storage; a write still running is
// followed by one more, so the last state always gets there.
void KeepInBrowser();

}  // namespace web
