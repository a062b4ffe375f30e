#include "Preview.h"
#include "SkinImages.h"
#include "processor/Parameters.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::cerr << "Cannot write " << file.getFullPathName() << std::endl;
        return false;
    }

    std::cout << "Wrote " << file.getFullPathName() << std::endl;
    return true;
}

PaintedSkin paintSkin()
{
    const juce::Colour amber (0xffffa21a), red (0xffff2a1c);
    const auto* agc = parameterTable[autoGainParam].shortName;
    const auto* cut = parameterTable[cutParam].shortName;
    return { paintFaceplate(), paintKnobStrip(), paintLampStrip(),
             paintSwitch (agc, true, amber), paintSwitch (agc, false, amber),
             paintSwitch (cut, true, red), paintSwitch (cut, false, red) };
}

bool writeSkin (const PaintedSkin& skin, const juce::File& folder)
{
    return writePng (skin.faceplate, folder.getChildFile ("faceplate.png"))
        && writePng (skin.knob, folder.getChildFile ("knob.png"))
        && writePng (skin.lamp, folder.getChildFile ("clipping_led.png"))
        && writePng (skin.agcOn, folder.getChildFile ("switch_agc_on.png"))
        && writePng (skin.agcOff, folder.getChildFile ("switch_agc_off.png"))
        && writePng (skin.cutOn, folder.getChildFile ("switch_cut_on.png"))
        && writePng (skin.cutOff, folder.getChildFile ("switch_cut_off.png"));
}

int run (const juce::StringArray& arguments)
{
    if (arguments.size() < 1 || arguments.size() > 2)
    {
        std::cerr << "Usage: strevik-skin-painter <image folder> [<preview.png>]\n"
                     "Paints the compiled-in skin images into <image folder> (normally resources/images)\n"
                     "and, if asked, a preview of the assembled panel." << std::endl;
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (arguments[0]);

    if (! folder.isDirectory())
    {
        std::cerr << "Not a folder: " << folder.getFullPathName() << std::endl;
        return 1;
    }

    const auto skin = paintSkin();

    if (! writeSkin (skin, folder))
        return 1;

    if (arguments.size() == 2 && ! writePng (composePreview (skin), cwd.getChildFile (arguments[1])))
        return 1;

    return 0;
}
}

int main (int argc, char* argv[])
{
    const auto result = run (juce::StringArray (argv + 1, argc - 1));
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
