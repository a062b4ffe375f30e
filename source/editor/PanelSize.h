#pragma once

#include <optional>

// The editor's size as the user chooses it in the panel's menu: a percentage
// of the 150 x 525 panel, kept in the instance's state as "EditorSize".
namespace PanelSize
{
// An instance with a size of its own (chosen in its menu, or restored from a
// state that holds one) opens at it; any other at the size last chosen in
// this process, or at the default when none was.
int forNewEditor (std::optional<int> sizeOfInstance);

// Remembers a user's choice for the editors that open after it: in memory
// only, for as long as the process runs.
void chosen (int size);

inline float scaleOf (int size) { return (float) size / 100.0f; }
}
