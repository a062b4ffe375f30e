#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <map>

// Every entry's path under a folder, with the contents of the regular files
// (reading a pipe would block), to tell whether a run of a tool left the
// folder as it was.
inline std::map<juce::String, juce::MemoryBlock> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();
        juce::MemoryBlock contents;

        if (std::filesystem::is_regular_file (file.getFullPathName().toStdString()))
            file.loadFileAsData (contents);

        entries[file.getRelativePathFrom (folder)] = contents;
    }

    return entries;
}
