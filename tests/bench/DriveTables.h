#pragma once

#include "BenchmarkRecordings.h"
#include "ClipperVariants.h"
#include "TableFormat.h"
#include "support/ClipperSignals.h"
#include "support/DriveComparison.h"
#include "support/DriveSignals.h"
#include "support/NonlinearError.h"
#include "support/BrickWall.h"
#include "support/ParallelFor.h"
#include "support/Resampling.h"
#include "support/SmallSignalResponse.h"
#include "support/TruePeak.h"
#include "oversampling/IdealOfWhatIsClipped.h"

#include <iostream>
#include <string>
#include <vector>

// Every variant beside the ideal band-limited clip of the same input
// (IdealClip): at high drive (Pre Gain +24 dB into Ceiling -18 and -24 dB) on
// noise, squares, impulses and the drum loop, the largest output over the peak of the
// ideal, the overshoots and the spikes (DriveComparison); the true peak at +12 dB into -6 dB
// on the test tones, noise and the recordings (TruePeak); the nonlinear error
// on the recordings at +12 dB into -6 dB (NonlinearError). The recordings are
// measured at their rate, 44.1 kHz, and taken up to 48 kHz (Resampling), there
// also with everything above 20 kHz taken out (BrickWall), which keeps the
// filters' transition bands from shaping what is clipped; the rest at 48 kHz.
namespace DriveTables
{
struct Case
{
    std::string name;
    Stereo input;
    GainParameters settings;
    double sampleRate;
    IdealOutput ideal;
    bool recording = false;
    IdealOutput idealOfWhatIsClipped = {};
};

inline double outputCeiling (const GainParameters& settings)
{
    const auto gains = ClipperSignals::gainsOf (settings);
    return ((double) gains.ceilingGain * gains.autoGain) * gains.postGain;
}

inline std::string settingsName (const GainParameters& s)
{
    return TableFormat::signedDecibels (s.preGain, 0) + " into " + TableFormat::decibels (s.ceiling, 0);
}

inline void computeIdeals (std::vector<Case>& cases, int threads)
{
    parallelFor ((int) cases.size(), std::max (1, threads / 2), [&] (int i)
    {
        auto& c = cases[(size_t) i];
        c.ideal = idealClip (c.input, ClipperSignals::gainsOf (c.settings));
        c.idealOfWhatIsClipped = idealOfWhatIsClipped (c.input, ClipperSignals::gainsOf (c.settings), c.sampleRate);
    });
}

// The signal, then silence long enough for every mode's output to die away
// within it: a meter reading an output cut off while loud rings on the cut.
inline Stereo followedBySilence (Stereo signal)
{
    constexpr size_t silence = 1024;
    signal.left.resize (signal.left.size() + silence, 0.0f);
    signal.right.resize (signal.right.size() + silence, 0.0f);
    return signal;
}

inline Stereo toFloat (const IdealOutput& ideal)
{
    return { std::vector<float> (ideal.left.begin(), ideal.left.end()), std::vector<float> (ideal.right.begin(), ideal.right.end()) };
}

inline Stereo through (const ClipperVariant& variant, const Case& c)
{
    return throughDevice (deviceFactory (variant, c.settings, c.sampleRate)(), c.input, ClipperVariantRunner::maximumBlockLength);
}

inline std::vector<Case> driveCases (const std::vector<BenchmarkRecordings::Recording>& recordings)
{
    constexpr double rate = 48000.0;
    std::vector<std::pair<std::string, Stereo>> signals { { "noise", DriveSignals::whiteNoise (2 * (int) rate) },
                                                          { "squares", DriveSignals::squareWaves ((int) rate, rate) },
                                                          { "impulses", DriveSignals::impulses (2 * (int) rate) } };
    std::vector<Case> cases;

    for (const auto& [name, signal] : signals)
        for (const auto ceiling : { -18.0f, -24.0f })
            cases.push_back ({ name, signal, { 24.0f, ceiling, 0.0f, 0.0f }, rate, {} });

    for (const auto& recording : recordings)
        if (recording.name == "drum loop")
            for (const auto ceiling : { -18.0f, -24.0f })
                cases.push_back ({ "drums", recording.samples, { 24.0f, ceiling, 0.0f, 0.0f }, BenchmarkRecordings::sampleRate, {} });

    return cases;
}

// The three test tones one after another, each faded in and out, then noise.
inline std::vector<Case> truePeakCases (const std::vector<BenchmarkRecordings::Recording>& recordings)
{
    std::vector<float> tones;

    for (const auto hz : { 4567.0, 1234.0, 9876.0 })
    {
        auto tone = ClipperSignals::sine (hz, 16384);

        for (int n = 0; n < 1024; ++n)
        {
            const auto fade = (float) n / 1024.0f;
            tone[(size_t) n] *= fade;
            tone[tone.size() - 1 - (size_t) n] *= fade;
        }

        tones.insert (tones.end(), tone.begin(), tone.end());
    }

    std::vector<Case> cases { { "tones", followedBySilence (bothChannels (tones)), ClipperSignals::aliasingSettings, 48000.0, {} },
                              { "noise", followedBySilence (DriveSignals::whiteNoise (48000)), ClipperSignals::aliasingSettings, 48000.0, {} } };

    for (const auto& recording : recordings)
    {
        cases.push_back ({ recording.name + ", 44.1 kHz", followedBySilence (recording.samples), ClipperSignals::aliasingSettings,
                           BenchmarkRecordings::sampleRate, {}, true });
        const auto at48 = Resampling::upTo (recording.samples, BenchmarkRecordings::sampleRate, 48000.0);
        cases.push_back ({ recording.name + ", 48 kHz", followedBySilence (at48), ClipperSignals::aliasingSettings, 48000.0, {}, true });
        cases.push_back ({ recording.name + ", 48 kHz, below 20 kHz", followedBySilence (BrickWall::below (at48, 48000.0, 20000.0)),
                           ClipperSignals::aliasingSettings, 48000.0, {}, true });
    }

    return cases;
}

inline void printHeader (const std::string& title, const std::vector<Case>& cases, bool withSettings)
{
    std::cout << "\n" << title << "\n\n| mode |";

    for (const auto& c : cases)
        std::cout << " " << c.name << (withSettings ? ", " + settingsName (c.settings) : std::string()) << " |";

    std::cout << "\n|---|";

    for (size_t i = 0; i < cases.size(); ++i)
        std::cout << "---:|";

    std::cout << "\n";
}

inline void printDrive (const std::vector<ClipperVariant>& variants, std::vector<Case> cases, int threads)
{
    computeIdeals (cases, threads);
    printHeader ("High drive: the largest output over the peak of the ideal band-limited clip (its 8x reconstruction), dB / overshoots (past "
                 "the ideal's peak within 64 samples by more than 1 dB) / spikes (overshoots 3 dB above the output 3 to 32 samples around); "
                 "for the clipper's modes against the ideal clip of what their filters hand the clip (IdealOfWhatIsClipped), and in brackets, "
                 "as for the reference, against the ideal clip of the input; the ideal's peak re the ceiling in the first row:", cases, true);

    std::vector<DriveComparison::Reached> reached, reachedOfWhatIsClipped;
    std::cout << "| ideal |";

    for (const auto& c : cases)
    {
        reached.emplace_back (c.ideal);
        reachedOfWhatIsClipped.emplace_back (c.idealOfWhatIsClipped);
        std::cout << " " << TableFormat::signedDecibels (DriveComparison::compare (toFloat (c.ideal), reached.back(), 0, outputCeiling (c.settings)).idealPeakDb) << " |";
    }

    std::cout << std::endl;
    std::vector<std::string> rows (variants.size());

    parallelFor ((int) variants.size(), threads, [&] (int v)
    {
        const auto& variant = variants[(size_t) v];
        auto& row = rows[(size_t) v];
        row = "| " + variant.name() + " |";

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto& c = cases[i];
            const auto latency = (int) std::lround (deviceSetup (variant, c.sampleRate).latency);
            const auto output = through (variant, c);
            const auto figures = [&] (const DriveComparison::Reached& ideal)
            {
                const auto f = DriveComparison::compare (output, ideal, latency, outputCeiling (c.settings));
                return TableFormat::signedDecibels (f.peakOverIdealDb()) + " / " + std::to_string (f.overshoots) + " / " + std::to_string (f.spikes);
            };

            if (variant.reference || variant.factor == 1)
                row += " " + figures (reached[i]) + " |";
            else
                row += " " + figures (reachedOfWhatIsClipped[i]) + " (" + figures (reached[i]) + ") |";
        }
    });

    for (const auto& row : rows)
        std::cout << row << "\n";

    std::cout << std::flush;
}

// True peaks and, on the recordings, the nonlinear error, from the same cases.
inline void printTruePeakAndError (const std::vector<ClipperVariant>& variants, std::vector<Case> cases, int threads)
{
    computeIdeals (cases, threads);
    printHeader ("True peak re the ceiling (times make-up and post gain), dB: the BS.1770-4 meter (4x) / an 8x reconstruction; Pre Gain +12 dB, "
                 "Ceiling -6 dB; the ideal band-limited clip in the first row:", cases, false);

    auto truePeaks = [] (const Stereo& output, const Case& c)
    {
        const auto ceilingDb = TruePeak::decibels (outputCeiling (c.settings));
        return TableFormat::signedDecibels (TruePeak::meterDbtp (output) - ceilingDb, 2) + " / "
               + TableFormat::signedDecibels (TruePeak::reconstructedPeakDb (output) - ceilingDb, 2);
    };

    std::cout << "| ideal |";

    for (const auto& c : cases)
        std::cout << " " << truePeaks (toFloat (c.ideal), c) << " |";

    std::cout << std::endl;
    std::vector<std::string> peakRows (variants.size()), errorRows (variants.size());

    parallelFor ((int) variants.size(), threads, [&] (int v)
    {
        const auto& variant = variants[(size_t) v];
        peakRows[(size_t) v] = errorRows[(size_t) v] = "| " + variant.name() + " |";

        for (const auto& c : cases)
        {
            const auto output = through (variant, c);
            peakRows[(size_t) v] += " " + truePeaks (output, c) + " |";

            // The hold is a limiter of its own, whose gain no clip has: its rows would measure that.
            if (! c.recording || variant.holdCeiling())
                continue;

            const auto response = SmallSignalResponse::impulseResponses (deviceFactory (variant, { 0.0f, 0.0f, 0.0f, 0.0f }, c.sampleRate)(),
                                                                         ClipperVariantRunner::maximumBlockLength);
            const auto throughResponse = TableFormat::decibels (NonlinearError::errorDb (output, c.ideal, response.left, c.sampleRate));

            if (variant.reference || variant.factor == 1)
            {
                errorRows[(size_t) v] += " " + throughResponse + " |";
                continue;
            }

            std::vector<float> latency (response.left.size(), 0.0f);
            latency[(size_t) OversampledClipper::latencySamples (variant.factor, c.sampleRate)] = 1.0f;
            errorRows[(size_t) v] += " " + TableFormat::decibels (NonlinearError::errorDb (output, c.idealOfWhatIsClipped, latency, c.sampleRate))
                                   + " (" + throughResponse + ") |";
        }
    });

    for (const auto& row : peakRows)
        std::cout << row << "\n";

    std::vector<Case> recordings;

    for (const auto& c : cases)
        if (c.recording)
            recordings.push_back (c);

    if (recordings.empty())
        return;

    printHeader ("Nonlinear error, 0 to 20 kHz, dB re the output; Pre Gain +12 dB, Ceiling -6 dB: against the ideal band-limited clip of what "
                 "the mode's first stage hands the clip, taken down by its decimation filter (IdealOfWhatIsClipped); in brackets, and for 1x "
                 "and the reference, against the ideal clip of the input through the mode's whole small-signal response, which also counts "
                 "as error what the up-sampling filter's passband ripple does ahead of the clip; hold off:", recordings, false);

    for (size_t v = 0; v < variants.size(); ++v)
        if (! variants[v].holdCeiling())
            std::cout << errorRows[v] << "\n";

    std::cout << std::flush;
}
}
