/*
 * Reads the arguments of the render tool into RenderOptions and holds its help text. parse() goes
 * through the arguments once, stops at the first error, and then checks that inputs and output fit
 * together. Paths are taken as plain text here, without a look at the disk; only the block size
 * has its value checked.
 */
#include "CommandLine.h"

#include "Arguments.h"
#include "ParameterSettings.h"

namespace
{
// 65536 samples.
constexpr int largestBlockSize = 1 << 16;

juce::String checkBlockSize (const juce::String& text, int& blockSize)
{
    const auto trimmed = text.trim();
    // Digits only, so signs, decimals and units fail. Six characters are enough for the largest
    // size and keep the number far inside an int, so getIntValue cannot overflow: "999999" is read
    // correctly and then refused by the range check.
    const auto isWholeNumber = trimmed.isNotEmpty() && trimmed.length() <= 6 && trimmed.containsOnly ("0123456789");
    const auto size = trimmed.getIntValue();

    if (! isWholeNumber || size < 1 || size > largestBlockSize)
        return "--block takes a whole number of samples from 1 to " + juce::String (largestBlockSize)
             + ", not \"" + text + "\"";

    // Reached only by a valid size; after a refusal the caller's value is unchanged.
    blockSize = size;
    return {};
}
}

juce::String CommandLine::parse (const juce::StringArray& arguments, RenderOptions& options)
{
    juce::String error;

    // i also moves inside takeOptionValue when an option's value is the next argument, so a value
    // such as "-6" is not read as an option of its own.
    for (int i = 0; i < arguments.size() && error.isEmpty(); ++i)
    {
        const auto& argument = arguments[i];
        juce::String value;

        // The two spellings of the output option share a branch: once "-o" matches, the second
        // call is skipped, which matters because i has already moved. A missing value counts as a
        // match too and leaves its message in error, which --block keeps instead of checking an
        // empty text. Arguments that are no option become inputs in the order given, and a lone
        // "-" is one of them.
        if (argument == "-h" || argument == "--help")
            options.help = true;
        else if (argument == "--force")
            options.force = true;
        else if (argument == "--json")
            options.json = true;
        else if (takeOptionValue (arguments, i, "-o", value, error) || takeOptionValue (arguments, i, "--output", value, error))
            options.output = value;
        else if (takeOptionValue (arguments, i, "--plugin", value, error))
            options.pluginPath = value;
        else if (takeOptionValue (arguments, i, "--set", value, error))
            options.settings.add (value);
        else if (takeOptionValue (arguments, i, "--state", value, error))
            options.stateFile = value;
        else if (takeOptionValue (arguments, i, "--save-state", value, error))
            options.saveStateFile = value;
        else if (takeOptionValue (arguments, i, "--block", value, error))
            error = error.isEmpty() ? checkBlockSize (value, options.blockSize) : error;
        else if (argument.startsWith ("-") && argument.length() > 1)
            error = "unknown option " + argument + " (see --help)";
        else
            options.inputs.add (argument);
    }

    // Help skips the checks below, so it needs neither inputs nor an output.
    if (error.isNotEmpty() || options.help)
        return error;

    // Saving the state is a job of its own: with --save-state, a run without inputs is accepted.
    if (options.inputs.isEmpty() && options.saveStateFile.isEmpty())
        return "no input file given (see --help)";

    // An output is asked for only when there is something to render. Whether it names a file or a
    // folder is not decided here.
    if (! options.inputs.isEmpty() && options.output.isEmpty())
        return "no output given: use -o OUTPUT, or -o DIR for several inputs";

    return {};
}

juce::String CommandLine::helpText()
{
    // The option, parameter and setting descriptions come from ParameterSettings, between the
    // pieces of the raw string. The preview tool's help uses the same functions, so a change there
    // shows in both tools.
    return R"help(Usage: strevik-render INPUT -o OUTPUT [options]
       strevik-render INPUT... -o DIR [options]

Renders WAV, AIFF and FLAC files through the Strevik plug-in into files of the
same format, sample rate and bit depth. Mono files pass through unchanged, as
the plug-in leaves them; files with more than two channels are refused. The
plug-in renders offline, so RenderOversampling applies (0: the Oversampling
factor); its latency is taken out, so the output lines up with the input,
sample for sample, at the same length.

Options:
  -o, --output PATH     output file, or an existing folder for one or more inputs
)help" + ParameterSettings::optionHelp() + R"help(  --state FILE          start from a saved-state block (before any --set)
  --save-state FILE     write the saved-state block in effect to FILE
  --plugin PATH         a VST 3 bundle or VST 2.4 plug-in to use instead of
                        the VST 3 installed with this program (or, in a build
                        folder, that build's VST 3)
  --block N             samples per processing block (default 512)
  --force               overwrite existing output files
  --json                print the report as JSON
  -h, --help            show this text

)help" + ParameterSettings::parametersHelp() + ParameterSettings::settingsHelp() + R"help(
Examples:
  strevik-render drums.wav -o drums-clipped.wav --set "Ceiling=-6"
  strevik-render mix.flac -o mix-hot.flac --set "Pre Gain=6" --set "Ceiling=-3"
  strevik-render takes/*.wav -o rendered/ --set "Ceiling=-6" --json
  strevik-render --set "Ceiling=-6" --set "Auto Gain Compensation=0" --save-state hot.state
  strevik-render in.aiff -o out.aiff --state hot.state --plugin build/Strevik_artefacts/Release/VST/Strevik.so
  strevik-render mix.wav -o mix-clean.wav --set "Ceiling=-3" --set "Oversampling=4"

Exit status: 0 when every file was rendered, 1 when some failed, 2 when nothing
could start (bad arguments, parameters or plug-in).
)help";
}
