#pragma once

#include "processor/StrevikAudioProcessor.h"
#include "support/ParameterValues.h"
#include "support/SoundBounds.h"

#include <cstring>
#include <memory>
#include <vector>

// Stereo signals run through the processor in blocks, as a host runs them.
namespace StereoRuns
{
constexpr int blockSize = 256;
constexpr int numBlocks = 16;
constexpr double sampleRate = 48000.0;
constexpr int playbackFactors[] = { 2, 4, 8, 16 };

struct Stereo
{
    std::vector<float> left, right;

    bool operator== (const Stereo& other) const
    {
        return std::memcmp (left.data(), other.left.data(), left.size() * sizeof (float)) == 0
            && std::memcmp (right.data(), other.right.data(), right.size() * sizeof (float)) == 0;
    }
};

// Loud noise in different channels, so that every block clips.
inline Stereo noise (int length, unsigned seed = 7)
{
    return { SoundBounds::loudNoise (length, seed), SoundBounds::loudNoise (length, seed + 1) };
}

inline Stereo silence (int length)
{
    return { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
}

// A processor at the factor, prepared as a host does, with a ceiling to clip at.
inline std::unique_ptr<StrevikAudioProcessor> processorAt (int factor)
{
    auto processor = std::make_unique<StrevikAudioProcessor>();
    processor->setParameter (ceilingParam, -6.0f);
    processor->setSetting (oversamplingSetting, factor);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

// Runs the signal through in blocks of the length; before block b,
// beforeBlock (b) may change the processor.
template <typename BeforeBlock>
Stereo run (StrevikAudioProcessor& processor, Stereo signal, int length, BeforeBlock&& beforeBlock)
{
    juce::MidiBuffer midi;

    for (int block = 0; block * length < (int) signal.left.size(); ++block)
    {
        beforeBlock (block);
        float* channels[] = { signal.left.data() + block * length, signal.right.data() + block * length };
        juce::AudioBuffer<float> buffer (channels, 2, length);
        processor.processBlock (buffer, midi);
    }

    return signal;
}

template <typename BeforeBlock>
Stereo run (StrevikAudioProcessor& processor, const Stereo& signal, BeforeBlock&& beforeBlock)
{
    return run (processor, signal, blockSize, beforeBlock);
}

inline Stereo run (StrevikAudioProcessor& processor, const Stereo& signal)
{
    return run (processor, signal, [] (int) {});
}

inline Stereo from (const Stereo& signal, int sample)
{
    return { { signal.left.begin() + sample, signal.left.end() }, { signal.right.begin() + sample, signal.right.end() } };
}
}
