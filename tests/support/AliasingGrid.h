#pragma once

#include "ParallelFor.h"
#include "ToneAliasing.h"

#include <algorithm>
#include <vector>

// The aliasing of a device over a list of tones of the grid (ToneGrid), each
// through a fresh device, on several threads: every tone's figures and the
// worst of them, in band (up to 20 kHz) and above.
namespace AliasingGrid
{
struct ToneFigures
{
    ToneGrid::Tone tone;
    ToneAliasing::Figures figures;
};

struct Worst
{
    ToneFigures inBand, aboveBand;    // the tones whose strongest alias there is the strongest
};

struct Figures
{
    std::vector<ToneFigures> tones;
    Worst worst;
};

inline Worst worstOf (const std::vector<ToneFigures>& tones)
{
    Worst worst {};
    worst.inBand.figures.inBand.dbc = worst.aboveBand.figures.aboveBand.dbc = -1000.0;

    for (const auto& t : tones)
    {
        if (t.figures.inBand.dbc > worst.inBand.figures.inBand.dbc)
            worst.inBand = t;

        if (t.figures.aboveBand.dbc > worst.aboveBand.figures.aboveBand.dbc)
            worst.aboveBand = t;
    }

    return worst;
}

// What one device's aliasing costs over another's at a tone: how far its
// strongest alias (in band or above) exceeds the other's, taken from
// costFloorDbc where the other's lies below that: the low tones' aliases lie
// far below every limit (-130 to -160 dBc unheld), where 10 dB more or less
// is nothing anyone hears or any limit asks, so the cost is counted from 15 dB
// under the strictest limit of the grid.
constexpr double costFloorDbc = -120.0;

inline double strongestDbc (const ToneAliasing::Figures& figures)
{
    return std::max (figures.inBand.dbc, figures.aboveBand.dbc);
}

inline double costDb (const ToneAliasing::Figures& base, const ToneAliasing::Figures& other)
{
    return strongestDbc (other) - std::max (strongestDbc (base), costFloorDbc);
}

inline Figures measure (const DeviceFactory& makeDevice, int maximumBlockLength, const std::vector<ToneGrid::Tone>& tones,
                        int threads = availableThreads(), double amplitude = 0.5)
{
    Figures figures;
    figures.tones.resize (tones.size());

    parallelFor ((int) tones.size(), threads, [&] (int i)
    {
        figures.tones[(size_t) i] = { tones[(size_t) i], ToneAliasing::ofDevice (makeDevice(), maximumBlockLength, tones[(size_t) i], amplitude) };
    });

    figures.worst = worstOf (figures.tones);
    return figures;
}
}
