#pragma once

#include "processor/engine/ClippingSteps.h"

#include <juce_dsp/juce_dsp.h>

// The reference the oversampled clipper is measured against: JUCE's
// dsp::Oversampling with its equiripple FIR half-band filters at maximum
// quality, around the same clip, with the gains at the base rate as the
// clipper applies them.
class JuceOversamplingReference
{
public:
    JuceOversamplingReference (int factor, int maximumBlockLength)
        : oversampling (2, (size_t) juce::roundToInt (std::log2 (factor)),
                        juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, false)
    {
        oversampling.initProcessing ((size_t) maximumBlockLength);
    }

    // Blocks of at most the maximum length.
    void process (float* left, float* right, int numSamples, const ClippingGains& gains) noexcept
    {
        const juce::ScopedNoDenormals noDenormals;
        float* channels[] = { left, right };

        for (auto* channel : channels)
            for (int i = 0; i < numSamples; ++i)
                channel[i] *= gains.preGain;

        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) numSamples);
        auto oversampled = oversampling.processSamplesUp (block);

        for (size_t channel = 0; channel < oversampled.getNumChannels(); ++channel)
        {
            auto* samples = oversampled.getChannelPointer (channel);

            for (size_t i = 0; i < oversampled.getNumSamples(); ++i)
                samples[i] = clippedAtCeiling (samples[i], gains.ceilingGain);
        }

        oversampling.processSamplesDown (block);

        for (auto* channel : channels)
            for (int i = 0; i < numSamples; ++i)
                channel[i] = madeUpAndScaled (channel[i], gains);
    }

    double latency() const noexcept { return oversampling.getLatencyInSamples(); }

private:
    juce::dsp::Oversampling<float> oversampling;
};
