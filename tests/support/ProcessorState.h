#pragma once

#include "processor/StrevikAudioProcessor.h"

#include <string>

// A processor's saved-state block as bytes, and bytes handed back as a host does.
inline std::string savedState (StrevikAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

inline void restore (StrevikAudioProcessor& processor, const std::string& bytes)
{
    processor.setStateInformation (bytes.data(), (int) bytes.size());
}
