#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// A folder of a test's own, made with a name no other test running at the
// same time can be given (mkdtemp), and removed with all in it afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("strevik-test-XXXXXX").getFullPathName().toStdString();

        if (mkdtemp (pattern.data()) != nullptr)
            folder = juce::File (pattern);
    }

    ~ScratchFolder()  { folder.deleteRecursively(); }

    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const juce::File& get() const noexcept  { return folder; }

private:
    juce::File folder;
};
