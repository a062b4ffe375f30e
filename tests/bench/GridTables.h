#pragma once

#include "ClipperVariants.h"
#include "TableFormat.h"
#include "support/AliasingGrid.h"
#include "support/ClipperSignals.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

// The aliasing of every variant over the dense grid of tones (120 from 50 Hz
// to 20 kHz, ToneGrid), Pre Gain +12 dB into Ceiling -6 dB, amplitude 0.5, at
// 44.1 and 48 kHz: the strongest alias landing up to 20 kHz and above it,
// with the tone and where its alias lands. Then what the ceiling hold costs
// over the grid at Ceiling -6 and -24 dB (Pre Gain +12 dB, 48 kHz).
namespace GridTables
{
constexpr double rates[] = { 44100.0, 48000.0 };
inline constexpr GainParameters lowCeiling { 12.0f, -24.0f, 0.0f, 0.0f };

inline AliasingGrid::Figures measure (const ClipperVariant& variant, const GainParameters& settings, double rate, int threads)
{
    return AliasingGrid::measure (deviceFactory (variant, settings, rate), ClipperVariantRunner::maximumBlockLength,
                                  ToneGrid::logSpaced (rate), threads);
}

inline std::string cell (const ToneAliasing::Alias& alias, const ToneGrid::Tone& tone)
{
    return TableFormat::decibels (alias.dbc) + " (" + TableFormat::hertz (tone.hz()) + " to " + TableFormat::hertz (alias.hz) + ")";
}

// The largest cost of the held variant over the unheld one at a tone (AliasingGrid::costDb).
inline std::string holdCost (const AliasingGrid::Figures& unheld, const AliasingGrid::Figures& held)
{
    auto strongest = AliasingGrid::strongestDbc;
    double worst = -1000.0;
    size_t at = 0;

    for (size_t i = 0; i < held.tones.size(); ++i)
    {
        const auto cost = AliasingGrid::costDb (unheld.tones[i].figures, held.tones[i].figures);

        if (cost > worst)
        {
            worst = cost;
            at = i;
        }
    }

    return TableFormat::signedDecibels (worst) + " dB at " + TableFormat::hertz (held.tones[at].tone.hz()) + " Hz ("
           + TableFormat::decibels (strongest (held.tones[at].figures)) + " against " + TableFormat::decibels (strongest (unheld.tones[at].figures)) + ")";
}

inline void print (const std::vector<ClipperVariant>& variants, int threads)
{
    std::cout << "\nAliasing over the grid of " << ToneGrid::logSpaced (48000.0).size()
              << " tones from 50 Hz to 20 kHz, strongest alias in dBc (tone to where it lands, Hz); Pre Gain +12 dB, Ceiling -6 dB, amplitude 0.5:\n\n"
                 "| mode | 44.1 kHz: to 20 kHz | 44.1 kHz: above 20 kHz | 48 kHz: to 20 kHz | 48 kHz: above 20 kHz |\n|---|---:|---:|---:|---:|\n";

    std::map<std::string, AliasingGrid::Figures> at48;

    for (const auto& variant : variants)
    {
        std::cout << "| " << variant.name();

        for (const auto rate : rates)
        {
            const auto figures = measure (variant, ClipperSignals::aliasingSettings, rate, threads);
            std::cout << " | " << cell (figures.worst.inBand.figures.inBand, figures.worst.inBand.tone) << " | "
                      << cell (figures.worst.aboveBand.figures.aboveBand, figures.worst.aboveBand.tone);

            if (rate == 48000.0)
                at48[variant.name()] = figures;
        }

        std::cout << " |" << std::endl;
    }

    std::cout << "\nWhat holding the ceiling costs over the grid at 48 kHz: the most the held mode's strongest alias exceeds the unheld one's "
                 "(or -120 dBc) at a tone (Pre Gain +12 dB), and the held mode's worst at Ceiling -24 dB:\n\n"
                 "| mode | Ceiling -6 dB | Ceiling -24 dB | held at -24 dB: to 20 kHz | held at -24 dB: above 20 kHz |\n|---|---:|---:|---:|---:|\n";

    for (const auto& variant : variants)
    {
        if (! variant.holdCeiling())
            continue;

        const ClipperVariant unheldVariant { variant.factor, CeilingHoldMode::off, false };
        const auto unheld = measure (unheldVariant, lowCeiling, 48000.0, threads);
        const auto held = measure (variant, lowCeiling, 48000.0, threads);

        std::cout << "| " << variant.name() << " | " << holdCost (at48[unheldVariant.name()], at48[variant.name()]) << " | "
                  << holdCost (unheld, held) << " | " << cell (held.worst.inBand.figures.inBand, held.worst.inBand.tone) << " | "
                  << cell (held.worst.aboveBand.figures.aboveBand, held.worst.aboveBand.tone) << " |" << std::endl;
    }
}
}
