#pragma once

#include "../clip/CornerTables.h"

#include <immintrin.h>

// The steps of the corner correction and the ceiling hold that take most of
// their time, each on many corners or peaks side by side in the lanes of a
// register: four (__m128) on every processor, eight (__m256) where it has
// AVX (Lanes::processorHasEightLanes). Each lane's arithmetic is the same
// either way, so are the bits.

// A crossing of threshold between sample `interval` and the next, and what
// the clip does there; `start` is where Newton's method sets out from.
struct Corner
{
    int interval;
    float threshold, direction, start;   // direction: -1 entering the clip, 1 leaving it
};

// Where the crossing lies after its sample, and the jumps of the clipped
// signal's derivatives there.
struct CornerShape
{
    float offset, jumps[5];
};

// A peak of the interpolated signal beside a sample: the interval it lies in
// (`start` 0, the one after the sample, or -1, the one before), where in it,
// its height and the second derivative there.
struct TurnMeasure
{
    float start, offset, height, bend;
};

// The ceiling hold's interpolation of the signal at twice the base rate. The
// hold needs only its peaks' times and heights, not their bends.
struct PeakInterpolation
{
    static constexpr int firstTap = OversamplingCoefficients::peakFirstTap;
    static constexpr const auto& interpolator = OversamplingCoefficients::peakInterpolator;
    static constexpr bool measuresBends = false;
};

namespace LaneKernels
{
// The peaks beside the samples at[i], each turned over by signs[i] (1 or -1)
// so that it is a peak: from the parabola's vertex through the sample and its
// neighbours, by Newton's method on the slope of the interpolation over the
// interval on the side the slope points to. Their bends are left 0 where the
// interpolation's measuresBends is false.
template <typename Register, typename Interpolation>
void measureTurns (const float* samples, const int* at, const float* signs, int count, TurnMeasure* measures) noexcept;

// Each corner's crossing, by Newton's method on the interpolation over its
// interval, and the jumps there.
template <typename Register, typename Tables>
void measureCorners (const float* samples, const Corner* corners, int count, CornerShape* shapes) noexcept;

// Adds each corner's band-limited correction to the clipped samples, in the order given.
template <typename Register, typename Tables>
void correctCorners (const Corner* corners, const CornerShape* shapes, const int* order, int count, float* clipped) noexcept;

#define STREVIK_LANE_KERNELS(prefix, Register)                                                                                 \
    prefix template void measureTurns<Register, TwoTimesCornerTables> (const float*, const int*, const float*, int, TurnMeasure*) noexcept; \
    prefix template void measureTurns<Register, HigherCornerTables> (const float*, const int*, const float*, int, TurnMeasure*) noexcept;   \
    prefix template void measureTurns<Register, PeakInterpolation> (const float*, const int*, const float*, int, TurnMeasure*) noexcept;    \
    prefix template void measureCorners<Register, TwoTimesCornerTables> (const float*, const Corner*, int, CornerShape*) noexcept;        \
    prefix template void measureCorners<Register, HigherCornerTables> (const float*, const Corner*, int, CornerShape*) noexcept;          \
    prefix template void correctCorners<Register, TwoTimesCornerTables> (const Corner*, const CornerShape*, const int*, int, float*) noexcept; \
    prefix template void correctCorners<Register, HigherCornerTables> (const Corner*, const CornerShape*, const int*, int, float*) noexcept;

STREVIK_LANE_KERNELS (extern, __m128)
STREVIK_LANE_KERNELS (extern, __m256)
}
