#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "checker/level_checker.h"

namespace checker {

// A folder of its own below the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The game over a scratch data folder with the level as its first level, followed by a
// straight road as any next level would start, at the given frame time and screen.
struct CheckGame {
    CheckGame(const std::filesystem::path& levelFile, const CheckOptions& options,
              float frameSeconds, int screenWidth = 1080, int screenHeight = 1920);
    ScratchFolder levels;
    ScratchFolder data;
    std::unique_ptr<headless::HeadlessBackend> backend;
};

// Starts the game and enters the level from the level select screen as a player does:
// 1 s on the level select screen, the tap on level 1's photograph, and on until the car
// stands at the level's start, the level in play (EnterScript's commands).
bool EnterLevel(headless::HeadlessBackend& backend);
std::string EnterScript(float frameSeconds);

// Runs runner commands against the game, leaving it running afterwards.
bool RunCommands(headless::HeadlessBackend& backend, const std::string& script);

// Restarts the level in play as the level-complete panel's restart does, once no tile
// is left turning from the attempt before.
void RestartLevel(headless::HeadlessBackend& backend);

// Whether the level in play has ended with its panel, and with how many stars.
bool LevelEnded();
int RunStars();

}  // namespace checker
