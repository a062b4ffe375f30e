/*
 * Turns the command line into one of two jobs: exporting the compiled-in skin, or drawing the
 * plug-in's editor into a PNG. The checks return a text that is empty on success; the first that
 * is not goes through fail() to the error stream and gives exit status 1. A preview checks its
 * paths and skin folder before it builds a processor, applies the settings to that processor, and
 * writes the picture last, so a refused run leaves an existing output as it was.
 */
#include "EditorPicture.h"
#include "ParameterSettings.h"
#include "PreviewCommandLine.h"
#include "SkinExport.h"
#include "SkinFolderCheck.h"
#include "editor/SkinImages.h"

#include <iostream>

namespace
{
constexpr int written = 0, failed = 1;

int fail (const juce::String& message)
{
    std::cerr << "strevik-preview: " << message << std::endl;
    return failed;
}

juce::File fileFor (const juce::String& path)
{
    // An absolute path replaces the working directory in getChildFile, so both relative and
    // absolute arguments work.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// The fresh processor as --set reaches it.
class ProcessorTarget final : public ParameterSettings::Target
{
public:
    explicit ProcessorTarget (StrevikAudioProcessor& processorToSet) : processor (processorToSet) {}

    juce::StringArray parameterNames() override
    {
        juce::StringArray names;

        for (int i = 0; i < processor.getNumParameters(); ++i)
            names.add (processor.getParameterName (i));

        return names;
    }

    bool takeState (const juce::MemoryBlock& block) override
    {
        // setStateInformation returns nothing, so there is no refusal to pass on and the block
        // counts as taken.
        processor.setStateInformation (block.getData(), (int) block.getSize());
        return true;
    }

    juce::String valueText (int index) override  { return processor.getParameterText (index); }

    juce::MemoryBlock state() override
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

private:
    // Held by reference: the processor must outlive this target, which preview() ensures by
    // declaring it first.
    StrevikAudioProcessor& processor;
};

juce::String checkOutput (const juce::File& output)
{
    if (output.isDirectory())
        return output.getFullPathName() + " is a folder";

    // The folder is not made here; it must exist because writePng puts its temporary file beside
    // the target.
    if (! output.getParentDirectory().isDirectory())
        return "cannot write " + output.getFullPathName() + ": no folder " + output.getParentDirectory().getFullPathName();

    return {};
}

// The folder named by --skin, which must be one, or none for the user's.
juce::String checkSkinFolder (const juce::String& path, std::optional<juce::File>& skinFolder)
{
    // Leaves skinFolder unset, which preview() reads as a request for the user's folder.
    if (path.isEmpty())
        return {};

    const auto folder = fileFor (path);

    if (! folder.isDirectory())
        return "--skin " + path + ": " + (folder.exists() ? "not a folder" : "no such folder");

    skinFolder = folder;
    return {};
}

void warnOfUndecodableFiles (const juce::File& folder)
{
    for (const auto& name : SkinFolderCheck::findUndecodable (folder))
        std::cerr << "strevik-preview: " << folder.getChildFile (name).getFullPathName()
                  << " is no image the plug-in can decode (PNG, JPEG or GIF); its part stays empty, as in the plug-in"
                  << std::endl;
}

// Written beside the target first, so a failure leaves no partial file.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::TemporaryFile temporary (file);

    {
        // The inner scope closes the stream before the move below, since some platforms refuse to
        // rename an open file.
        juce::FileOutputStream stream (temporary.getFile());

        if (stream.failedToOpen() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
            return false;

        // Buffered bytes reach the disk here, so a late failure such as a full disk shows in the
        // status checked next.
        stream.flush();

        if (stream.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

int exportSkin (const PreviewOptions& options)
{
    if (auto problem = SkinExport::writeCompiledInSkin (fileFor (options.exportFolder), options.force); problem.isNotEmpty())
        return fail (problem);

    return written;
}

int preview (const PreviewOptions& options)
{
    const auto output = fileFor (options.output);

    if (auto problem = checkOutput (output); problem.isNotEmpty())
        return fail (problem);

    std::optional<juce::File> skinFolder;

    if (auto problem = checkSkinFolder (options.skinFolder, skinFolder); problem.isNotEmpty())
        return fail (problem);

    // Used by the two folder checks only; the drawing gets the optional itself and so still knows
    // whether --skin was given.
    const auto folderShown = skinFolder.value_or (skinFolderFor (juce::SystemStats::getOperatingSystemName()));

    // Has to come before the undecodable check and the drawing, which open the files and could
    // hang on a pipe.
    if (auto problem = SkinFolderCheck::findUnreadable (folderShown); problem.isNotEmpty())
        return fail (problem);

    StrevikAudioProcessor processor;
    juce::MemoryBlock state;
    // The settings start from the state of a fresh instance, taken before anything has changed it.
    processor.getStateInformation (state);
    ProcessorTarget target (processor);

    if (auto problem = ParameterSettings::apply (options.settings, state, target); problem.isNotEmpty())
        return fail (problem);

    // No audio is run, so the overshoot is put into the processor directly; without --clip it is
    // 0.
    processor.clipAmount = (float) options.clipAmount.value_or (0.0);
    warnOfUndecodableFiles (folderShown);

    if (! writePng (EditorPicture::draw (processor, skinFolder, options.scale), output))
        return fail ("cannot write " + output.getFullPathName());

    return written;
}
}

int main (int argc, char* argv[])
{
    // Declared first so that it is destroyed last, after the processor and the images that rely on
    // JUCE's GUI systems.
    const juce::ScopedJuceInitialiser_GUI juceSystems;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    PreviewOptions options;

    if (auto problem = PreviewCommandLine::parse (arguments, options); problem.isNotEmpty())
        return fail (problem);

    if (options.help)
    {
        std::cout << PreviewCommandLine::helpText();
        return written;
    }

    return options.exportFolder.isNotEmpty() ? exportSkin (options) : preview (options);
}
