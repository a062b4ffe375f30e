#pragma once

#include "FirBranch.h"
#include "../SampleHistory.h"

#include <vector>

// Interpolation by 2 through a low-pass filter, split into its two polyphase
// branches: every input sample makes two outputs, one from each branch.
class TwoTimesInterpolator
{
public:
    // The filter's taps at the higher rate; it is scaled by 2 for the zeros
    // that interpolation puts between the samples.
    TwoTimesInterpolator (const float* taps, int numTaps, int maximumInputLength);

    // 2 * numInputs outputs.
    void process (const float* input, int numInputs, float* output) noexcept;
    void reset() noexcept;

private:
    FirBranch evenOutputs, oddOutputs;
    SampleHistory inputs;
    std::vector<float> evenPart, oddPart;
};

// Decimation by 2 through a low-pass filter, split into its two polyphase
// branches, each fed every second input sample.
class TwoTimesDecimator
{
public:
    TwoTimesDecimator (const float* taps, int numTaps, int maximumOutputLength);

    // numInputs / 2 outputs from an even number of inputs: the filter's output
    // at every even input position.
    void process (const float* input, int numInputs, float* output) noexcept;

    // The same, and the filter's output at the odd positions between them.
    void process (const float* input, int numInputs, float* output, float* betweenOutputs) noexcept;

    void reset() noexcept;

private:
    void splitInputs (const float* input, int numOutputs) noexcept;

    FirBranch evenTaps, oddTaps, summedTaps;
    SampleHistory evenInputs, oddInputs, summedInputs;
    std::vector<float> evenPart, oddPart, summedPart;
};
