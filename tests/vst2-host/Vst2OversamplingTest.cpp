#include "support/SavedStateBlock.h"
#include "support/SoundBounds.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace
{
constexpr int ioChangedOpcode = 13;
constexpr int blockSize = 256;

std::vector<char> stateWith (const std::string& settings, bool cut = false)
{
    return savedStateBytes ("<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>0</PostGain><AutoGain>1</AutoGain>"
                            "<Cut>" + std::string (cut ? "1" : "0") + "</Cut>" + settings + "</Root>");
}

// Where the largest magnitude of a block comes out.
std::ptrdiff_t peakIndex (const std::vector<float>& samples)
{
    return std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })
         - samples.begin();
}

class Vst2Oversampling : public ::testing::Test
{
protected:
    // An impulse below the ceiling: where it comes out, in each channel.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> impulseOut (int at)
    {
        std::vector<float> left (blockSize, 0.0f), right (blockSize, 0.0f);
        left[(size_t) at] = 0.25f;
        right[(size_t) at] = -0.25f;
        plugin.processStereo (left, right);
        return { peakIndex (left), peakIndex (right) };
    }

    void processLoudly (int numBlocks)
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            auto left = SoundBounds::loudNoise (blockSize, (unsigned) block), right = SoundBounds::loudNoise (blockSize, 50u + (unsigned) block);
            plugin.processStereo (left, right);
        }
    }

    // Silence through two blocks: where the first sound comes out, or -1.
    int firstSoundOfSilence()
    {
        std::vector<float> left (2 * blockSize, 0.0f), right (2 * blockSize, 0.0f);
        plugin.processStereo (left, right);
        return SoundBounds::firstSoundIn (left, right);
    }

    Vst2Instance plugin;
};
}

// A restored state that changes the oversampling sets a new initial delay at
// once and tells the host of it from the plug-in's message loop, and an
// impulse comes out exactly that late.
TEST_F (Vst2Oversampling, ReportsTheDelayAnImpulseComesOutWith)
{
    int delayBefore = 0;

    for (const auto* factor : { "2", "4", "8", "16" })
    {
        const auto ioChangesBefore = plugin.callsTo (ioChangedOpcode);
        plugin.setChunk (stateWith ("<Oversampling>" + std::string (factor) + "</Oversampling>"));
        const auto delayAtOnce = plugin.effect().initialDelay;
        plugin.idleFor (100ms);

        const auto delay = plugin.effect().initialDelay;
        EXPECT_EQ (delayAtOnce, delay) << factor << "x";
        EXPECT_GT (delay, 0) << factor << "x";
        EXPECT_LE (delay, 64) << factor << "x";
        EXPECT_EQ (plugin.callsTo (ioChangedOpcode) > ioChangesBefore, delay != delayBefore) << factor << "x";

        plugin.resume (48000.0f, blockSize);
        EXPECT_EQ (impulseOut (20), std::pair (std::ptrdiff_t { 20 + delay }, std::ptrdiff_t { 20 + delay })) << factor << "x";
        plugin.dispatch (effMainsChanged, 0, 0);
        delayBefore = delay;
    }

    plugin.setChunk (stateWith (""));
    plugin.idleFor (100ms);
    EXPECT_EQ (plugin.effect().initialDelay, 0);
}

// The host's soft bypass is Cut, which keeps the delay.
TEST_F (Vst2Oversampling, BypassKeepsTheDelay)
{
    plugin.setChunk (stateWith ("<Oversampling>4</Oversampling>"));
    plugin.idleFor (100ms);
    const auto delay = plugin.effect().initialDelay;
    plugin.resume (48000.0f, blockSize);

    plugin.dispatch (effSetBypass, 0, 1);
    EXPECT_EQ (impulseOut (30), std::pair (std::ptrdiff_t { 30 + delay }, std::ptrdiff_t { 30 + delay }));
    plugin.dispatch (effSetBypass, 0, 0);
    EXPECT_EQ (impulseOut (30), std::pair (std::ptrdiff_t { 30 + delay }, std::ptrdiff_t { 30 + delay }));
}

// The settings travel in the chunk, and the default chunk holds none.
TEST_F (Vst2Oversampling, SettingsComeBackInTheChunk)
{
    const auto withSettings = stateWith ("<Oversampling>8</Oversampling><RenderOversampling>32</RenderOversampling>"
                                         "<HoldCeiling>0</HoldCeiling>");
    plugin.setChunk (withSettings);
    EXPECT_EQ (plugin.chunk(), withSettings);

    plugin.setChunk (stateWith (""));
    EXPECT_EQ (plugin.chunk(), stateWith (""));
}

// Suspended and resumed, at the same sample rate or a new one, the plug-in
// gives silence for silence from the first sample: nothing of the audio before.
TEST_F (Vst2Oversampling, ResumedItGivesSilenceFromTheFirstSample)
{
    for (const auto& [settings, cut] : { std::pair { "<Oversampling>4</Oversampling>", false },
                                         std::pair { "<Oversampling>16</Oversampling><HoldCeiling>0</HoldCeiling>", false },
                                         std::pair { "<Oversampling>8</Oversampling>", true } })
    {
        plugin.setChunk (stateWith (settings, cut));

        for (const auto sampleRate : { 48000.0f, 48000.0f, 96000.0f })
        {
            plugin.resume (sampleRate, 2 * blockSize);
            processLoudly (3);
            plugin.dispatch (effMainsChanged, 0, 0);
            plugin.resume (sampleRate, 2 * blockSize);
            EXPECT_EQ (firstSoundOfSilence(), -1) << settings << (cut ? ", Cut" : "") << ", at " << sampleRate;
            plugin.dispatch (effMainsChanged, 0, 0);
        }
    }
}

// The tail the host asks for is the ring after the delay: after the input's
// last sound, the delay and the tail, the output is silence, and an impulse
// rings to within a sample or two of it. At 1x there is none.
TEST_F (Vst2Oversampling, TheTailIsTheRingAfterTheDelay)
{
    plugin.resume (48000.0f, blockSize);
    EXPECT_EQ (plugin.dispatch (effGetTailSize), 0);
    plugin.dispatch (effMainsChanged, 0, 0);

    plugin.setChunk (stateWith ("<Oversampling>8</Oversampling>"));
    plugin.idleFor (100ms);
    plugin.resume (48000.0f, 4 * blockSize);
    const auto tail = (int) plugin.dispatch (effGetTailSize);
    EXPECT_GT (tail, 0);

    for (const auto loud : { true, false })
    {
        constexpr int lastInput = blockSize;
        auto [left, right] = SoundBounds::endingInAnImpulse (lastInput, 4 * blockSize, loud);

        plugin.dispatch (effMainsChanged, 0, 0);
        plugin.resume (48000.0f, 4 * blockSize);
        plugin.processStereo (left, right);

        const auto ring = SoundBounds::lastSoundIn (left, right) - lastInput - plugin.effect().initialDelay;
        EXPECT_LE (ring, tail) << (loud ? "noise" : "an impulse");

        if (! loud)
        {
            EXPECT_GE (ring, tail - 2);
        }
    }
}
