#include "Preview.h"
#include "SkinImages.h"
#include "editor/PixelRatios.h"
#include "processor/parameters/Parameters.h"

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

PaintedSkin paintSkin (int pixelRatio)
{
    const juce::Colour amber (0xffffa21a), red (0xffff2a1c);
    const auto* agc = parameterTable[autoGainParam].shortName;
    const auto* cut = parameterTable[cutParam].shortName;
    return { paintFaceplate (pixelRatio), paintKnobStrip (pixelRatio), paintLampStrip (pixelRatio),
             paintSwitch (agc, true, amber, pixelRatio), paintSwitch (agc, false, amber, pixelRatio),
             paintSwitch (cut, true, red, pixelRatio), paintSwitch (cut, false, red, pixelRatio) };
}

bool writeSkin (const PaintedSkin& skin, const juce::File& folder, int pixelRatio)
{
    const auto write = [&] (const juce::Image& image, const char* name)
    {
        return writePng (image, folder.getChildFile (PixelRatios::fileName (name, pixelRatio)));
    };

    return write (skin.faceplate, "faceplate.png")
        && write (skin.knob, "knob.png")
        && write (skin.lamp, "clipping_led.png")
        && write (skin.agcOn, "switch_agc_on.png")
        && write (skin.agcOff, "switch_agc_off.png")
        && write (skin.cutOn, "switch_cut_on.png")
        && write (skin.cutOff, "switch_cut_off.png");
}

int run (const juce::StringArray& arguments)
{
    if (arguments.size() < 1 || arguments.size() > 2)
    {
        std::cerr << "Usage: strevik-skin-painter <image folder> [<preview.png>]\n"
                     "Paints the compiled-in skin images, at every pixel ratio, into <image folder>\n"
                     "(normally resources/images) and, if asked, a preview of the assembled panel." << std::endl;
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (arguments[0]);

    if (! folder.isDirectory())
    {
        std::cerr << "Not a folder: " << folder.getFullPathName() << std::endl;
        return 1;
    }

    for (const auto pixelRatio : PixelRatios::all)
        if (! writeSkin (paintSkin (pixelRatio), folder, pixelRatio))
            return 1;

    if (arguments.size() == 2 && ! writePng (composePreview (paintSkin (1)), cwd.getChildFile (arguments[1])))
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
