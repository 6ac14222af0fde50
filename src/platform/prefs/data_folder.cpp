#include "platform/prefs/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "quarterturn";

// An environment variable that names an absolute path, or an empty path.
fs::path AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

// The home folder from the user database, for processes started without HOME.
fs::path HomeFromUserDatabase() {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr) {
        return {};
    }
    fs::path path(entry->pw_dir);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    if (fs::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / kGameFolder;
    }
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        home = HomeFromUserDatabase();
    }
    if (home.empty()) {
        Log::Warning("No home folder is known; keeping game data in ./quarterturn");
        return fs::path(kGameFolder);
    }
    return home / ".local" / "share" / kGameFolder;
}

}  // namespace platform
