#include "PreviewCommandLine.h"

#include "Arguments.h"
#include "ParameterSettings.h"
#include "editor/SkinImages.h"
#include "processor/parameters/Settings.h"

namespace
{
constexpr int helpWidth = 78;

juce::String checkClipAmount (const juce::String& text, std::optional<double>& clipAmount)
{
    double amount = 0.0;

    if (! readNumber (text.trim(), amount) || amount < 0.0)
        return "--clip takes an overshoot of 0 or more in full-scale units, such as 0.3, not \"" + text + "\"";

    clipAmount = amount;
    return {};
}

// The scales of the panel's Size menu, as factors: 1, 1.25, 1.5, 2, 3.
juce::StringArray scaleTexts()
{
    juce::StringArray texts;

    for (const auto& size : settingTable[editorSizeSetting])
        texts.add (juce::String (size.value / 100.0).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."));

    return texts;
}

juce::String checkScale (const juce::String& text, float& scale)
{
    double number = 0.0;

    if (readNumber (text.trim(), number))
        for (const auto& size : settingTable[editorSizeSetting])
            if (size.value / 100.0 == number)
            {
                scale = (float) number;
                return {};
            }

    return "--scale takes one of " + scaleTexts().joinIntoString (", ") + ", not \"" + text + "\"";
}

juce::String checkCombination (const PreviewOptions& options)
{
    if (options.exportFolder.isNotEmpty())
    {
        const auto asksForAPicture = options.output.isNotEmpty() || options.skinFolder.isNotEmpty()
                                  || ! options.settings.isEmpty() || options.clipAmount.has_value()
                                  || options.scale != 1.0f;
        return asksForAPicture ? "--export-skin takes only --force; export first, then preview with --skin"
                               : juce::String();
    }

    if (options.output.isEmpty())
        return "no OUTPUT.png given (see --help)";

    if (! options.output.endsWithIgnoreCase (".png"))
        return "the output is a PNG and its name must end in .png: " + options.output;

    return {};
}

// The user's skin folder as its owner would write it.
juce::String usersSkinFolderText()
{
    const auto folder = skinFolderFor (juce::SystemStats::getOperatingSystemName());
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (folder.isAChildOf (home))
        return "~/" + folder.getRelativePathFrom (home);

    return folder.getFullPathName();
}

// Words joined by ", " into lines no wider than the help text.
juce::String wrapped (const juce::StringArray& words)
{
    juce::String text, line;

    for (int i = 0; i < words.size(); ++i)
    {
        const auto word = words[i] + (i + 1 < words.size() ? "," : ".");

        if (line.isNotEmpty() && line.length() + 1 + word.length() > helpWidth)
        {
            text << line << "\n";
            line.clear();
        }

        line << (line.isEmpty() ? "" : " ") << word;
    }

    return text + line + "\n";
}
}

juce::String PreviewCommandLine::parse (const juce::StringArray& arguments, PreviewOptions& options)
{
    juce::String error;

    for (int i = 0; i < arguments.size() && error.isEmpty(); ++i)
    {
        const auto& argument = arguments[i];
        juce::String value;

        if (argument == "-h" || argument == "--help")
            options.help = true;
        else if (argument == "--force")
            options.force = true;
        else if (takeOptionValue (arguments, i, "--export-skin", value, error))
            options.exportFolder = value;
        else if (takeOptionValue (arguments, i, "--skin", value, error))
            options.skinFolder = value;
        else if (takeOptionValue (arguments, i, "--set", value, error))
            options.settings.add (value);
        else if (takeOptionValue (arguments, i, "--clip", value, error))
            error = error.isEmpty() ? checkClipAmount (value, options.clipAmount) : error;
        else if (takeOptionValue (arguments, i, "--scale", value, error))
            error = error.isEmpty() ? checkScale (value, options.scale) : error;
        else if (argument.startsWith ("-") && argument.length() > 1)
            error = "unknown option " + argument + " (see --help)";
        else if (options.output.isNotEmpty())
            error = "one OUTPUT.png only, not also " + argument;
        else
            options.output = argument;
    }

    if (error.isNotEmpty() || options.help)
        return error;

    return checkCombination (options);
}

juce::String PreviewCommandLine::helpText()
{
    return R"help(Usage: strevik-preview [options] OUTPUT.png
       strevik-preview --export-skin DIR [--force]

Draws the Strevik plug-in's editor as it opens on a fresh instance into a
150 x 525 PNG, without a display: the real editor, dressed from the user's
skin folder ()help" + usersSkinFolderText() + R"help() or from --skin DIR by the same
rules. An existing OUTPUT.png is replaced.

Options:
  --skin DIR            the skin folder to draw instead of the user's
)help" + ParameterSettings::optionHelp() + R"help(  --clip AMOUNT         light the clipping lamp as the plug-in does for an
                        overshoot of AMOUNT past the ceiling, in full-scale
                        units (0.3; 1 or more shows the last frame); default 0
  --scale S             draw it as a screen with S pixels to each of the
                        editor's shows it, drawn from the images of that pixel
                        ratio: )help" + scaleTexts().joinIntoString (", ") + R"help( (300 x 1050 at 2); default 1
  --export-skin DIR     write the compiled-in skin images into DIR, made if
                        missing, at every pixel ratio, as the starting point
                        of a new skin
  --force               let --export-skin replace files that are there
  -h, --help            show this text

)help" + ParameterSettings::parametersHelp() + ParameterSettings::settingsHelp() + R"help(
Skin files, read in this order (a knob's own file wins over knob.png):
)help" + wrapped (skinFileNames()) + R"help(Each may also come as NAME@2x.png and NAME@3x.png, with two and three times
the pixels along each side, which screens of higher scales show; a part with
any file of its own in the folder shows only the folder's files. A file that
is not an image leaves its part empty, as in the plug-in; the tool says which.

Examples:
  strevik-preview --export-skin my-skin
  strevik-preview --skin my-skin --set "Ceiling=-6" --clip 0.3 my-skin.png
  strevik-preview --skin my-skin --scale 2 my-skin@2x.png

Exit status: 0 when the picture or the skin was written; 1 when not, with the
reason on the error stream.
)help";
}
