#include "OversamplingPath.h"

#include "../engine/ChannelMemory.h"
#include "ChunkLength.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// As much input as the clip looks back on, so a replay leaves it as it would have been.
constexpr int replayLength = OversampledClipper::memory;
static_assert (replayLength <= InputHistory::capacity);
}

int OversamplingPath::latencySamples (int factor, double rate) noexcept
{
    return OversampledClipper::latencySamples (factor, rate);
}

int OversamplingPath::tailSamples (int factor, double rate) noexcept
{
    return OversampledClipper::tailSamples (factor, rate);
}

void OversamplingPath::prepare (double rate, int)
{
    sampleRate = rate;
    clipper.prepare (rate);
    reset();
}

void OversamplingPath::reset() noexcept
{
    clipper.reset();
    history.clear();
    runningFactor = 0;
    clipRunning = false;
}

// Channels sharing memory are processed through copies, the right channel
// written back last, as pair-by-pair processing would leave them.
std::optional<float> OversamplingPath::process (float* left, float* right, int numSamples, const ClippingGains& gains,
                                                int factor, CeilingHoldMode hold, bool cut) noexcept
{
    if (! channelsOverlap (left, right, numSamples))
        return processSeparate (left, right, numSamples, gains, factor, hold, cut);

    constexpr int chunk = chunkLength;
    std::array<float, chunk> leftCopy, rightCopy;
    std::optional<float> lastClipAmount;

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto count = numSamples - start < chunk ? numSamples - start : chunk;
        std::copy (left + start, left + start + count, leftCopy.data());
        std::copy (right + start, right + start + count, rightCopy.data());

        if (const auto clipAmount = processSeparate (leftCopy.data(), rightCopy.data(), count, gains, factor, hold, cut))
            lastClipAmount = clipAmount;

        std::copy (leftCopy.data(), leftCopy.data() + count, left + start);
        std::copy (rightCopy.data(), rightCopy.data() + count, right + start);
    }

    return lastClipAmount;
}

std::optional<float> OversamplingPath::processSeparate (float* left, float* right, int numSamples, const ClippingGains& gains,
                                                        int factor, CeilingHoldMode hold, bool cut) noexcept
{
    if (std::exchange (pausedAt1x, false))
        history.clear();

    if (factor != runningFactor || hold != runningHold)
    {
        runningFactor = factor;
        runningHold = hold;
        clipRunning = false;
    }

    if (cut)
    {
        history.delayInPlace (left, right, numSamples, latencySamples (factor, sampleRate));
        clipRunning = false;
        return {};
    }

    if (! clipRunning)
    {
        clipper.reset();
        history.replayLast (replayLength,
                            [&] (float* replayedLeft, float* replayedRight, int count)
                            { clipper.process (replayedLeft, replayedRight, count, gains, factor, hold); });
        clipRunning = true;
    }

    history.record (left, right, numSamples);
    return clipper.process (left, right, numSamples, gains, factor, hold);
}
