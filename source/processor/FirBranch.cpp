#include "FirBranch.h"

FirBranch::FirBranch (const float* filterTaps, int numTaps, int first, float scale)
{
    int last = -1;

    for (int i = first; i < numTaps; i += 2)
        if (filterTaps[i] != 0.0f)
            last = i;

    for (int i = first; i <= last; i += 2)
    {
        if (taps.empty() && filterTaps[i] == 0.0f)
            ++delay;
        else
            taps.push_back (filterTaps[i] * scale);
    }
}

// Eight outputs at a time in two groups of four that the compiler keeps in
// vector registers; the rest one by one with the same order of sums.
void FirBranch::process (const float* input, float* output, int numOutputs) const noexcept
{
    const auto* start = input - delay;
    const auto* coefficients = taps.data();
    const auto numTaps = (int) taps.size();
    int i = 0;

    for (; i + 8 <= numOutputs; i += 8)
    {
        float sums[8] = {};

        for (int k = 0; k < numTaps; ++k)
            for (int j = 0; j < 8; ++j)
                sums[j] += coefficients[k] * start[i + j - k];

        for (int j = 0; j < 8; ++j)
            output[i + j] = sums[j];
    }

    for (; i < numOutputs; ++i)
    {
        float sum = 0.0f;

        for (int k = 0; k < numTaps; ++k)
            sum += coefficients[k] * start[i - k];

        output[i] = sum;
    }
}
