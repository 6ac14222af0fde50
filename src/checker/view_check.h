#pragma once

#include <string>
#include <vector>

namespace checker {

// The screens a level must fit: 9:16 and the narrower 9:19.5 of many phones.
struct Screen {
    int width = 0;
    int height = 0;
    const char* name = "";
};
inline constexpr Screen kCheckedScreens[] = {{1080, 1920, "9:16"}, {1080, 2340, "9:19.5"}};

// The camera does not follow the car: every cell of a level has to lie in the main
// camera's view at the level's start, or a tile there can never be tapped. With the game
// at the level's start, sets each screen in turn (placing the camera as the game does
// for it) and names, for each one that cuts a cell off, the lines that lie outside and
// those that fit. Empty when every cell shows on every screen. The game is left on the
// last screen.
std::vector<std::string> CellsOutOfView(int lineCount, int beginLine);

}  // namespace checker
