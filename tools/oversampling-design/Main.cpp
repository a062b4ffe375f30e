// strevik-oversampling-design: designs the filters and tables of the
// oversampled clipper and writes them, with their design goals and what they
// achieve, as a C++ header:
//     strevik-oversampling-design source/processor/oversampling/OversamplingCoefficients.h
// Only run by hand; the header it writes is committed.
#include "CornerKernel.h"
#include "FractionalInterpolator.h"
#include "MinimaxFir.h"
#include "PolynomialFit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double protectedBand = 20000.0;   // Hz: the band every design keeps flat and free of aliases

// Coefficients as the processor uses them: single precision, with the
// polynomial tables' degree chosen so that rounding to float, not the fit, limits them.
constexpr int residualDegree = 7;
constexpr int highestCornerOrder = 5;
constexpr int peakInterpolatorDegree = 9;

std::string floatText (double value)
{
    std::ostringstream text;
    text << std::setprecision (9) << (float) value;
    auto s = text.str();

    if (s.find_first_of (".e") == std::string::npos)
        s += ".0";

    return s + "f";
}

void writeArray (std::ostream& out, const std::string& name, const std::vector<double>& values)
{
    out << "inline constexpr std::array<float, " << values.size() << "> " << name << " {\n   ";

    for (size_t i = 0; i < values.size(); ++i)
        out << " " << floatText (values[i]) << (i + 1 < values.size() ? "," : "") << ((i % 6 == 5 && i + 1 < values.size()) ? "\n   " : "");

    out << "\n};\n\n";
}

void writeTable (std::ostream& out, const std::string& name, const std::vector<std::vector<double>>& rows)
{
    out << "inline constexpr std::array<std::array<float, " << rows.front().size() << ">, " << rows.size() << "> " << name << " { {\n";

    for (size_t r = 0; r < rows.size(); ++r)
    {
        out << "    {";

        for (size_t i = 0; i < rows[r].size(); ++i)
            out << " " << floatText (rows[r][i]) << (i + 1 < rows[r].size() ? "," : "");

        out << " }" << (r + 1 < rows.size() ? "," : "") << "\n";
    }

    out << "} };\n\n";
}

std::string fixed (double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision (decimals) << value;
    return text.str();
}

std::string kilohertz (double hz)
{
    return fixed (hz / 1000.0, 2) + " kHz";
}

//==============================================================================
// A resampling filter by 2 between rate / 2 and rate, with its bands in Hz.
struct FilterDesign
{
    std::string name, purpose;
    double rate;
    MinimaxFir::TargetResponse target;
};

MinimaxFir::Band band (double rate, double fromHz, double toHz, double gain, double weight, bool bounded = false)
{
    return { fromHz / rate, std::min (toHz / rate, 0.5), gain, weight, bounded };
}

// Nowhere above +0.04 dB, so that the filters a signal passes stay within +0.1 dB.
const double largestGain = std::pow (10.0, 0.04 / 20.0);

double largestGainOf (const std::vector<double>& taps)
{
    double largest = 0.0;

    for (int i = 0; i <= 20000; ++i)
        largest = std::max (largest, std::abs (MinimaxFir::responseAt (taps, 0.5 * i / 20000.0)));

    return largest;
}

// What a filter does: in its passband the gain and the phase against a pure
// delay; its largest gain anywhere; its worst rejection in each stopband.
void describe (std::ostream& out, const FilterDesign& design, const std::vector<double>& taps)
{
    const auto& target = design.target;
    out << "// " << design.name << ": " << design.purpose << ", at " << kilohertz (design.rate) << ". " << target.numTaps
        << " taps, delay " << target.delay << " samples there"
        << (target.nyquist ? "; every second tap from the middle on is 0 and the middle is 1/2" : "") << ".\n";

    for (const auto& b : target.bands)
    {
        const auto from = b.from * design.rate, to = b.to * design.rate;

        if (! b.bounded && b.gain == 1.0)
        {
            double lowest = 1.0e9, highest = -1.0e9, phase = 0.0;

            for (int i = 0; i <= 4000; ++i)
            {
                const auto f = b.from + (b.to - b.from) * i / 4000.0;
                const auto h = MinimaxFir::responseAt (taps, f) * std::polar (1.0, 6.283185307179586 * f * target.delay);
                const auto gain = 20.0 * std::log10 (std::abs (h));
                lowest = std::min (lowest, gain);
                highest = std::max (highest, gain);
                phase = std::max (phase, std::abs (std::arg (h)) * 180.0 / 3.141592653589793);
            }

            out << "//   pass " << kilohertz (from) << " to " << kilohertz (to) << ": gain " << fixed (lowest, 4) << " to "
                << fixed (highest, 4) << " dB, phase within " << fixed (phase, 3) << " degrees of the delay\n";
        }
        else if (! b.bounded)
        {
            out << "//   stop " << kilohertz (from) << " to " << kilohertz (to) << ": " << fixed (MinimaxFir::worstErrorDb (taps, target, b), 1)
                << " dB or less\n";
        }
    }

    out << "//   largest gain anywhere " << fixed (20.0 * std::log10 (largestGainOf (taps)), 4) << " dB\n";
}

// Lawson's method settles a bounded band only roughly: where the bound is
// passed, the design is made again with that band weighing more.
std::vector<double> designWithinBound (FilterDesign& design)
{
    for (int attempt = 0;; ++attempt)
    {
        const auto taps = MinimaxFir::design (design.target);

        if (largestGainOf (taps) <= largestGain * 1.001 || attempt == 8)
            return taps;

        for (auto& b : design.target.bands)
            if (b.bounded)
                b.weight *= 2.0;
    }
}

void writeFilter (std::ostream& out, FilterDesign design)
{
    std::cerr << "designing " << design.name << "...\n";
    const auto taps = designWithinBound (design);
    describe (out, design, taps);
    out << "inline constexpr int " << design.name << "Delay = " << design.target.delay << ";\n";
    writeArray (out, design.name + "Taps", taps);
}

//==============================================================================
// The first stage, between a base rate and twice it, decides what the output
// band is: flat to 20 kHz, and everything from the base rate's Nyquist
// frequency on rejected. Where base - 20 kHz lies above Nyquist, whatever folds
// from there lands in the band and must go furthest down.
struct FirstStageGoals
{
    double baseRate;
    int upTaps, upDelay, downTaps, downDelay;
    double upStopFrom;      // Hz
};

// Weights: the errors come out in the weights' inverse proportion.
constexpr double passWeight = 0.0035, transitionWeight = 0.1, nearStopWeight = 0.1, farStopWeight = 1.0;

std::vector<FilterDesign> firstStage (const FirstStageGoals& goals)
{
    const auto rate = 2.0 * goals.baseRate;
    const auto nyquist = goals.baseRate / 2.0;
    const auto foldsIntoBand = goals.baseRate - protectedBand;
    const auto suffix = std::to_string ((int) goals.baseRate);

    FilterDesign up { "firstUp" + suffix, "interpolates " + kilohertz (goals.baseRate) + " by 2", rate,
                      { goals.upTaps, (double) goals.upDelay,
                        { band (rate, 0.0, protectedBand, 1.0, passWeight),
                          band (rate, protectedBand, goals.upStopFrom, largestGain, transitionWeight, true),
                          band (rate, goals.upStopFrom, rate, 0.0, farStopWeight) } } };

    std::vector<MinimaxFir::Band> downBands { band (rate, 0.0, protectedBand, 1.0, passWeight),
                                              band (rate, protectedBand, nyquist, largestGain, transitionWeight, true) };

    if (foldsIntoBand > nyquist)
        downBands.push_back (band (rate, nyquist, foldsIntoBand, 0.0, nearStopWeight));

    downBands.push_back (band (rate, std::max (nyquist, foldsIntoBand), rate, 0.0, farStopWeight));

    FilterDesign down { "firstDown" + suffix, "decimates to " + kilohertz (goals.baseRate), rate,
                        { goals.downTaps, (double) goals.downDelay, downBands } };
    return { up, down };
}

// A later stage, between 2^s and 2^(s + 1) times the base rate (s >= 1): a
// half-band filter (every second tap zero) that passes what the first stage
// lets through, bandEdge of twice the base rate, and rejects what folds onto
// it. Between the two it may gain up to 3 dB, on what the first stage's
// decimation then takes down; that stage is long enough for it (at 44.1 kHz
// that is what its last 40 taps are for).
FilterDesign laterStage (const std::string& name, int rateMultiple, int numTaps, int delay, double bandEdge)
{
    const auto passEdge = bandEdge * 2.0 / rateMultiple;
    // Given at a base rate of 48 kHz; the stage's bands scale with the rate.
    return { name, "interpolates and decimates by 2 at " + std::to_string (rateMultiple) + " times the base rate", 48000.0 * rateMultiple,
             { numTaps, (double) delay, { { 0.0, passEdge, 1.0, 1.0 }, { 0.5 - passEdge, 0.5, 0.0, 1.0 } }, true } };
}

//==============================================================================
// A corner kernel and the interpolator that measures the corners it corrects,
// for the clip at one rate: its residual tables, row (order - 1) * taps + tap.
struct CornerDesign
{
    std::string name;
    CornerKernel::Goals kernel;
    FractionalInterpolator::Goals interpolator;
};

void writeCorner (std::ostream& out, const CornerDesign& design)
{
    std::cerr << "designing " << design.name << " corners...\n";
    const CornerKernel kernel (design.kernel);
    const auto halfWidth = (int) design.kernel.halfWidth;
    std::vector<std::vector<double>> residuals;
    double worstFit = 0.0;

    for (int order = 1; order <= highestCornerOrder; ++order)
        for (int tap = 0; tap < 2 * halfWidth; ++tap)
        {
            // The sample 'tap' of those around a corner at d in [0, 1) after
            // the sample before it: tau runs over (tap - halfWidth, tap - halfWidth + 1].
            const auto fit = fitPolynomial ([&] (double d) { return kernel.residual (order, tap - (halfWidth - 1) - d); },
                                            residualDegree);
            residuals.push_back (fit.coefficients);
            worstFit = std::max (worstFit, fit.largestError);
        }

    const auto spectrumDb = [&] (double f) { return fixed (20.0 * std::log10 (std::abs (kernel.spectrumAt (f)) + 1.0e-30), 1); };
    double passDeviation = 0.0, stopLevel = 0.0;

    for (int i = 0; i <= 400; ++i)
    {
        passDeviation = std::max (passDeviation, std::abs (kernel.spectrumAt (design.kernel.passEdge * i / 400.0) - 1.0));
        stopLevel = std::max (stopLevel, std::abs (kernel.spectrumAt (design.kernel.stopEdge + (4.0 - design.kernel.stopEdge) * i / 400.0)));
    }

    out << "// " << design.name << " corners: the kernel is a Kaiser window (half-width " << halfWidth << " samples, beta "
        << design.kernel.beta << ") times cosines, by least squares flat to " << design.kernel.passEdge
        << " cycles per sample (within " << fixed (20.0 * std::log10 (1.0 + passDeviation), 4) << " dB) and small from "
        << design.kernel.stopEdge << " (" << fixed (20.0 * std::log10 (stopLevel), 1) << " dB or less; "
        << spectrumDb (0.5) << " dB at 0.5), with unit area and moments 2 and 4 of "
        << std::scientific << std::setprecision (1) << kernel.moment (2) << " and " << kernel.moment (4) << std::defaultfloat << ".\n"
        << "// Row (order - 1) * " << 2 * halfWidth << " + tap: the kernel applied to the corner t^order / order! minus the corner,\n"
        << "// at sample tap - " << halfWidth - 1 << " of a corner at d in [0, 1) after sample 0, as a polynomial in d - 1/2.\n"
        << "// Largest fitting error " << std::scientific << std::setprecision (2) << worstFit << std::defaultfloat << ".\n";
    out << "inline constexpr int " << design.name << "CornerHalfWidth = " << halfWidth << ";\n";
    writeTable (out, design.name + "CornerResiduals", residuals);

    // The kernel itself, piece by piece, for clipped stretches too short for
    // the corners' series: piece p covers [p - halfWidth, p - halfWidth + 1].
    std::vector<std::vector<double>> pieces;
    double worstPieceFit = 0.0;

    for (int piece = 0; piece < 2 * halfWidth; ++piece)
    {
        const auto fit = fitPolynomial ([&] (double f) { return kernel (piece - halfWidth + f); }, residualDegree);
        pieces.push_back (fit.coefficients);
        worstPieceFit = std::max (worstPieceFit, fit.largestError);
    }

    out << "// The " << design.name << " corner kernel, row p: its value at p - " << halfWidth
        << " + f for f in [0, 1], as a polynomial in f - 1/2. Largest fitting error "
        << std::scientific << std::setprecision (2) << worstPieceFit << std::defaultfloat << ".\n";
    writeTable (out, design.name + "CornerKernel", pieces);

    const FractionalInterpolator interpolator (design.interpolator);
    out << "// The " << design.name << " corner interpolator: samples " << design.interpolator.firstTap << " to "
        << design.interpolator.firstTap + design.interpolator.numTaps - 1 << " around the interval [0, 1]; row tap: the weight of the sample\n"
        << "// in the value at d as a polynomial in d - 1/2. By least squares on sinusoids to " << design.interpolator.bandEdge
        << " cycles per sample; largest error\n// of the value and of derivatives 1 to " << design.interpolator.highestDerivative
        << " (relative to (2 pi band)^q):";

    for (int q = 0; q <= design.interpolator.highestDerivative; ++q)
        out << " " << fixed (interpolator.worstErrorDb (q), 1);

    out << " dB.\n";
    out << "inline constexpr int " << design.name << "CornerFirstTap = " << design.interpolator.firstTap << ";\n";
    writeTable (out, design.name + "CornerInterpolator", interpolator.coefficients);
}

// The ceiling hold's interpolator of the decimated signal at twice the base
// rate, which holds all of it up to the base rate's Nyquist frequency.
void writePeakInterpolator (std::ostream& out)
{
    std::cerr << "peak interpolator...\n";
    const FractionalInterpolator::Goals goals { -5, 12, peakInterpolatorDegree, 2, 0.24 };
    const FractionalInterpolator interpolator (goals);
    out << "// The peak interpolator at twice the base rate: samples -5 to 6 around the interval [0, 1]; row tap + 5: the weight\n"
           "// of the sample in the value at d as a polynomial in d - 1/2. By least squares on sinusoids to "
        << goals.bandEdge << " cycles per sample;\n// largest error of the value, the slope and the curvature (relative to (2 pi band)^q):";

    for (int q = 0; q <= goals.highestDerivative; ++q)
        out << " " << fixed (interpolator.worstErrorDb (q), 1);

    out << " dB.\n";
    out << "inline constexpr int peakFirstTap = " << goals.firstTap << ";\n";
    writeTable (out, "peakInterpolator", interpolator.coefficients);
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: strevik-oversampling-design <output header>\n";
        return 2;
    }

    std::ostringstream out;
    out << "// Generated by tools/oversampling-design (strevik-oversampling-design); do not edit.\n"
           "// The filters are minimax designs (Lawson's reweighted least squares) against a\n"
           "// constant delay: linear in phase over the passband, with a delay well below half\n"
           "// their length. Coefficients are rounded to float from double.\n"
           "#pragma once\n\n#include <array>\n\nnamespace OversamplingCoefficients\n{\n";

    const FirstStageGoals families[] {
        { 44100.0, 140, 30, 240, 48, 44100.0 - protectedBand },
        { 48000.0, 100, 18, 140, 30, 48000.0 - protectedBand },
        { 88200.0, 64, 14, 64, 14, 44100.0 },
        { 176400.0, 40, 10, 40, 10, 88200.0 },
    };

    // What the first stages let through at twice the base rate: the later
    // stages and the clip's corners keep all of it.
    double bandEdge = 0.0;

    for (const auto& family : families)
    {
        for (const auto& design : firstStage (family))
            writeFilter (out, design);

        bandEdge = std::max (bandEdge, family.upStopFrom / (2.0 * family.baseRate));
    }

    writeFilter (out, laterStage ("second", 4, 32, 8, bandEdge));
    writeFilter (out, laterStage ("third", 8, 16, 5, bandEdge));
    writeFilter (out, laterStage ("fourth", 16, 11, 5, bandEdge));
    writeFilter (out, laterStage ("fifth", 32, 7, 3, bandEdge));

    writeCorner (out, { "twoTimes", { 6.0, 7.0, bandEdge, 1.0 - bandEdge }, { -5, 12, 9, highestCornerOrder, bandEdge } });
    writeCorner (out, { "higher", { 4.0, 6.0, bandEdge / 2.0, 1.0 - bandEdge / 2.0 }, { -3, 8, 7, highestCornerOrder, bandEdge / 2.0 } });

    writePeakInterpolator (out);

    std::ofstream file (argv[1]);
    file << out.str() << "}\n";
    return file.good() ? 0 : 1;
}
