#pragma once

#include <array>

// The interpolation filter of a true-peak meter as ITU-R BS.1770-4 (Annex 2)
// specifies it: four phases of 12 taps that oversample by 4. Phase p's value
// at base-rate sample n is the sum over k of taps[p][k] times sample n - k,
// the signal at n - 5.875 + p / 4 (the filter's delay is 23.5 samples at 4 times the rate).
namespace TruePeakFilter
{
constexpr int numPhases = 4, numTaps = 12;

// The most any phase gains on a sinusoid, +0.22 dB (at 0.253 of the rate):
// the meter reads a signal's peaks up to this much above the signal's own.
constexpr float largestGain = 1.0259f;

inline constexpr std::array<std::array<float, numTaps>, numPhases> taps { {
    { 0.0017089843750f, 0.0109863281250f, -0.0196533203125f, 0.0332031250000f, -0.0594482421875f, 0.1373291015625f,
      0.9721679687500f, -0.1022949218750f, 0.0476074218750f, -0.0266113281250f, 0.0148925781250f, -0.0083007812500f },
    { -0.0291748046875f, 0.0292968750000f, -0.0517578125000f, 0.0891113281250f, -0.1665039062500f, 0.4650878906250f,
      0.7797851562500f, -0.2003173828125f, 0.1015625000000f, -0.0582275390625f, 0.0330810546875f, -0.0189208984375f },
    { -0.0189208984375f, 0.0330810546875f, -0.0582275390625f, 0.1015625000000f, -0.2003173828125f, 0.7797851562500f,
      0.4650878906250f, -0.1665039062500f, 0.0891113281250f, -0.0517578125000f, 0.0292968750000f, -0.0291748046875f },
    { -0.0083007812500f, 0.0148925781250f, -0.0266113281250f, 0.0476074218750f, -0.1022949218750f, 0.9721679687500f,
      0.1373291015625f, -0.0594482421875f, 0.0332031250000f, -0.0196533203125f, 0.0109863281250f, 0.0017089843750f },
} };
}
