#pragma once

#include <juce_core/juce_core.h>

// A bar on a terminal's error stream while a long file renders; silent when
// the stream is not a terminal or the file is short.
class ProgressBar
{
public:
    ProgressBar (const juce::String& label, bool wanted);
    ~ProgressBar();

    void show (double fractionDone, double audioSeconds);

private:
    const juce::String label;
    const bool onTerminal;
    int shownPercent = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressBar)
};
