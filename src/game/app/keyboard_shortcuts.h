#pragma once

namespace qt {

// What a desktop player's keys do; each does what the matching button on
// screen does.
class KeyboardShortcuts {
  public:
    // Escape: from a level (or its panel) back to the level list. True when
    // the level list is showing, where going back quits the game.
    static bool GoBack();
    // R: the in-level display's restart, which spends a bolt; nothing without
    // one or outside play.
    static void RestartLevel();
    // M: the level select screen's mute button.
    static void ToggleSound();
};

}  // namespace qt
