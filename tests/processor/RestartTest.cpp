#include "StereoRuns.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StereoRuns;

namespace
{
// What a host does when it stops and starts again, and the blocks it sends after.
struct Restart
{
    const char* name;
    std::function<void (StrevikAudioProcessor&)> apply;
    int blockSizeAfter;
};

void PrintTo (const Restart& restart, std::ostream* out) { *out << restart.name; }

// The oversampling modes, each with what it keeps: filters and the hold, or Cut's delay.
struct Mode
{
    const char* name;
    int factor;
    bool rendering, cut, hold;
};

const Mode modes[] = {
    { "1x", 1, false, false, true },
    { "2x", 2, false, false, true },
    { "4x, hold off", 4, false, false, false },
    { "4x, Cut", 4, false, true, true },
    { "8x", 8, false, false, true },
    { "16x, Cut", 16, false, true, false },
    { "16x, hold off", 16, false, false, false },
    { "32x rendering", 32, true, false, true },
    { "32x rendering, Cut", 32, true, true, true },
};

std::unique_ptr<StrevikAudioProcessor> processorIn (const Mode& mode)
{
    auto processor = processorAt (mode.rendering ? 2 : mode.factor);
    processor->setSetting (renderOversamplingSetting, mode.rendering ? mode.factor : 0);
    processor->setSetting (holdCeilingSetting, mode.hold ? 1 : 0);
    processor->setParameter (cutParam, mode.cut ? 1.0f : 0.0f);
    processor->setNonRealtime (mode.rendering);
    return processor;
}

class RestartedProcessor : public ::testing::TestWithParam<Restart> {};
}

// Loud audio, a restart, then silence: nothing of the audio before comes out,
// from the first sample on, in any mode.
TEST_P (RestartedProcessor, GivesSilenceForSilenceFromTheFirstSample)
{
    const auto& restart = GetParam();

    for (const auto& mode : modes)
    {
        auto processor = processorIn (mode);
        run (*processor, noise (4 * blockSize));
        restart.apply (*processor);

        const auto afterRestart = run (*processor, silence (3 * blockSize), restart.blockSizeAfter, [] (int) {});
        EXPECT_EQ (SoundBounds::firstSoundIn (afterRestart.left, afterRestart.right), -1) << mode.name;
    }
}

INSTANTIATE_TEST_SUITE_P (EveryKind, RestartedProcessor, ::testing::Values (
    Restart { "prepared again", [] (StrevikAudioProcessor& p) { p.prepareToPlay (sampleRate, blockSize); }, blockSize },
    Restart { "a new sample rate", [] (StrevikAudioProcessor& p) { p.prepareToPlay (96000.0, blockSize); }, blockSize },
    Restart { "a new block size", [] (StrevikAudioProcessor& p) { p.prepareToPlay (sampleRate, 64); }, 64 },
    Restart { "reset", [] (StrevikAudioProcessor& p) { p.reset(); }, blockSize },
    Restart { "released", [] (StrevikAudioProcessor& p) { p.releaseResources(); }, blockSize },
    Restart { "released and prepared", [] (StrevikAudioProcessor& p) { p.releaseResources(); p.prepareToPlay (sampleRate, blockSize); },
              blockSize }));
