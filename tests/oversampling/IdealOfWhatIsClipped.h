#pragma once

#include "processor/oversampling/resampling/RateFamily.h"
#include "processor/oversampling/resampling/TwoTimesResampling.h"
#include "support/IdealClip.h"

#include <stdexcept>

// The ideal band-limited clip of what a rate's filters hand the clip: the
// input taken to twice the rate by the rate family's first up-sampling filter
// (which lets through a little of the band above 20 kHz, up to its stop edge),
// clipped there by the ideal (IdealClip, whose band then reaches the base
// rate), taken down again by the family's first decimation filter and moved
// back by the two filters' delay. The clip of every mode is measured against
// it, so that what the filters do above 20 kHz, to what is clipped and to what
// comes out, which shapes every peak of dense material alike at every factor,
// is not counted as the clip's.
inline IdealOutput idealOfWhatIsClipped (const Stereo& input, const ClippingGains& gains, double sampleRate)
{
    const auto& stage = RateFamilies::forRate (sampleRate).stages[0];
    const auto delay = (stage.up.delay + stage.down.delay) / 2;

    if ((stage.up.delay + stage.down.delay) % 2 != 0)
        throw std::logic_error ("the first stage's delay is not a whole number of base-rate samples");

    const auto length = (int) input.size();
    Stereo twice { std::vector<float> (2 * input.size()), std::vector<float> (2 * input.size()) };
    TwoTimesInterpolator upLeft (stage.up.taps, stage.up.numTaps, length), upRight (stage.up.taps, stage.up.numTaps, length);
    upLeft.process (input.left.data(), length, twice.left.data());
    upRight.process (input.right.data(), length, twice.right.data());

    const auto clipped = idealClip (twice, gains);
    Stereo clippedTwice { { clipped.left.begin(), clipped.left.end() }, { clipped.right.begin(), clipped.right.end() } };
    Stereo down { std::vector<float> (input.size()), std::vector<float> (input.size()) };
    TwoTimesDecimator downLeft (stage.down.taps, stage.down.numTaps, length), downRight (stage.down.taps, stage.down.numTaps, length);
    downLeft.process (clippedTwice.left.data(), 2 * length, down.left.data());
    downRight.process (clippedTwice.right.data(), 2 * length, down.right.data());

    IdealOutput output { std::vector<double> (input.size()), std::vector<double> (input.size()) };

    for (size_t n = 0; n + (size_t) delay < input.size(); ++n)
    {
        output.left[n] = down.left[n + (size_t) delay];
        output.right[n] = down.right[n + (size_t) delay];
    }

    return output;
}
