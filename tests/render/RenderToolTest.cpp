/*
 * Runs the built render tool on generated audio and checks the files and reports it produces.
 * Tests write an input into the scratch folder, run the tool as a separate process, and then read
 * the result back or compare it with a second render. Expected samples come either from
 * ClippingFormula or from another run that should give the same result, such as the other plug-in
 * format, another block size or a saved state. Where two renders must agree, some tests also check
 * that the audio was altered, since two untouched copies would agree as well.
 */
#include "RenderToolRun.h"
#include "TestAudioFiles.h"
#include "support/ClippingFormula.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int numSamples = 12000;

// Compares decoded samples bit for bit and ignores sample rate, bit depth and header, so files
// that differ in those can still count as the same.
bool haveSameSamples (const juce::File& a, const juce::File& b)
{
    const auto first = TestAudioFiles::read (a);
    const auto second = TestAudioFiles::read (b);

    // The comparison below uses the first file's channel count and length for both buffers, so a
    // difference in shape must be ruled out beforehand or it could read past the second.
    if (first.audio.getNumChannels() != second.audio.getNumChannels()
        || first.audio.getNumSamples() != second.audio.getNumSamples())
        return false;

    for (int channel = 0; channel < first.audio.getNumChannels(); ++channel)
        if (std::memcmp (first.audio.getReadPointer (channel), second.audio.getReadPointer (channel),
                         sizeof (float) * (size_t) first.audio.getNumSamples()) != 0)
            return false;

    return true;
}
}

TEST_F (RenderToolTest, RendersTheEngineFormulaAndReportsWhatItDid)
{
    const auto input = TestAudioFiles::toneWithTransients (numSamples);
    // 32 bits gives a floating-point file, so samples reach the tool and come back without
    // rounding and can be compared exactly.
    TestAudioFiles::write (folder.getChildFile ("in.wav"), input, sampleRate, 32);

    // "pre gain" is in lower case on purpose: parameter names match regardless of case.
    const auto run = runRenderTool ({ path ("in.wav"), "-o", path ("out.wav"), "--json",
                                      "--set", "pre gain=3", "--set", "Ceiling=-6", "--set", "Post Gain=-1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto output = TestAudioFiles::read (folder.getChildFile ("out.wav"));
    ASSERT_EQ (output.audio.getNumSamples(), numSamples);
    EXPECT_TRUE (output.isFloatingPoint);

    // The first three are the values set on the command line; the last is Auto Gain Compensation,
    // left at its default of 1.
    const ClippingFormula::Settings settings { 3.0f, -6.0f, -1.0f, 1.0f };
    juce::int64 clipped = 0;
    float outputPeak = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto sample = input.getSample (channel, i);
            const auto expected = ClippingFormula::outputOf (sample, settings);
            // An ASSERT, so that a wrong formula stops at the first bad sample and does not print
            // up to 24000 failures.
            ASSERT_EQ (output.audio.getSample (channel, i), expected) << "channel " << channel << ", sample " << i;
            clipped += ClippingFormula::isClipped (sample, settings) ? 1 : 0;
            outputPeak = juce::jmax (outputPeak, std::abs (expected));
        }

    const auto report = juce::JSON::parse (run.output);
    const auto file = report["files"][0];
    EXPECT_EQ ((int) report["rendered"], 1);
    EXPECT_EQ ((int) report["failed"], 0);
    EXPECT_TRUE ((bool) file["ok"]);
    // The test tone peaks at 0.99, which is about -0.087 dBFS.
    EXPECT_NEAR ((double) file["inputPeakDbfs"], juce::Decibels::gainToDecibels (0.99), 1.0e-4);
    EXPECT_NEAR ((double) file["outputPeakDbfs"], juce::Decibels::gainToDecibels ((double) outputPeak), 1.0e-4);
    // Makes sure the settings do clip something; otherwise the next check could pass by comparing
    // zero with zero.
    EXPECT_GT (clipped, 0);
    // Clipped samples are counted over both channels, whereas "samples" below is the length of one
    // channel: 12000 for a stereo file holding 24000 values.
    EXPECT_EQ ((juce::int64) file["clippedSamples"], clipped);
    EXPECT_EQ ((juce::int64) file["samples"], numSamples);
    EXPECT_GT ((double) file["realTimeFactor"], 0.0);
}

TEST_F (RenderToolTest, Vst2AndVst3RendersAreIdentical)
{
    TestAudioFiles::write (folder.getChildFile ("in.wav"), TestAudioFiles::toneWithTransients (numSamples), sampleRate, 24);
    const juce::StringArray settings { "--set", "Pre Gain=6", "--set", "Ceiling=-3.5", "--set", "Auto Gain Compensation=0" };

    // No --plugin here, so the tool falls back on its default plug-in, while the second command
    // names the VST2 build.
    auto viaVst3 = juce::StringArray { path ("in.wav"), "-o", path ("vst3.wav") };
    viaVst3.addArray (settings);
    auto viaVst2 = juce::StringArray { path ("in.wav"), "-o", path ("vst2.wav"), "--plugin", STREVIK_VST2_PATH };
    viaVst2.addArray (settings);

    const auto vst3Run = runRenderTool (viaVst3);
    const auto vst2Run = runRenderTool (viaVst2);
    ASSERT_EQ (vst3Run.exitCode, 0) << vst3Run.output;
    ASSERT_EQ (vst2Run.exitCode, 0) << vst2Run.output;

    // Compares whole files, headers included, not just the decoded audio.
    EXPECT_TRUE (folder.getChildFile ("vst3.wav").hasIdenticalContentTo (folder.getChildFile ("vst2.wav")));
    // Without this, two plug-ins that both passed the audio through untouched would satisfy the
    // test.
    EXPECT_FALSE (haveSameSamples (folder.getChildFile ("in.wav"), folder.getChildFile ("vst3.wav")));
}

TEST_F (RenderToolTest, BlockSizeDoesNotChangeTheOutput)
{
    TestAudioFiles::write (folder.getChildFile ("in.flac"), TestAudioFiles::toneWithTransients (numSamples), sampleRate, 24);

    ASSERT_EQ (runRenderTool ({ path ("in.flac"), "-o", path ("default.flac"), "--set", "Ceiling=-6" }).exitCode, 0);
    // 37 does not divide 12000: after 324 full blocks, 12 samples remain, so a short last block is
    // covered too.
    ASSERT_EQ (runRenderTool ({ path ("in.flac"), "-o", path ("odd.flac"), "--set", "Ceiling=-6", "--block", "37" }).exitCode, 0);

    EXPECT_TRUE (haveSameSamples (folder.getChildFile ("default.flac"), folder.getChildFile ("odd.flac")));
}

TEST_F (RenderToolTest, ASavedStateRendersLikeTheSettingsItWasSavedWith)
{
    TestAudioFiles::write (folder.getChildFile ("in.wav"), TestAudioFiles::toneWithTransients (numSamples), sampleRate, 16);

    // Saving a state needs no audio input or -o; the settings alone are enough.
    ASSERT_EQ (runRenderTool ({ "--set", "Ceiling=-6", "--set", "Cut (Bypass)=0", "--save-state", path ("hot.state") }).exitCode, 0);
    juce::MemoryBlock state;
    ASSERT_TRUE (folder.getChildFile ("hot.state").loadFileAsData (state));
    // The text below is taken as size minus 9, so the block must be longer than that for the
    // length to stay positive.
    ASSERT_GT (state.getSize(), 9u);
    EXPECT_EQ (state.getBitRange (0, 32), juce::ByteOrder::littleEndianInt ("VC2!"));
    // JUCE's binary XML block has 4 bytes of magic number, 4 bytes of length, the text and a
    // closing zero. Skipping 8 and dropping 9 in total leaves the text alone: a block of 100 bytes
    // holds 91 of XML.
    EXPECT_TRUE (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9)
                     .contains ("<Ceiling>-6</Ceiling>"));

    ASSERT_EQ (runRenderTool ({ path ("in.wav"), "-o", path ("from-state.wav"), "--state", path ("hot.state") }).exitCode, 0);
    // Cut is not set in this run because the state stored it as 0, which is also its default.
    ASSERT_EQ (runRenderTool ({ path ("in.wav"), "-o", path ("from-set.wav"), "--set", "Ceiling=-6" }).exitCode, 0);
    EXPECT_TRUE (folder.getChildFile ("from-state.wav").hasIdenticalContentTo (folder.getChildFile ("from-set.wav")));
}

// The render factor applies, and the plug-in's latency is taken out: a tone
// below the ceiling comes out in line with the input, at the same length, and
// the same through either format and at any block size.
TEST_F (RenderToolTest, OversampledRenderIsAlignedWithTheInput)
{
    // At 48000 Hz one cycle takes about 48.1 samples, so the tone does not repeat on a whole
    // number of samples.
    constexpr double hz = 997.0;
    juce::AudioBuffer<float> input (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        input.setSample (0, i, (float) (0.25 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate)));
        // The right channel is the left one inverted, so swapped or mixed channels would show up
        // as a large error.
        input.setSample (1, i, -input.getSample (0, i));
    }

    TestAudioFiles::write (folder.getChildFile ("in.wav"), input, sampleRate, 32);
    // The two factors differ so that the reported 8 can only be the render factor. Post Gain is
    // set to 0 because its default of -0.01, taken as decibels, would by itself leave an error
    // near -58.8 dB, above the limit checked at the end.
    const juce::StringArray settings { "--json", "--set", "Oversampling=2", "--set", "RenderOversampling=8", "--set", "Post Gain=0" };

    // A block size of 100 on this side against the default on the other lets one comparison cover
    // both format and block size.
    auto viaVst3 = juce::StringArray { path ("in.wav"), "-o", path ("vst3.wav"), "--block", "100" };
    viaVst3.addArray (settings);
    auto viaVst2 = juce::StringArray { path ("in.wav"), "-o", path ("vst2.wav"), "--plugin", STREVIK_VST2_PATH };
    viaVst2.addArray (settings);

    const auto run = runRenderTool (viaVst3);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    ASSERT_EQ (runRenderTool (viaVst2).exitCode, 0);
    EXPECT_TRUE (folder.getChildFile ("vst3.wav").hasIdenticalContentTo (folder.getChildFile ("vst2.wav")));

    const auto file = juce::JSON::parse (run.output)["files"][0];
    EXPECT_EQ ((int) file["oversampling"], 8);
    // With a latency of zero there would be nothing to take out, and the alignment check would
    // prove little.
    EXPECT_GT ((int) file["latencySamples"], 0);

    const auto output = TestAudioFiles::read (folder.getChildFile ("vst3.wav"));
    ASSERT_EQ (output.audio.getNumSamples(), numSamples);

    // A sample out of line would leave an error of a tenth of the tone.
    double largestError = 0.0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 100; i < numSamples - 100; ++i)
            largestError = std::max (largestError, (double) std::abs (output.audio.getSample (channel, i) - input.getSample (channel, i)));

    // The error is measured against the tone's peak of 0.25, so it must stay below 0.00025. A
    // shift of one sample would give about 0.13 of the tone, or -18 dB, far over the limit.
    EXPECT_LT (juce::Decibels::gainToDecibels (largestError / 0.25), -60.0);
}

// Settings are set by name like parameters and travel in the same block, each
// written only when it is not at its default.
TEST_F (RenderToolTest, SettingsTravelInTheSavedState)
{
    // HoldCeiling=1 is its default, so it is accepted here but should not turn up in the saved
    // text.
    ASSERT_EQ (runRenderTool ({ "--set", "oversampling=4", "--set", "RenderOversampling=16", "--set", "HoldCeiling=1",
                                "--save-state", path ("settings.state") }).exitCode, 0);
    juce::MemoryBlock state;
    ASSERT_TRUE (folder.getChildFile ("settings.state").loadFileAsData (state));
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9);
    // The expected text runs unbroken from Cut to the closing Root tag, so an extra element
    // between or after these settings fails the test.
    EXPECT_TRUE (text.contains ("<Cut>0</Cut><Oversampling>4</Oversampling><RenderOversampling>16</RenderOversampling></Root>"))
        << text;
}

TEST_F (RenderToolTest, ABatchGoesOnPastAFileThatFails)
{
    const auto audio = TestAudioFiles::toneWithTransients (numSamples);
    // b.wav is deliberately not written. It stands between two good files, so the tool has to
    // carry on after the failure to reach c.aiff.
    TestAudioFiles::write (folder.getChildFile ("a.wav"), audio, sampleRate, 16);
    TestAudioFiles::write (folder.getChildFile ("c.aiff"), audio, sampleRate, 24);
    // With several inputs, -o must name a folder that already exists.
    ASSERT_TRUE (folder.getChildFile ("out").createDirectory());

    const auto run = runRenderTool ({ path ("a.wav"), path ("b.wav"), path ("c.aiff"), "-o", path ("out") });

    // One failed file is enough for exit code 1, even though two were rendered.
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("b.wav: no such file")) << run.output;
    EXPECT_TRUE (run.output.contains ("2 files rendered, 1 failed")) << run.output;
    EXPECT_TRUE (folder.getChildFile ("out/a.wav").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("out/c.aiff").existsAsFile());
    // Exactly two entries: neither an empty b.wav nor a temporary file may remain.
    EXPECT_EQ (folder.getChildFile ("out").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (RenderToolTest, ReplacesAnExistingOutputOnlyWhenForced)
{
    TestAudioFiles::write (folder.getChildFile ("in.wav"), TestAudioFiles::toneWithTransients (numSamples), sampleRate, 16);
    // Plain text in place of audio makes it easy to see below whether the file was touched.
    ASSERT_TRUE (folder.getChildFile ("out.wav").replaceWithText ("keep me"));

    const auto refused = runRenderTool ({ path ("in.wav"), "-o", path ("out.wav") });
    EXPECT_EQ (refused.exitCode, 1);
    // The refusal has to mention the option that would allow the replacement.
    EXPECT_TRUE (refused.output.contains ("--force")) << refused.output;
    EXPECT_EQ (folder.getChildFile ("out.wav").loadFileAsString(), "keep me");

    EXPECT_EQ (runRenderTool ({ path ("in.wav"), "-o", path ("out.wav"), "--force" }).exitCode, 0);
    // Reading the file back as audio of full length shows that the text was replaced by a complete
    // render.
    EXPECT_EQ (TestAudioFiles::read (folder.getChildFile ("out.wav")).audio.getNumSamples(), numSamples);
}

// Format, sample rate and bit depth survive a render; mono passes unchanged.
struct FormatCase
{
    // Serves as the output's name, and its extension picks the format.
    const char* fileName;
    int numChannels;
    double sampleRate;
    // 32 stands for floating point, as in stereoFloat.wav.
    int bitsPerSample;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FormatCase; otherwise failures show the raw bytes of the struct.
static void PrintTo (const FormatCase& format, std::ostream* stream)
{
    *stream << format.fileName;
}

class RenderToolFormats : public RenderToolTest, public testing::WithParamInterface<FormatCase>
{
};

TEST_P (RenderToolFormats, KeepFormatRateAndDepth)
{
    const auto& format = GetParam();
    juce::AudioBuffer<float> audio (format.numChannels, numSamples);
    const auto tone = TestAudioFiles::toneWithTransients (numSamples);

    // A mono case takes just the left channel of the tone.
    for (int channel = 0; channel < format.numChannels; ++channel)
        audio.copyFrom (channel, 0, tone, channel, 0, numSamples);

    // The prefix keeps input and output apart in one folder while leaving the extension alone:
    // in-stereo16.wav renders to stereo16.wav.
    const auto inputFile = folder.getChildFile (juce::String ("in-") + format.fileName);
    const auto outputFile = folder.getChildFile (format.fileName);
    TestAudioFiles::write (inputFile, audio, format.sampleRate, format.bitsPerSample);

    // The lowered ceiling makes sure the stereo files are audibly processed, which the last check
    // depends on.
    const auto run = runRenderTool ({ inputFile.getFullPathName(), "-o", outputFile.getFullPathName(),
                                      "--set", "Ceiling=-6" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The input is read back as well, so format name and floating-point flag are compared as the
    // same reader reports them.
    const auto input = TestAudioFiles::read (inputFile);
    const auto output = TestAudioFiles::read (outputFile);
    EXPECT_EQ (output.formatName, input.formatName);
    EXPECT_EQ (output.sampleRate, format.sampleRate);
    EXPECT_EQ (output.bitsPerSample, format.bitsPerSample);
    EXPECT_EQ (output.isFloatingPoint, input.isFloatingPoint);
    EXPECT_EQ (output.audio.getNumChannels(), format.numChannels);
    EXPECT_EQ (output.audio.getNumSamples(), numSamples);
    // Works in both directions: mono must come out identical, and stereo must differ, which shows
    // that the render was not a plain copy.
    EXPECT_EQ (haveSameSamples (inputFile, outputFile), format.numChannels == 1);
}

// Test names may not contain dots, so the generator replaces them: stereo16.wav becomes
// stereo16_wav. Keeping the extension in the name also separates cases that differ only in format.
INSTANTIATE_TEST_SUITE_P (Formats, RenderToolFormats,
                          testing::Values (FormatCase { "stereo16.wav", 2, 44100.0, 16 },
                                           FormatCase { "stereoFloat.wav", 2, 48000.0, 32 },
                                           FormatCase { "mono24.wav", 1, 96000.0, 24 },
                                           FormatCase { "stereo24.aiff", 2, 48000.0, 24 },
                                           FormatCase { "mono16.aiff", 1, 44100.0, 16 },
                                           FormatCase { "stereo16.flac", 2, 44100.0, 16 },
                                           FormatCase { "mono24.flac", 1, 48000.0, 24 }),
                          [] (const auto& testCase) { return juce::File::createLegalFileName (testCase.param.fileName)
                                                      .replaceCharacter ('.', '_').toStdString(); });
