#include "TwoTimesResampling.h"

#include <algorithm>

TwoTimesInterpolator::TwoTimesInterpolator (const float* taps, int numTaps, int maximumInputLength)
    : evenOutputs (taps, numTaps, 0, 2.0f),
      oddOutputs (taps, numTaps, 1, 2.0f),
      inputs (std::max (evenOutputs.reach(), oddOutputs.reach()), maximumInputLength),
      evenPart ((size_t) maximumInputLength),
      oddPart ((size_t) maximumInputLength)
{
}

void TwoTimesInterpolator::process (const float* input, int numInputs, float* output) noexcept
{
    auto* samples = inputs.block();
    std::copy (input, input + numInputs, samples);

    evenOutputs.process (samples, evenPart.data(), numInputs);
    oddOutputs.process (samples, oddPart.data(), numInputs);

    for (int i = 0; i < numInputs; ++i)
    {
        output[2 * i] = evenPart[(size_t) i];
        output[2 * i + 1] = oddPart[(size_t) i];
    }

    inputs.advance (numInputs);
}

void TwoTimesInterpolator::reset() noexcept
{
    inputs.clear();
}

TwoTimesDecimator::TwoTimesDecimator (const float* taps, int numTaps, int maximumOutputLength)
    : evenTaps (taps, numTaps, 0, 1.0f),
      oddTaps (taps, numTaps, 1, 1.0f),
      evenInputs (std::max (evenTaps.reach(), oddTaps.reach()), maximumOutputLength),
      oddInputs (std::max (evenTaps.reach(), oddTaps.reach() + 1), maximumOutputLength),
      evenPart ((size_t) maximumOutputLength),
      oddPart ((size_t) maximumOutputLength)
{
}

void TwoTimesDecimator::splitInputs (const float* input, int numOutputs) noexcept
{
    auto* even = evenInputs.block();
    auto* odd = oddInputs.block();

    for (int i = 0; i < numOutputs; ++i)
    {
        even[i] = input[2 * i];
        odd[i] = input[2 * i + 1];
    }
}

void TwoTimesDecimator::sumBranches (const float* forEvenTaps, const float* forOddTaps, int numOutputs, float* output) noexcept
{
    evenTaps.process (forEvenTaps, evenPart.data(), numOutputs);
    oddTaps.process (forOddTaps, oddPart.data(), numOutputs);

    for (int i = 0; i < numOutputs; ++i)
        output[i] = evenPart[(size_t) i] + oddPart[(size_t) i];
}

// At input position 2i the even taps meet the even inputs and the odd taps the
// odd input before; at 2i + 1 the even taps meet the odd inputs and the odd
// taps the even ones.
void TwoTimesDecimator::process (const float* input, int numInputs, float* output) noexcept
{
    const auto numOutputs = numInputs / 2;
    splitInputs (input, numOutputs);
    sumBranches (evenInputs.block(), oddInputs.block() - 1, numOutputs, output);
    evenInputs.advance (numOutputs);
    oddInputs.advance (numOutputs);
}

void TwoTimesDecimator::process (const float* input, int numInputs, float* output, float* betweenOutputs) noexcept
{
    const auto numOutputs = numInputs / 2;
    splitInputs (input, numOutputs);
    sumBranches (evenInputs.block(), oddInputs.block() - 1, numOutputs, output);
    sumBranches (oddInputs.block(), evenInputs.block(), numOutputs, betweenOutputs);
    evenInputs.advance (numOutputs);
    oddInputs.advance (numOutputs);
}

void TwoTimesDecimator::reset() noexcept
{
    evenInputs.clear();
    oddInputs.clear();
}
