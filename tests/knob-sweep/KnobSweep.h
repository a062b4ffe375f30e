#pragma once

#include "processor/parameters/Parameters.h"
#include "support/ClippingFormula.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Every value of the three gain knobs from -24 to +24 dB in steps of 0.01,
// each with a short stereo block through the clipper. A native Linux build
// works out the output bits with the formula and writes them to a file; the
// 32-bit and Windows builds of the plug-in are held to that file, so that
// float arithmetic or a maths library that rounds differently shows up.
namespace KnobSweep
{
enum class Knob { preGain, ceiling, postGain };

constexpr Knob knobs[] = { Knob::preGain, Knob::ceiling, Knob::postGain };
constexpr int stepsPerKnob = 4801;
constexpr int pairsPerBlock = 8;

// A block's output: the left channel's samples, then the right channel's.
using Block = std::array<float, 2 * pairsPerBlock>;

constexpr std::size_t samplesInSweep = std::size (knobs) * stepsPerKnob * std::tuple_size<Block>::value;

inline const char* nameOf (Knob knob)
{
    constexpr ParameterIndex parameters[] = { preGainParam, ceilingParam, postGainParam };
    return parameterTable[parameters[(int) knob]].name;
}

inline float knobValue (int step)
{
    return (float) ((step - 2400) / 100.0);
}

struct Settings
{
    float preGain, ceiling, postGain, autoGain;
};

// The other knobs are set so that the swept gain reaches the output on its
// own: no clipping below 24 dB and no make-up gain, except that the Ceiling is
// swept with Auto Gain Compensation on.
inline Settings settingsFor (Knob knob, float value)
{
    switch (knob)
    {
        case Knob::preGain:  return { value, 24.0f, 0.0f, 0.0f };
        case Knob::ceiling:  return { 0.0f, value, 0.0f, 1.0f };
        case Knob::postGain: return { 0.0f, 24.0f, value, 0.0f };
    }

    return {};
}

// Powers of two, which the gains scale exactly, and samples that are clipped
// at any setting of the knobs.
constexpr float inputLeft[pairsPerBlock] = { 0.0625f, -1.0f, 0.7f, 16.0f, -0.3f, 0.001f, 20.0f, -0.8f };
constexpr float inputRight[pairsPerBlock] = { -0.0625f, 0.5f, -16.0f, 0.2f, 1.3f, -0.05f, -20.0f, 0.9f };

inline Block expectedBlock (const Settings& settings)
{
    Block output {};

    for (int i = 0; i < pairsPerBlock; ++i)
    {
        float left = inputLeft[i], right = inputRight[i];
        ClippingFormula::processPair (settings.preGain, settings.ceiling, settings.postGain, settings.autoGain, left, right);
        output[(std::size_t) i] = left;
        output[(std::size_t) (pairsPerBlock + i)] = right;
    }

    return output;
}

inline std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

inline float floatWithBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

// Calls visit (knob, step, settings) for every block of the sweep, in the order of the file.
template <typename Visit>
void forEachBlock (Visit&& visit)
{
    for (const auto knob : knobs)
        for (int step = 0; step < stepsPerKnob; ++step)
            visit (knob, step, settingsFor (knob, knobValue (step)));
}

// The file: the bits of every block's samples in sweep order, as 32-bit
// numbers in the byte order of the machines that read it (x86).
inline std::vector<std::uint32_t> readExpectedBits (const char* path)
{
    std::vector<std::uint32_t> bits (samplesInSweep + 1);

    if (auto* file = std::fopen (path, "rb"))
    {
        bits.resize (std::fread (bits.data(), sizeof (std::uint32_t), bits.size(), file));
        std::fclose (file);
    }
    else
        bits.clear();

    return bits;
}

// Runs every block of the sweep through process (settings), which returns its
// output, and describes each knob whose output differs from the file's bits
// at some step; empty when every bit agrees.
template <typename Process>
std::string differencesFrom (const std::vector<std::uint32_t>& expectedBits, Process&& process)
{
    if (expectedBits.size() != samplesInSweep)
        return "the file of expected bits holds " + std::to_string (expectedBits.size()) + " samples, not "
             + std::to_string (samplesInSweep);

    std::ostringstream report;
    report.precision (9);
    int stepsDiffering[std::size (knobs)] = {};
    std::size_t next = 0;

    forEachBlock ([&] (Knob knob, int step, const Settings& settings)
    {
        const Block output = process (settings);
        bool differs = false;

        for (std::size_t i = 0; i < output.size(); ++i, ++next)
        {
            if (bitsOf (output[i]) != expectedBits[next] && ! differs)
            {
                differs = true;

                if (stepsDiffering[(int) knob] == 0)
                    report << nameOf (knob) << " " << knobValue (step) << " dB, first at sample " << i << ": "
                           << output[i] << " instead of " << floatWithBits (expectedBits[next]) << "\n";
            }
        }

        stepsDiffering[(int) knob] += differs ? 1 : 0;
    });

    for (const auto knob : knobs)
        if (stepsDiffering[(int) knob] > 0)
            report << nameOf (knob) << ": " << stepsDiffering[(int) knob] << " of " << stepsPerKnob
                   << " values give other bits\n";

    return report.str();
}
}
