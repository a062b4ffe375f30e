/*
 * Looks through the skin files present in a folder for those that would stop the editor's drawing
 * or leave a part empty. Both checks share one list of present files; findUnreadable should run
 * first, because findUndecodable opens the files without asking what kind they are.
 */
#include "SkinFolderCheck.h"

#include "editor/PixelRatios.h"
#include "editor/SkinImages.h"

#include <filesystem>

namespace
{
juce::Array<juce::File> presentSkinFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;

    for (const auto& name : skinFileNames())
        for (const auto pixelRatio : PixelRatios::all)
            if (const auto ratioName = PixelRatios::fileName (name, pixelRatio); skinFileExists (folder, ratioName))
                files.add (folder.getChildFile (ratioName));

    return files;
}

// A pipe or a device would block or never end when read.
bool isRegularFile (const juce::File& file)
{
    // With an error code the call does not throw; a file whose status cannot be read counts as not
    // regular.
    std::error_code error;
    return std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
}
}

juce::String SkinFolderCheck::findUnreadable (const juce::File& folder)
{
    for (const auto& file : presentSkinFiles (folder))
    {
        if (! isRegularFile (file))
            return file.getFullPathName() + " is not a regular file";

        // Opened only after the test above, since opening a pipe can block.
        if (juce::FileInputStream stream (file); stream.failedToOpen())
            return "cannot read " + file.getFullPathName() + ": " + stream.getStatus().getErrorMessage();
    }

    return {};
}

juce::StringArray SkinFolderCheck::findUndecodable (const juce::File& folder)
{
    juce::StringArray undecodable;

    for (const auto& file : presentSkinFiles (folder))
        if (! juce::ImageFileFormat::loadFrom (file).isValid())
            undecodable.add (file.getFileName());

    return undecodable;
}
