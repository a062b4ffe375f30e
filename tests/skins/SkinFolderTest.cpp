#include "editor/SkinImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Slot = SkinImage SkinImages::*;

const Slot allSlots[] { &SkinImages::faceplate, &SkinImages::preGainKnob, &SkinImages::ceilingKnob,
                        &SkinImages::postGainKnob, &SkinImages::agcOn, &SkinImages::agcOff,
                        &SkinImages::cutOn, &SkinImages::cutOff, &SkinImages::clipLed };

enum class Content { png, jpeg, corrupt, directory };

struct SkinFile
{
    const char* name;
    Content content;
    int width = 0, height = 0;
};

// A slot that the folder changes: the size of what it now shows, or 0 x 0 for an empty image.
struct Replacement
{
    Slot slot;
    int width, height;
};

struct SkinCase
{
    const char* name;
    std::vector<SkinFile> files;
    std::vector<Replacement> replacements;
};

const SkinCase skinCases[] {
    { "EmptyFolder", {}, {} },
    { "UnknownNamesIgnored", { { "background.png", Content::png, 5, 5 }, { "switch_bypass_on.png", Content::png, 6, 6 } }, {} },
    { "KnobStripReskinsAllKnobs", { { "knob.png", Content::png, 20, 482 } },
      { { &SkinImages::preGainKnob, 20, 482 }, { &SkinImages::ceilingKnob, 20, 482 }, { &SkinImages::postGainKnob, 20, 482 } } },
    { "OwnCeilingKnobWinsOverKnobStrip", { { "knob.png", Content::png, 20, 482 }, { "knob_ceiling.png", Content::png, 30, 241 } },
      { { &SkinImages::preGainKnob, 20, 482 }, { &SkinImages::ceilingKnob, 30, 241 }, { &SkinImages::postGainKnob, 20, 482 } } },
    { "DirectoryNamedLikeFaceplateIgnored", { { "faceplate.png", Content::directory } }, {} },
    { "CorruptFaceplateLeavesItEmpty", { { "faceplate.png", Content::corrupt } }, { { &SkinImages::faceplate, 0, 0 } } },
    { "JpegFaceplateDecodedByContent", { { "faceplate.png", Content::jpeg, 300, 1050 } }, { { &SkinImages::faceplate, 300, 1050 } } },
    { "EveryFileItsOwnSlot",
      { { "faceplate.png", Content::png, 11, 1 }, { "switch_agc_on.png", Content::png, 12, 1 },
        { "switch_agc_off.png", Content::png, 13, 1 }, { "switch_cut_on.png", Content::png, 14, 1 },
        { "switch_cut_off.png", Content::png, 15, 1 }, { "knob.png", Content::png, 16, 1 },
        { "knob_pregain.png", Content::png, 17, 1 }, { "knob_ceiling.png", Content::png, 18, 1 },
        { "knob_postgain.png", Content::png, 19, 1 }, { "clipping_led.png", Content::png, 20, 1 } },
      { { &SkinImages::faceplate, 11, 1 }, { &SkinImages::agcOn, 12, 1 }, { &SkinImages::agcOff, 13, 1 },
        { &SkinImages::cutOn, 14, 1 }, { &SkinImages::cutOff, 15, 1 }, { &SkinImages::preGainKnob, 17, 1 },
        { &SkinImages::ceilingKnob, 18, 1 }, { &SkinImages::postGainKnob, 19, 1 }, { &SkinImages::clipLed, 20, 1 } } },
};

void PrintTo (const SkinCase& skinCase, std::ostream* os)    { *os << skinCase.name; }

void writeImage (const juce::Image& image, juce::ImageFileFormat& format, const juce::File& file)
{
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (format.writeImageToStream (image, stream));
}

void writeSkinFile (const juce::File& folder, const SkinFile& skinFile)
{
    const auto file = folder.getChildFile (skinFile.name);

    switch (skinFile.content)
    {
        case Content::png:
        {
            juce::PNGImageFormat png;
            writeImage (juce::Image (juce::Image::ARGB, skinFile.width, skinFile.height, true), png, file);
            break;
        }
        case Content::jpeg:
        {
            juce::JPEGImageFormat jpeg;
            writeImage (juce::Image (juce::Image::RGB, skinFile.width, skinFile.height, true), jpeg, file);
            break;
        }
        case Content::corrupt:
            ASSERT_TRUE (file.replaceWithText ("\x89PNG but nothing after it"));
            break;
        case Content::directory:
            ASSERT_TRUE (file.createDirectory().wasOk());
            break;
    }
}
}

// Every test works in a folder of its own: the image cache remembers files by path.
class SkinFolder : public ::testing::Test
{
protected:
    void TearDown() override    { folder.deleteRecursively(); }

    void expectCompiledIn (const SkinImages& images, Slot slot) const
    {
        EXPECT_TRUE ((images.*slot).image == (defaults.*slot).image);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile temporary;
    juce::File folder = temporary.getFile();
    SkinImages defaults = loadSkinImages ({});
};

class SkinFolderContents : public SkinFolder,
                           public ::testing::WithParamInterface<SkinCase>
{
};

TEST_P (SkinFolderContents, ReplacesExactlyTheSlotsOfItsFiles)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (const auto& file : GetParam().files)
        writeSkinFile (folder, file);

    const auto images = loadSkinImages (folder);

    for (const auto slot : allSlots)
    {
        const auto& replacements = GetParam().replacements;
        const auto replacement = std::find_if (replacements.begin(), replacements.end(),
                                               [slot] (const auto& r) { return r.slot == slot; });

        if (replacement == replacements.end())
            expectCompiledIn (images, slot);
        else
            EXPECT_EQ ((images.*slot).image.getBounds(), juce::Rectangle<int> (replacement->width, replacement->height));
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, SkinFolderContents, ::testing::ValuesIn (skinCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (SkinFolder, KnobStripIsDecodedOnceForAllKnobs)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    writeSkinFile (folder, { "knob.png", Content::png, 7, 241 });

    const auto images = loadSkinImages (folder);
    EXPECT_TRUE (images.preGainKnob.image == images.ceilingKnob.image);
    EXPECT_TRUE (images.preGainKnob.image == images.postGainKnob.image);
}

TEST_F (SkinFolder, MissingFolderOrFileInsteadOfFolderKeepsCompiledInImages)
{
    for (const auto& notAFolder : { folder, folder.getSiblingFile (folder.getFileName() + ".file") })
    {
        if (notAFolder != folder)
        {
            ASSERT_TRUE (notAFolder.replaceWithText ("a file, not a folder"));
        }

        const auto images = loadSkinImages (notAFolder);
        for (const auto slot : allSlots)
            expectCompiledIn (images, slot);

        notAFolder.deleteFile();
    }
}

TEST_F (SkinFolder, FileExistsOnlyForFiles)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    writeSkinFile (folder, { "knob.png", Content::png, 1, 1 });
    writeSkinFile (folder, { "faceplate.png", Content::directory });

    EXPECT_TRUE (skinFileExists (folder, "knob.png"));
    EXPECT_FALSE (skinFileExists (folder, "faceplate.png"));
    EXPECT_FALSE (skinFileExists (folder, "clipping_led.png"));
    EXPECT_FALSE (skinFileExists ({}, "knob.png"));
}

TEST (SkinFolderLocation, FollowsTheOperatingSystem)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto applicationData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();

    EXPECT_EQ (skinFolderFor ("Mac OSX 13").getFullPathName(), home + "/Library/Application Support/Wexmoor/Strevik/Skins");
    EXPECT_EQ (skinFolderFor ("Linux").getFullPathName(), applicationData + "/Wexmoor/Strevik/Skins");

    // Only Windows itself treats the backslashes as separators and drops the last one.
    const auto windows = skinFolderFor ("Windows 10").getFullPathName();
    EXPECT_EQ (windows.trimCharactersAtEnd ("\\"), applicationData + "\\Wexmoor\\Strevik\\Skins");
}

TEST (SkinFolderLocation, UnknownSystemHasNone)
{
    for (const auto* name : { "", "BSD", "Android", "mac", "windows", "Darwin" })
        EXPECT_EQ (skinFolderFor (name), juce::File()) << name;
}

TEST_F (SkinFolder, UnknownSystemGetsCompiledInImages)
{
    const auto images = loadSkinImages (skinFolderFor ("Plan 9"));
    for (const auto slot : allSlots)
        expectCompiledIn (images, slot);
}

// Which file, at which pixel ratio, each scale draws a slot from.
struct RatioCase
{
    const char* name;
    std::vector<SkinFile> files;
    float scale;
    int width, height, pixelRatio; // of what the faceplate slot shows; 0 x 0 for an empty image
};

void PrintTo (const RatioCase& ratioCase, std::ostream* os)    { *os << ratioCase.name; }

const RatioCase ratioCases[] {
    { "CompiledInAt1", {}, 1.0f, 150, 525, 1 },
    { "CompiledInAt125TakesTheNextLargerRatio", {}, 1.25f, 300, 1050, 2 },
    { "CompiledInAt2", {}, 2.0f, 300, 1050, 2 },
    { "CompiledInAt25", {}, 2.5f, 450, 1575, 3 },
    { "CompiledInBeyond3TakesTheLargest", {}, 4.0f, 450, 1575, 3 },
    { "UsersOneXFileWinsOverCompiledInTwoX", { { "faceplate.png", Content::png, 11, 1 } }, 2.0f, 11, 1, 1 },
    { "UsersTwoXFileAt2", { { "faceplate.png", Content::png, 11, 1 }, { "faceplate@2x.png", Content::png, 22, 2 } },
      2.0f, 22, 2, 2 },
    { "UsersOneXFileAt1BesideATwoX", { { "faceplate.png", Content::png, 11, 1 }, { "faceplate@2x.png", Content::png, 22, 2 } },
      1.0f, 11, 1, 1 },
    { "UsersTwoXFileAloneServesEveryScale", { { "faceplate@2x.png", Content::png, 22, 2 } }, 1.0f, 22, 2, 2 },
    { "UsersThreeXFileAt2", { { "faceplate.png", Content::png, 11, 1 }, { "faceplate@3x.png", Content::png, 33, 3 } },
      2.0f, 33, 3, 3 },
    { "CorruptTwoXFileLeavesItsScalesEmpty", { { "faceplate.png", Content::png, 11, 1 }, { "faceplate@2x.png", Content::corrupt } },
      2.0f, 0, 0, 2 },
    { "DirectoryNamedLikeATwoXFileIgnored", { { "faceplate.png", Content::png, 11, 1 }, { "faceplate@2x.png", Content::directory } },
      2.0f, 11, 1, 1 },
};

class SkinFolderRatios : public SkinFolder,
                         public ::testing::WithParamInterface<RatioCase>
{
};

TEST_P (SkinFolderRatios, EachScaleTakesTheBestFileThereIs)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (const auto& file : GetParam().files)
        writeSkinFile (folder, file);

    const auto faceplate = SkinImageSources (folder).forScale (GetParam().scale).faceplate;
    EXPECT_EQ (faceplate.image.getBounds(), juce::Rectangle<int> (GetParam().width, GetParam().height));
    EXPECT_EQ (faceplate.pixelRatio, GetParam().pixelRatio);
}

INSTANTIATE_TEST_SUITE_P (Cases, SkinFolderRatios, ::testing::ValuesIn (ratioCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// Only the files of a slot's own name count: a knob's 1x file wins over the
// shared strip's 2x one.
TEST_F (SkinFolder, AKnobsOwnFileWinsOverTheSharedStripAtEveryRatio)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    writeSkinFile (folder, { "knob@2x.png", Content::png, 40, 482 });
    writeSkinFile (folder, { "knob_ceiling.png", Content::png, 30, 241 });

    const auto images = SkinImageSources (folder).forScale (2.0f);
    EXPECT_EQ (images.preGainKnob.image.getBounds(), juce::Rectangle<int> (40, 482));
    EXPECT_EQ (images.preGainKnob.pixelRatio, 2);
    EXPECT_EQ (images.ceilingKnob.image.getBounds(), juce::Rectangle<int> (30, 241));
    EXPECT_EQ (images.ceilingKnob.pixelRatio, 1);
}
