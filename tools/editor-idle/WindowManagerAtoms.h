#pragma once

// A virtual display without a window manager has never heard of the window
// manager's protocol atoms, which JUCE looks up without creating when it opens
// a window, and then sends as 0. Creates them; the connection stays open for
// the life of the process so that the display does not reset and forget them.
// False if there is no display.
bool createWindowManagerAtoms();
