#include "PanelSize.h"

#include "../processor/parameters/Settings.h"

#include <atomic>

namespace
{
const int defaultSize = settingTable[editorSizeSetting].defaultValue;

std::atomic<int> lastChosen { defaultSize };
}

int PanelSize::forNewEditor (int instanceSize)
{
    return instanceSize != defaultSize ? instanceSize : lastChosen.load();
}

void PanelSize::chosen (int size)
{
    lastChosen = size;
}
