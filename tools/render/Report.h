#pragma once

#include "FileRenderer.h"

// The report the tool prints: one line per file and a summary, or the same as JSON.
namespace Report
{
juce::String line (const RenderResult& result);
juce::String summary (const juce::Array<RenderResult>& results);
juce::String json (const juce::Array<RenderResult>& results);
}
