#include "FirBranch.h"

#include "../lanes/ProcessorLanes.h"

#include <algorithm>
#include <immintrin.h>

namespace
{
std::vector<float> everySecond (const float* taps, int numTaps, int first, float scale)
{
    std::vector<float> branchTaps;

    for (int i = first; i < numTaps; i += 2)
        branchTaps.push_back (taps[i] * scale);

    return branchTaps;
}
}

FirBranch::FirBranch (const float* filterTaps, int numTaps, int first, float scale)
    : FirBranch (everySecond (filterTaps, numTaps, first, scale))
{
}

// The leading zeros become the delay, the trailing ones are left out.
FirBranch::FirBranch (const std::vector<float>& branchTaps)
{
    const auto isNonZero = [] (float tap) { return tap != 0.0f; };
    const auto first = std::find_if (branchTaps.begin(), branchTaps.end(), isNonZero);
    const auto last = std::find_if (branchTaps.rbegin(), branchTaps.rend(), isNonZero).base();

    if (first < last)
    {
        delay = (int) (first - branchTaps.begin());
        taps.assign (first, last);
    }
}

namespace
{
// Outputs i to i + 4 * numVectors - 1 in SSE registers, four to a register
// (SSE2 is the baseline of every build); each lane sums its products in the
// order of the taps, as the one-by-one loop below does.
template <int numVectors>
void processVectors (const float* taps, int numTaps, const float* start, float* output, int i) noexcept
{
    __m128 sums[(size_t) numVectors];

    for (auto& sum : sums)
        sum = _mm_setzero_ps();

    for (int k = 0; k < numTaps; ++k)
    {
        const auto tap = _mm_set1_ps (taps[k]);

        for (int v = 0; v < numVectors; ++v)
            sums[v] = _mm_add_ps (sums[v], _mm_mul_ps (tap, _mm_loadu_ps (start + i + 4 * v - k)));
    }

    for (int v = 0; v < numVectors; ++v)
        _mm_storeu_ps (output + i + 4 * v, sums[v]);
}

// The same in AVX registers, eight to a register, where the processor has
// them: each lane's arithmetic is the same, so are the bits.
__attribute__ ((target ("avx"))) int processEightAtATime (const float* taps, int numTaps, const float* start, float* output,
                                                          int numOutputs) noexcept
{
    constexpr int numVectors = 4;
    int i = 0;

    for (; i + 8 * numVectors <= numOutputs; i += 8 * numVectors)
    {
        __m256 sums[numVectors];

        for (auto& sum : sums)
            sum = _mm256_setzero_ps();

        for (int k = 0; k < numTaps; ++k)
        {
            const auto tap = _mm256_set1_ps (taps[k]);

            for (int v = 0; v < numVectors; ++v)
                sums[v] = _mm256_add_ps (sums[v], _mm256_mul_ps (tap, _mm256_loadu_ps (start + i + 8 * v - k)));
        }

        for (int v = 0; v < numVectors; ++v)
            _mm256_storeu_ps (output + i + 8 * v, sums[v]);
    }

    return i;
}
}

void FirBranch::process (const float* input, float* output, int numOutputs) const noexcept
{
    const auto* start = input - delay;
    const auto* coefficients = taps.data();
    const auto numTaps = (int) taps.size();
    int i = Lanes::processorHasEightLanes ? processEightAtATime (coefficients, numTaps, start, output, numOutputs) : 0;

    for (; i + 16 <= numOutputs; i += 16)
        processVectors<4> (coefficients, numTaps, start, output, i);

    for (; i + 4 <= numOutputs; i += 4)
        processVectors<1> (coefficients, numTaps, start, output, i);

    for (; i < numOutputs; ++i)
    {
        float sum = 0.0f;

        for (int k = 0; k < numTaps; ++k)
            sum += coefficients[k] * start[i - k];

        output[i] = sum;
    }
}
