#include "support/SavedStateBlock.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace
{
constexpr int ioChangedOpcode = 13;
constexpr int blockSize = 256;

std::vector<char> stateWith (const std::string& settings)
{
    return savedStateBytes ("<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>0</PostGain><AutoGain>1</AutoGain>"
                            "<Cut>0</Cut>" + settings + "</Root>");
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

    Vst2Instance plugin;
};
}

// A restored state that changes the oversampling tells the host of a new
// initial delay, and an impulse comes out exactly that late.
TEST_F (Vst2Oversampling, ReportsTheDelayAnImpulseComesOutWith)
{
    int delayBefore = 0;

    for (const auto* factor : { "2", "4", "8", "16" })
    {
        const auto ioChangesBefore = plugin.callsTo (ioChangedOpcode);
        plugin.setChunk (stateWith ("<Oversampling>" + std::string (factor) + "</Oversampling>"));
        plugin.idleFor (100ms);

        const auto delay = plugin.effect().initialDelay;
        EXPECT_GT (delay, 0) << factor << "x";
        EXPECT_LE (delay, 48) << factor << "x";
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
