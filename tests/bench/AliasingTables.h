#pragma once

#include "ClipperVariants.h"
#include "TableFormat.h"
#include "support/AliasSpectrum.h"
#include "support/ClipperSignals.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The aliasing figures of each clipper variant, with the setting of the
// aliasing measurement (Pre Gain +12 dB, Ceiling -6 dB, AGC off, amplitude 0.5):
// the three test tones and a chord (the dense grid of tones is GridTables').
namespace AliasingTables
{
constexpr double testTones[] = { 4567.0, 1234.0, 9876.0 };

// A chord of eight partials of 508 Hz with falling amplitudes: everything it
// legitimately makes lies on multiples of 508 Hz, while what folds back lands
// at least 12 Hz (16 bins) away from them for the first 40 folds.
constexpr double chordSpacing = 508.0;
constexpr int chordPartials[] = { 1, 2, 3, 4, 6, 9, 13, 19 };
constexpr double chordAmplitudes[] = { 0.25, 0.18, 0.14, 0.1, 0.07, 0.05, 0.035, 0.025 };
constexpr double chordPhases[] = { 0.0, 1.3, 2.9, 0.4, 5.1, 3.3, 1.9, 4.4 };

inline std::vector<float> chord (int length)
{
    std::vector<float> samples ((size_t) length);

    for (int n = 0; n < length; ++n)
    {
        double sum = 0.0;

        for (size_t p = 0; p < std::size (chordPartials); ++p)
            sum += chordAmplitudes[p] * std::sin (2.0 * 3.14159265358979323846 * chordSpacing * chordPartials[p] * n / ClipperSignals::sampleRate
                                                  + chordPhases[p]);

        samples[(size_t) n] = (float) sum;
    }

    return samples;
}

struct VariantFigures
{
    std::vector<AliasSpectrum::Figures> tones;           // the three test tones
    AliasSpectrum::Figures chordFigures;
    double largestOutputDb = -1000.0;                     // over the test tones, relative to ceiling x make-up x post
};

constexpr int warmUp = 4096;

inline std::vector<float> steadyOutput (const ClipperVariant& variant, const std::vector<float>& signal)
{
    ClipperVariantRunner runner (variant, ClipperSignals::aliasingSettings);
    const auto output = ClipperSignals::throughStereo ([&] (float* l, float* r, int n) { runner.process (l, r, n); }, signal,
                                                       ClipperVariantRunner::maximumBlockLength);
    return { output.begin() + warmUp, output.end() };
}

inline VariantFigures measure (const ClipperVariant& variant)
{
    VariantFigures figures;
    const auto gains = ClipperSignals::aliasingGains();
    const auto bound = (gains.ceilingGain * gains.autoGain) * gains.postGain;
    const auto length = warmUp + AliasSpectrum::fftLength;

    for (const auto hz : testTones)
    {
        const auto output = steadyOutput (variant, ClipperSignals::sine (hz, length));
        figures.tones.push_back (AliasSpectrum::measure (output, AliasSpectrum::harmonicsOf (hz), hz));

        for (const auto sample : output)
            figures.largestOutputDb = std::max (figures.largestOutputDb, 20.0 * std::log10 (std::abs (sample) / bound));
    }

    figures.chordFigures = AliasSpectrum::measure (steadyOutput (variant, chord (length)), AliasSpectrum::harmonicsOf (chordSpacing),
                                                   chordSpacing);
    return figures;
}

inline std::string pair (const AliasSpectrum::Figures& figures)
{
    return TableFormat::decibels (figures.strongestDbc) + " / " + TableFormat::decibels (figures.totalDbc);
}
}
