#pragma once

#include "support/LiteralProcessor.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

// The two values each parameter alternates between while host threads write
// it: Cut, Pre Gain, Ceiling, Post Gain, Auto Gain, by index. All of them
// survive a trip through the saved state unchanged.
struct AlternatingValues
{
    std::array<std::array<float, 2>, totalNumParams> values {{ { 0.0f, 1.0f }, { 0.0f, 12.0f }, { -6.0f, -18.0f },
                                                                { -0.01f, 3.0f }, { 1.0f, 0.0f } }};

    float value (int index, int which) const { return values[(size_t) index][(size_t) (which & 1)]; }

    // Compared by bits, so that a torn or mixed-up value cannot pass.
    bool isOneOf (int index, float candidate) const
    {
        for (auto v : values[(size_t) index])
            if (std::memcmp (&v, &candidate, sizeof (float)) == 0)
                return true;

        return false;
    }

    void applyTo (StrevikAudioProcessor& processor, int which) const
    {
        for (int index = 0; index < totalNumParams; ++index)
            processor.setParameter (index, value (index, which));
    }
};

// A test signal of a few distinct sample pairs, repeated, and every output
// each pair can have when each parameter holds either of its two values: one
// per combination of the four gain parameters, worked out by the literal
// engine, and the pair unchanged for Cut on.
class CandidateOutputs
{
public:
    static constexpr int signalLength = 8;

    static std::pair<float, float> signal (int position)
    {
        static constexpr float pairs[signalLength][2] = { { 0.1f, -0.2f }, { 0.9f, 0.3f }, { -1.4f, 0.6f }, { 2.0f, -2.0f },
                                                          { 0.45f, -0.05f }, { -0.7f, 1.1f }, { 0.0f, 0.25f }, { -0.33f, -0.99f } };
        const auto& pair = pairs[position % signalLength];
        return { pair[0], pair[1] };
    }

    explicit CandidateOutputs (const AlternatingValues& alternatives)
    {
        StrevikAudioProcessor scratch;
        overshoots.push_back (0.0f);

        for (int combination = 0; combination < 16; ++combination)
        {
            scratch.setParameter (cutParam, 0.0f);

            for (int index = preGainParam; index <= autoGainParam; ++index)
                scratch.setParameter (index, alternatives.value (index, combination >> (index - preGainParam)));

            for (int position = 0; position < signalLength; ++position)
            {
                auto [left, right] = signal (position);
                literal::processStereoSample (scratch, left, right);
                outputs[position].emplace_back (left, right);
                overshoots.push_back (scratch.clipAmount.load());
            }
        }

        for (int position = 0; position < signalLength; ++position)
            outputs[position].push_back (signal (position));
    }

    // Whether a processed pair at that position of the signal is one of its candidates, bit for bit.
    bool matches (int position, float left, float right) const
    {
        for (const auto& candidate : outputs[position % signalLength])
            if (sameBits (candidate.first, left) && sameBits (candidate.second, right))
                return true;

        return false;
    }

    bool isPossibleClipAmount (float value) const
    {
        for (auto overshoot : overshoots)
            if (sameBits (overshoot, value))
                return true;

        return false;
    }

private:
    static bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

    std::vector<std::pair<float, float>> outputs[signalLength];
    std::vector<float> overshoots;
};
