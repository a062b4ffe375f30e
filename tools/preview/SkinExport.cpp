/*
 * Copies the compiled-in skin images into a folder, testing for every refusal it can foresee
 * before it makes the folder or writes a file.
 */
#include "SkinExport.h"

#include "editor/SkinImages.h"

juce::String SkinExport::writeCompiledInSkin (const juce::File& folder, bool replaceExisting)
{
    if (folder.existsAsFile())
        return folder.getFullPathName() + " is a file, not a folder";

    const auto files = compiledInSkinFiles();

    // All names are checked before the first write, so one existing file stops the export with the
    // folder untouched.
    if (! replaceExisting)
        for (const auto& file : files)
            if (const auto target = folder.getChildFile (file.name); target.exists())
                return target.getFullPathName() + " exists (--force replaces it)";

    // Succeeds for a folder that already exists.
    if (const auto made = folder.createDirectory(); made.failed())
        return "cannot make the folder " + folder.getFullPathName() + ": " + made.getErrorMessage();

    // Stops at the first failure; files written before it stay in place.
    for (const auto& file : files)
        if (const auto target = folder.getChildFile (file.name); ! target.replaceWithData (file.data, file.size))
            return "cannot write " + target.getFullPathName();

    return {};
}
