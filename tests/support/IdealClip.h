#pragma once

#include "BandLimitedClip.h"
#include "DeviceUnderTest.h"
#include "processor/engine/ClippingEngine.h"

#include <thread>
#include <vector>

// What an ideal clipper makes of a stereo signal with the clipper's gains, in
// double precision and with no delay: the pre gain, the band-limited clip at
// the ceiling (BandLimitedClip), then make-up and post gain. Both channels
// are worked out at once, on two threads.
struct IdealOutput
{
    std::vector<double> left, right;

    size_t size() const noexcept { return left.size(); }
};

inline IdealOutput idealClip (const Stereo& input, const ClippingGains& gains)
{
    auto channel = [&gains] (const std::vector<float>& samples)
    {
        std::vector<double> x (samples.size());

        for (size_t n = 0; n < x.size(); ++n)
            x[n] = (double) gains.preGain * samples[n];

        auto y = BandLimitedClip::clip (x, gains.ceilingGain);

        for (auto& sample : y)
            sample *= (double) gains.autoGain * gains.postGain;

        return y;
    };

    IdealOutput output;
    std::thread right ([&] { output.right = channel (input.right); });
    output.left = channel (input.left);
    right.join();
    return output;
}
