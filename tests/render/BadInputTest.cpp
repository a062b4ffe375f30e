#include "RenderToolRun.h"
#include "TestAudioFiles.h"
#include "support/BadInputCase.h"
#include "support/FolderSnapshot.h"

namespace
{
void writeStereoWav (const juce::File& file)
{
    TestAudioFiles::write (file, TestAudioFiles::toneWithTransients (4800), 48000.0, 16);
}

juce::StringArray renderInWav (const juce::File& folder, const juce::StringArray& more = {})
{
    writeStereoWav (folder.getChildFile ("in.wav"));
    juce::StringArray arguments { inFolder (folder, "in.wav"), "-o", inFolder (folder, "out.wav") };
    arguments.addArray (more);
    return arguments;
}

const BadInputCase badInputCases[] = {
    { "MissingFile",
      [] (const juce::File& folder) { return juce::StringArray { inFolder (folder, "missing.wav"), "-o", inFolder (folder, "out.wav") }; },
      "missing.wav: no such file", 1 },
    { "FolderAsInput",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("takes.wav").createDirectory();
          return juce::StringArray { inFolder (folder, "takes.wav"), "-o", inFolder (folder, "out.wav") };
      },
      "takes.wav: is a folder", 1 },
    { "OutputIsTheInput",
      [] (const juce::File& folder)
      {
          writeStereoWav (folder.getChildFile ("in.wav"));
          return juce::StringArray { inFolder (folder, "in.wav"), "-o", inFolder (folder, "in.wav"), "--force" };
      },
      "would overwrite the input", 1 },
    { "UnknownParameter",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "Loudness=3" }); },
      "unknown parameter \"Loudness\"; the plug-in has \"Cut (Bypass)\", \"Pre Gain\", \"Ceiling\", \"Post Gain\", \"Auto Gain Compensation\"", 2 },
    { "GarbageValue",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "Ceiling=-6dB" }); },
      "the value of Ceiling is not a number: \"-6dB\"", 2 },
    { "SwitchValueOtherThanZeroOrOne",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "Cut (Bypass)=0.5" }); },
      "Cut (Bypass) did not take the value 0.5", 2 },
    { "SettingNotAChoice",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "Oversampling=3" }); },
      "Oversampling takes one of 1, 2, 4, 8, 16, not \"3\"", 2 },
    { "SettingRenderOnlyChoiceForPlayback",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "oversampling=32" }); },
      "Oversampling takes one of 1, 2, 4, 8, 16, not \"32\"", 2 },
    { "SettingNotAWholeNumber",
      [] (const juce::File& folder) { return renderInWav (folder, { "--set", "HoldCeiling=0.5" }); },
      "HoldCeiling takes one of 0, 1, 2, not \"0.5\"", 2 },
    { "TruncatedWav",
      [] (const juce::File& folder)
      {
          const auto file = folder.getChildFile ("in.wav");
          writeStereoWav (file);
          juce::FileOutputStream stream (file);
          stream.setPosition (file.getSize() / 2);
          stream.truncate();
          return juce::StringArray { file.getFullPathName(), "-o", inFolder (folder, "out.wav") };
      },
      "in.wav: is cut short", 1 },
    { "SixChannels",
      [] (const juce::File& folder)
      {
          TestAudioFiles::write (folder.getChildFile ("in.wav"), juce::AudioBuffer<float> (6, 480), 48000.0, 24);
          return juce::StringArray { inFolder (folder, "in.wav"), "-o", inFolder (folder, "out.wav") };
      },
      "in.wav: 6 channels: only mono and stereo files can be rendered", 1 },
    { "NotAudio",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("in.wav").replaceWithText ("RIFF but not really");
          return juce::StringArray { inFolder (folder, "in.wav"), "-o", inFolder (folder, "out.wav") };
      },
      "in.wav: not a readable WAV, AIFF or FLAC file", 1 },
    { "OutputInAnotherFormat",
      [] (const juce::File& folder)
      {
          writeStereoWav (folder.getChildFile ("in.wav"));
          return juce::StringArray { inFolder (folder, "in.wav"), "-o", inFolder (folder, "out.flac") };
      },
      "the output must be a WAV file like the input", 1 },
    { "PluginThatWillNotLoad",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("Broken.so").replaceWithText ("not a shared object");
          return renderInWav (folder, { "--plugin", inFolder (folder, "Broken.so") });
      },
      "the plug-in did not load", 2 },
    { "BadBlockSize",
      [] (const juce::File& folder) { return renderInWav (folder, { "--block", "0" }); },
      "--block takes a whole number of samples", 2 },
    { "SeveralInputsIntoOneFile",
      [] (const juce::File& folder)
      {
          writeStereoWav (folder.getChildFile ("a.wav"));
          return juce::StringArray { inFolder (folder, "a.wav"), inFolder (folder, "a.wav"), "-o", inFolder (folder, "out.wav") };
      },
      "with several inputs, -o must name an existing folder", 2 },
};
}

class BadInput : public RenderToolTest, public testing::WithParamInterface<BadInputCase>
{
};

TEST_P (BadInput, GivesItsErrorAndLeavesNoFileBehind)
{
    const auto& badCase = GetParam();
    const auto arguments = badCase.setup (folder);
    const auto before = snapshot (folder);

    const auto run = runRenderTool (arguments);

    EXPECT_EQ (run.exitCode, badCase.expectedExitCode) << run.output;
    EXPECT_TRUE (run.output.contains (badCase.expectedMessage)) << run.output;
    EXPECT_TRUE (snapshot (folder) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P (Cases, BadInput, testing::ValuesIn (badInputCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
