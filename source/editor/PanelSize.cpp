#include "PanelSize.h"

#include "../processor/parameters/Settings.h"

#include <atomic>

namespace
{
const int defaultSize = settingTable[editorSizeSetting].defaultValue;

std::atomic<int> lastChosen { defaultSize };
}

int PanelSize::forNewEditor (std::optional<int> sizeOfInstance)
{
    return sizeOfInstance.value_or (lastChosen.load());
}

void PanelSize::chosen (int size)
{
    lastChosen = size;
}
