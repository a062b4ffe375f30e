#pragma once

#include "../OversamplingCoefficients.h"

// The tables of the corner correction at one oversampled rate: the kernel's
// residuals for each order of corner, and the interpolator that measures the
// corners. At twice the base rate the signal reaches further up the band
// relative to the rate than above it, so it has a kernel and an interpolator
// of its own, both longer.
struct TwoTimesCornerTables
{
    static constexpr int halfWidth = OversamplingCoefficients::twoTimesCornerHalfWidth;
    static constexpr int firstTap = OversamplingCoefficients::twoTimesCornerFirstTap;
    static constexpr const auto& interpolator = OversamplingCoefficients::twoTimesCornerInterpolator;
    static constexpr const auto& residuals = OversamplingCoefficients::twoTimesCornerResiduals;
    static constexpr const auto& kernel = OversamplingCoefficients::twoTimesCornerKernel;
    // A peak of the signal between two samples above the ceiling: the sample
    // next to it is at least this share of the ceiling (the nearest sample to
    // a peak of a component at the band edge is at most this much lower).
    static constexpr float turnShare = 0.55f;
    // A turn's corners are set out from its peak's bend.
    static constexpr bool measuresBends = true;
};

struct HigherCornerTables
{
    static constexpr int halfWidth = OversamplingCoefficients::higherCornerHalfWidth;
    static constexpr int firstTap = OversamplingCoefficients::higherCornerFirstTap;
    static constexpr const auto& interpolator = OversamplingCoefficients::higherCornerInterpolator;
    static constexpr const auto& residuals = OversamplingCoefficients::higherCornerResiduals;
    static constexpr const auto& kernel = OversamplingCoefficients::higherCornerKernel;
    static constexpr float turnShare = 0.85f;
    static constexpr bool measuresBends = true;
};
