#include "PreviewTest.h"
#include "support/BadInputCase.h"
#include "support/FolderSnapshot.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::StringArray previewInto (const juce::File& folder, juce::StringArray arguments)
{
    arguments.add (inFolder (folder, "out.png"));
    return arguments;
}

const BadInputCase badInputCases[] {
    { "UnknownOption",
      [] (const juce::File& folder) { return previewInto (folder, { "--colour", "red" }); },
      "unknown option --colour", 1 },
    { "UnknownParameter",
      [] (const juce::File& folder) { return previewInto (folder, { "--set", "Loudness=3" }); },
      "unknown parameter \"Loudness\"; the plug-in has \"Cut (Bypass)\", \"Pre Gain\", \"Ceiling\", \"Post Gain\", \"Auto Gain Compensation\"", 1 },
    { "ValueWithAUnit",
      [] (const juce::File& folder) { return previewInto (folder, { "--set", "Ceiling=-6dB" }); },
      "the value of Ceiling is not a number: \"-6dB\"", 1 },
    { "NegativeClipAmount",
      [] (const juce::File& folder) { return previewInto (folder, { "--clip", "-0.1" }); },
      "--clip takes an overshoot of 0 or more", 1 },
    { "ScaleOffTheSizeMenu",
      [] (const juce::File& folder) { return previewInto (folder, { "--scale", "1.75" }); },
      "--scale takes one of 1, 1.25, 1.5, 2, 3, not \"1.75\"", 1 },
    { "MissingSkinFolder",
      [] (const juce::File& folder) { return previewInto (folder, { "--skin", inFolder (folder, "no-skin") }); },
      "no-skin: no such folder", 1 },
    { "SkinFolderThatIsAFile",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin").replaceWithText ("a file");
          return previewInto (folder, { "--skin", inFolder (folder, "skin") });
      },
      "skin: not a folder", 1 },
    { "SkinImageThatIsAPipe",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin").createDirectory();
          mkfifo (inFolder (folder, "skin/knob.png").toRawUTF8(), 0600);
          return previewInto (folder, { "--skin", inFolder (folder, "skin") });
      },
      "knob.png is not a regular file", 1 },
    { "NoOutput",
      [] (const juce::File&) { return juce::StringArray { "--clip", "0.3" }; },
      "no OUTPUT.png given", 1 },
    { "OutputInAMissingFolder",
      [] (const juce::File& folder) { return juce::StringArray { inFolder (folder, "missing/out.png") }; },
      "no folder ", 1 },
    { "OutputThatIsAFolder",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("out.png").createDirectory();
          return juce::StringArray { inFolder (folder, "out.png") };
      },
      "out.png is a folder", 1 },
    { "OutputNotAPng",
      [] (const juce::File& folder) { return juce::StringArray { inFolder (folder, "out.jpg") }; },
      "its name must end in .png", 1 },
    { "ExportOverAnExistingSkin",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin/knob.png").create();
          return juce::StringArray { "--export-skin", inFolder (folder, "skin") };
      },
      "knob.png exists (--force replaces it)", 1 },
    { "ExportIntoAFile",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin").replaceWithText ("a file");
          return juce::StringArray { "--export-skin", inFolder (folder, "skin"), "--force" };
      },
      "is a file, not a folder", 1 },
    { "ExportWithPreviewOptions",
      [] (const juce::File& folder) { return previewInto (folder, { "--export-skin", inFolder (folder, "skin"), "--clip", "1" }); },
      "--export-skin takes only --force", 1 },
};

class PreviewBadInput : public PreviewTest, public testing::WithParamInterface<BadInputCase>
{
};
}

TEST_P (PreviewBadInput, GivesItsReasonAndWritesNothing)
{
    const auto arguments = GetParam().setup (folder);
    const auto before = snapshot (folder);

    const auto run = runPreview (arguments);

    EXPECT_EQ (run.exitCode, GetParam().expectedExitCode) << run.output;
    EXPECT_TRUE (run.output.startsWith ("strevik-preview: ")) << run.output;
    EXPECT_TRUE (run.output.contains (GetParam().expectedMessage)) << run.output;
    EXPECT_TRUE (snapshot (folder) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P (Cases, PreviewBadInput, testing::ValuesIn (badInputCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// Root reads any file, so this case only means something to other users.
TEST_F (PreviewTest, SkinImageWithoutReadPermissionIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can read the file anyway";

    const auto skin = folder.getChildFile ("skin");
    const auto faceplate = skin.getChildFile ("faceplate.png");
    ASSERT_TRUE (faceplate.create().wasOk());
    chmod (faceplate.getFullPathName().toRawUTF8(), 0);

    const auto run = runPreview ({ "--skin", skin.getFullPathName(), path ("out.png") });

    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("cannot read " + faceplate.getFullPathName())) << run.output;
    EXPECT_FALSE (folder.getChildFile ("out.png").exists());
}
