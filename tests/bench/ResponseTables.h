#pragma once

#include "ClipperVariants.h"
#include "TableFormat.h"
#include "support/ParallelFor.h"
#include "support/SmallSignalResponse.h"

#include <iostream>
#include <vector>

// Every variant's small-signal response (an impulse of 0.25 with every gain
// at 0 dB, so nothing clips) at each common rate: the lowest and highest gain
// from 20 Hz to 20 kHz, the highest up to Nyquist and where, and the largest
// phase deviation from a pure delay of the reported latency over 20 Hz to 20 kHz.
namespace ResponseTables
{
constexpr double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
inline constexpr GainParameters unity { 0.0f, 0.0f, 0.0f, 0.0f };

inline void print (const std::vector<ClipperVariant>& variants, int threads)
{
    constexpr auto rateCount = std::size (rates);
    std::vector<SmallSignalResponse::Figures> figures (variants.size() * rateCount);

    parallelFor ((int) figures.size(), threads, [&] (int i)
    {
        const auto& variant = variants[(size_t) i / rateCount];
        const auto rate = rates[(size_t) i % rateCount];
        figures[(size_t) i] = SmallSignalResponse::ofDevice (deviceFactory (variant, unity, rate)(), deviceSetup (variant, rate));
    });

    auto header = [] (const char* title)
    {
        std::cout << "\n" << title << "\n\n| mode |";

        for (const auto rate : rates)
            std::cout << " " << TableFormat::decibels (rate / 1000.0) << " kHz |";

        std::cout << "\n|---|";

        for (size_t r = 0; r < rateCount; ++r)
            std::cout << "---:|";

        std::cout << "\n";
    };

    header ("Small-signal response, lowest / highest gain in dB from 20 Hz to 20 kHz; highest up to Nyquist, at:");

    for (size_t v = 0; v < variants.size(); ++v)
    {
        std::cout << "| " << variants[v].name() << " |";

        for (size_t r = 0; r < rateCount; ++r)
        {
            const auto& f = figures[v * rateCount + r];
            std::cout << " " << TableFormat::signedDecibels (f.lowestDb.value, 2) << " / " << TableFormat::signedDecibels (f.highestDb.value, 2)
                      << "; " << TableFormat::signedDecibels (f.highestDbToNyquist.value, 2) << " at " << TableFormat::kilohertz (f.highestDbToNyquist.hz) << " |";
        }

        std::cout << std::endl;
    }

    header ("Small-signal phase, largest deviation from a pure delay of the reported latency from 20 Hz to 20 kHz, degrees, at:");

    for (size_t v = 0; v < variants.size(); ++v)
    {
        std::cout << "| " << variants[v].name() << " |";

        for (size_t r = 0; r < rateCount; ++r)
        {
            const auto& f = figures[v * rateCount + r].largestPhaseDeviationDegrees;
            std::cout << " " << TableFormat::signedDecibels (f.value, 2) << " at " << TableFormat::kilohertz (f.hz) << " |";
        }

        std::cout << std::endl;
    }
}
}
