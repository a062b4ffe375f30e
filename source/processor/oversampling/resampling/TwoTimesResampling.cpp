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

namespace
{
// The sums of each even tap and the odd tap after it.
std::vector<float> pairSums (const float* taps, int numTaps)
{
    std::vector<float> sums;

    for (int i = 0; i < numTaps; i += 2)
        sums.push_back (taps[i] + (i + 1 < numTaps ? taps[i + 1] : 0.0f));

    return sums;
}
}

TwoTimesDecimator::TwoTimesDecimator (const float* taps, int numTaps, int maximumOutputLength)
    : evenTaps (taps, numTaps, 0, 1.0f),
      oddTaps (taps, numTaps, 1, 1.0f),
      summedTaps (pairSums (taps, numTaps)),
      evenInputs (std::max (evenTaps.reach(), oddTaps.reach()), maximumOutputLength),
      oddInputs (std::max (evenTaps.reach(), oddTaps.reach() + 1), maximumOutputLength),
      summedInputs (summedTaps.reach(), maximumOutputLength),
      evenPart ((size_t) maximumOutputLength),
      oddPart ((size_t) maximumOutputLength + 1),
      summedPart ((size_t) maximumOutputLength)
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

// With even inputs e, odd inputs o, even taps E and odd taps O: the output at
// input position 2i is (E e)(i) + (O o)(i - 1), and between it and the next
// (E o)(i) + (O e)(i), which is (E + O)(e + o)(i) - (E e)(i) - (O o)(i): one
// branch more instead of two.
void TwoTimesDecimator::process (const float* input, int numInputs, float* output) noexcept
{
    const auto numOutputs = numInputs / 2;
    splitInputs (input, numOutputs);
    evenTaps.process (evenInputs.block(), evenPart.data(), numOutputs);
    oddTaps.process (oddInputs.block() - 1, oddPart.data(), numOutputs);

    for (int i = 0; i < numOutputs; ++i)
        output[i] = evenPart[(size_t) i] + oddPart[(size_t) i];

    evenInputs.advance (numOutputs);
    oddInputs.advance (numOutputs);
}

void TwoTimesDecimator::process (const float* input, int numInputs, float* output, float* betweenOutputs) noexcept
{
    const auto numOutputs = numInputs / 2;
    splitInputs (input, numOutputs);
    auto* summed = summedInputs.block();

    for (int i = 0; i < numOutputs; ++i)
        summed[i] = input[2 * i] + input[2 * i + 1];

    evenTaps.process (evenInputs.block(), evenPart.data(), numOutputs);
    oddTaps.process (oddInputs.block() - 1, oddPart.data(), numOutputs + 1);
    summedTaps.process (summed, summedPart.data(), numOutputs);

    for (int i = 0; i < numOutputs; ++i)
    {
        output[i] = evenPart[(size_t) i] + oddPart[(size_t) i];
        betweenOutputs[i] = (summedPart[(size_t) i] - evenPart[(size_t) i]) - oddPart[(size_t) i + 1];
    }

    evenInputs.advance (numOutputs);
    oddInputs.advance (numOutputs);
    summedInputs.advance (numOutputs);
}

void TwoTimesDecimator::reset() noexcept
{
    evenInputs.clear();
    oddInputs.clear();
    summedInputs.clear();
}
