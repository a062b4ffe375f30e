#include "PreviewTest.h"
#include "support/FolderSnapshot.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Prepares the files of one case in the folder and answers the arguments.
using CaseSetup = std::function<juce::StringArray (const juce::File& folder)>;

struct BadInputCase
{
    const char* name;
    CaseSetup setup;
    const char* expectedMessage;
};

void PrintTo (const BadInputCase& badCase, std::ostream* os)  { *os << badCase.name; }

juce::String inFolder (const juce::File& folder, const char* name)
{
    return folder.getChildFile (name).getFullPathName();
}

juce::StringArray previewInto (const juce::File& folder, juce::StringArray arguments)
{
    arguments.add (inFolder (folder, "out.png"));
    return arguments;
}

juce::StringArray skinHolding (const juce::File& folder, const char* fileName, const std::function<void (const juce::File&)>& make)
{
    const auto skin = folder.getChildFile ("skin");
    skin.createDirectory();
    make (skin.getChildFile (fileName));
    return previewInto (folder, { "--skin", skin.getFullPathName() });
}

const BadInputCase badInputCases[] {
    { "UnknownOption",
      [] (const juce::File& folder) { return previewInto (folder, { "--colour", "red" }); },
      "unknown option --colour" },
    { "UnknownParameter",
      [] (const juce::File& folder) { return previewInto (folder, { "--set", "Loudness=3" }); },
      "unknown parameter \"Loudness\"; the plug-in has \"Cut (Bypass)\", \"Pre Gain\", \"Ceiling\", \"Post Gain\", \"Auto Gain Compensation\"" },
    { "ValueWithAUnit",
      [] (const juce::File& folder) { return previewInto (folder, { "--set", "Ceiling=-6dB" }); },
      "the value of Ceiling is not a number: \"-6dB\"" },
    { "NegativeClipAmount",
      [] (const juce::File& folder) { return previewInto (folder, { "--clip", "-0.1" }); },
      "--clip takes an overshoot of 0 or more" },
    { "MissingSkinFolder",
      [] (const juce::File& folder) { return previewInto (folder, { "--skin", inFolder (folder, "no-skin") }); },
      "no-skin: no such folder" },
    { "SkinFolderThatIsAFile",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin").replaceWithText ("a file");
          return previewInto (folder, { "--skin", inFolder (folder, "skin") });
      },
      "skin: not a folder" },
    { "SkinImageThatIsAPipe",
      [] (const juce::File& folder)
      {
          return skinHolding (folder, "knob.png", [] (const juce::File& file)
                              { mkfifo (file.getFullPathName().toRawUTF8(), 0600); });
      },
      "knob.png is not a regular file" },
    { "NoOutput",
      [] (const juce::File&) { return juce::StringArray { "--clip", "0.3" }; },
      "no OUTPUT.png given" },
    { "OutputInAMissingFolder",
      [] (const juce::File& folder) { return juce::StringArray { inFolder (folder, "missing/out.png") }; },
      "no folder " },
    { "OutputThatIsAFolder",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("out.png").createDirectory();
          return juce::StringArray { inFolder (folder, "out.png") };
      },
      "out.png is a folder" },
    { "OutputNotAPng",
      [] (const juce::File& folder) { return juce::StringArray { inFolder (folder, "out.jpg") }; },
      "its name must end in .png" },
    { "ExportOverAnExistingSkin",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin/knob.png").create();
          return juce::StringArray { "--export-skin", inFolder (folder, "skin") };
      },
      "knob.png exists (--force replaces it)" },
    { "ExportIntoAFile",
      [] (const juce::File& folder)
      {
          folder.getChildFile ("skin").replaceWithText ("a file");
          return juce::StringArray { "--export-skin", inFolder (folder, "skin"), "--force" };
      },
      "is a file, not a folder" },
    { "ExportWithPreviewOptions",
      [] (const juce::File& folder) { return previewInto (folder, { "--export-skin", inFolder (folder, "skin"), "--clip", "1" }); },
      "--export-skin takes only --force" },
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

    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.startsWith ("strevik-preview: ")) << run.output;
    EXPECT_TRUE (run.output.contains (GetParam().expectedMessage)) << run.output;
    EXPECT_TRUE (snapshot (folder) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P (Cases, PreviewBadInput, testing::ValuesIn (badInputCases),
                          [] (const auto& info) { return std::string (info.param.name); });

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
