/*
 * Draws progress over a single line of the error stream, redrawing only when the whole percentage
 * changes.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace
{
constexpr double shortestFileWithBar = 5.0; // seconds of audio
constexpr int barWidth = 30;
}

ProgressBar::ProgressBar (const juce::String& fileLabel, bool wanted)
    : label (fileLabel), onTerminal (wanted && isatty (STDERR_FILENO) != 0)
{
}

ProgressBar::~ProgressBar()
{
    // Still -1 if nothing was drawn, and then no control codes are sent; otherwise the line is
    // cleared from its start.
    if (shownPercent >= 0)
        std::fprintf (stderr, "\r\033[K");
}

void ProgressBar::show (double fractionDone, double audioSeconds)
{
    const auto percent = juce::jlimit (0, 100, (int) (fractionDone * 100.0));

    if (! onTerminal || audioSeconds <= shortestFileWithBar || percent == shownPercent)
        return;

    shownPercent = percent;
    // Rounds down, so 99 percent fills 29 of 30 places and only 100 fills the bar.
    const auto filled = percent * barWidth / 100;
    const auto bar = juce::String::repeatedString ("#", filled) + juce::String::repeatedString ("-", barWidth - filled);
    std::fprintf (stderr, "\r%s [%s] %3d%%", label.toRawUTF8(), bar.toRawUTF8(), percent);
    std::fflush (stderr);
}
