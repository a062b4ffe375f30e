// strevik-oversampling-design: designs the filters and tables of the
// oversampled clipper and writes them, with their design parameters and what
// they achieve, as a C++ header:
//     strevik-oversampling-design source/processor/oversampling/OversamplingCoefficients.h
// Only run by hand; the header it writes is committed.
#include "CornerKernel.h"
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
constexpr double baseRate = 48000.0;  // the rate the frequencies below are given at; all of it scales with the rate

// Coefficients as the processor uses them: single precision, with the
// polynomial tables' degree chosen so that rounding to float, not the fit, limits them.
constexpr int polynomialDegree = 7;

// A resampling stage by 2 between the base rate times rateMultiple / 2 and times rateMultiple.
struct StageDesign
{
    const char* name;
    const char* purpose;
    int rateMultiple;
    MinimaxFir::TargetResponse target;
};

MinimaxFir::Band band (double fromHz, double toHz, int rateMultiple, double gain, double weight)
{
    const auto rate = baseRate * rateMultiple;
    return { fromHz / rate, std::min (toHz / rate, 0.5), gain, weight };
}

// A half-band filter whose every second tap is zero: passes 0 to 20 kHz (28 kHz
// after the first stage, which lets 20 to 28 kHz through partly), rejects what
// folds onto that band at the lower rate, with the low delay of a filter that is
// only nearly linear in phase.
StageDesign nyquistStage (const char* name, const char* purpose, int rateMultiple, int numTaps, int delay)
{
    const auto lowerRate = baseRate * rateMultiple / 2;
    const auto passEdge = rateMultiple == 2 ? 20000.0 : 28000.0;
    return { name, purpose, rateMultiple,
             { numTaps, (double) delay,
               { band (0.0, passEdge, rateMultiple, 1.0, 1.0), band (lowerRate - passEdge, 1.0e9, rateMultiple, 0.0, 1.0) },
               true } };
}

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

std::string decibels (double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision (1) << value << " dB";
    return text.str();
}

std::string hertz (double cyclesPerSample, int rateMultiple)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision (1) << cyclesPerSample * baseRate * rateMultiple / 1000.0 << " kHz";
    return text.str();
}

void writeStage (std::ostream& out, const StageDesign& stage)
{
    std::cerr << "designing " << stage.name << "...\n";
    const auto taps = MinimaxFir::design (stage.target);
    const auto& target = stage.target;

    out << "// " << stage.name << ": " << stage.purpose << " at " << stage.rateMultiple << " times the base rate. "
        << target.numTaps << " taps, delay " << target.delay << " samples there"
        << (target.nyquist ? "; every second tap from the middle on is 0 and the middle is 1/2" : "") << ".\n";

    for (const auto& b : target.bands)
        out << "//   " << (b.gain > 0.0 ? "pass " : "stop ") << hertz (b.from, stage.rateMultiple) << " to "
            << hertz (b.to, stage.rateMultiple) << ": largest error " << decibels (MinimaxFir::worstErrorDb (taps, target, b))
            << (b.gain > 0.0 ? " against unit gain at the delay" : "") << "\n";

    out << "inline constexpr int " << stage.name << "Delay = " << target.delay << ";\n";
    writeArray (out, std::string (stage.name) + "Taps", taps);
}

// The Lagrange polynomial through samples -3 to 4 around the interval [0, 1]:
// row q holds the weights of the samples in the coefficient of d^q.
std::vector<std::vector<double>> crossingPolynomial (int halfWidth)
{
    const auto size = (size_t) (2 * halfWidth);
    std::vector<std::vector<double>> rows (size, std::vector<double> (size, 0.0));

    for (size_t i = 0; i < size; ++i)
    {
        // The basis polynomial that is 1 at point i and 0 at the others, expanded into powers of d.
        std::vector<double> poly { 1.0 };
        double denominator = 1.0;
        const auto xi = (double) i - (halfWidth - 1);

        for (size_t k = 0; k < size; ++k)
        {
            if (k == i)
                continue;

            const auto xk = (double) k - (halfWidth - 1);
            std::vector<double> next (poly.size() + 1, 0.0);

            for (size_t q = 0; q < poly.size(); ++q)
            {
                next[q + 1] += poly[q];
                next[q] -= xk * poly[q];
            }

            poly = next;
            denominator *= xi - xk;
        }

        for (size_t q = 0; q < size; ++q)
            rows[q][i] = poly[q] / denominator;
    }

    return rows;
}

// Largest error of the interpolator over signals up to a quarter of its rate, in dB.
double interpolatorErrorDb (const KaiserSinc& kernel, int halfWidth)
{
    const double twoPi = 2.0 * std::acos (-1.0);
    double worst = 0.0;

    for (int fi = 0; fi <= 100; ++fi)
    {
        const auto f = 0.25 * fi / 100.0;

        for (int di = 0; di <= 64; ++di)
        {
            const auto d = di / 64.0;
            std::complex<double> sum;

            for (int j = 1 - halfWidth; j <= halfWidth; ++j)
                sum += kernel (d - j) * std::polar (1.0, twoPi * f * j);

            worst = std::max (worst, std::abs (sum - std::polar (1.0, twoPi * f * d)));
        }
    }

    return 20.0 * std::log10 (worst);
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
           "// Frequencies are given at a base rate of 48 kHz and scale with it. The filters\n"
           "// are minimax designs (Lawson's reweighted least squares) against a constant\n"
           "// delay: nearly linear in phase over the passband, with a delay well below\n"
           "// half their length. Coefficients are rounded to float from double.\n"
           "#pragma once\n\n#include <array>\n\nnamespace OversamplingCoefficients\n{\n";

    const std::vector<StageDesign> stages {
        nyquistStage ("firstUp", "interpolates by 2", 2, 104, 22),
        { "firstDown", "decimates by 2, rejecting from the base rate's Nyquist frequency on", 2,
          { 136, 28.0,
            { band (0.0, 20000.0, 2, 1.0, 1000.0), band (24000.0, 28500.0, 2, 0.0, 100.0), band (28500.0, 1.0e9, 2, 0.0, 10000.0) },
            false } },
        nyquistStage ("second", "interpolates and decimates by 2", 4, 32, 8),
        nyquistStage ("third", "interpolates and decimates by 2", 8, 16, 5),
        nyquistStage ("fourth", "interpolates and decimates by 2", 16, 11, 5),
        nyquistStage ("fifth", "interpolates and decimates by 2", 32, 7, 3),
    };

    for (const auto& stage : stages)
        writeStage (out, stage);

    std::cerr << "corner kernel...\n";
    constexpr double cornerHalfWidth = 4.0;
    const auto beta = CornerKernel::betaWithoutSecondMoment (cornerHalfWidth, 6.0, 6.5);
    const CornerKernel kernel (cornerHalfWidth, beta);
    std::vector<std::vector<double>> residuals;
    double worstFit = 0.0;

    for (int order = 1; order <= 3; ++order)
        for (int tap = 0; tap < 2 * (int) cornerHalfWidth; ++tap)
        {
            // The sample 'tap' of the eight around a corner at d in [0, 1) after
            // the sample before it: tau runs over (tap - 4, tap - 3].
            const auto fit = fitPolynomial ([&] (double d) { return kernel.residual (order, tap - (cornerHalfWidth - 1) - d); },
                                            polynomialDegree);
            residuals.push_back (fit.coefficients);
            worstFit = std::max (worstFit, fit.largestError);
        }

    out << "// The corner kernel: sinc(t) under a Kaiser window of half-width " << cornerHalfWidth
        << " samples of the oversampled rate, beta " << std::setprecision (10) << beta
        << " (the value for which its second moment vanishes), scaled to unit area.\n"
           "// Row (order - 1) * 8 + tap: the kernel applied to the corner t^order / order! minus the corner itself,\n"
           "// at sample tap - 3 of a corner at d in [0, 1) after sample 0, as a polynomial in d (coefficient of d^q at q).\n"
           "// Largest fitting error "
        << std::scientific << std::setprecision (2) << worstFit << std::defaultfloat << ".\n";
    out << "inline constexpr int cornerHalfWidth = " << (int) cornerHalfWidth << ";\n";
    writeTable (out, "cornerResiduals", residuals);

    out << "// The Lagrange polynomial through the 8 samples -3 to 4 around the interval [0, 1]: row q gives\n"
           "// the weights of the samples in the coefficient of d^q.\n";
    writeTable (out, "crossingPolynomial", crossingPolynomial ((int) cornerHalfWidth));

    std::cerr << "peak interpolator...\n";
    const KaiserSinc interpolator { 6.0, 9.0 };
    std::vector<std::vector<double>> interpolatorRows;
    double worstInterpolatorFit = 0.0;

    for (int tap = -5; tap <= 6; ++tap)
    {
        const auto fit = fitPolynomial ([&] (double d) { return interpolator (d - tap); }, polynomialDegree);
        interpolatorRows.push_back (fit.coefficients);
        worstInterpolatorFit = std::max (worstInterpolatorFit, fit.largestError);
    }

    out << "// The peak interpolator at twice the base rate: sinc(t) under a Kaiser window of half-width 6, beta 9.\n"
           "// Row tap + 5: the weight of sample tap (-5 to 6) in the value at d in [0, 1], as a polynomial in d.\n"
           "// Largest error on signals up to a quarter of its rate "
        << decibels (interpolatorErrorDb (interpolator, 6)) << "; largest fitting error "
        << std::scientific << std::setprecision (2) << worstInterpolatorFit << std::defaultfloat << ".\n";
    writeTable (out, "peakInterpolator", interpolatorRows);

    out << "}\n";

    std::ofstream file (argv[1]);
    file << out.str();
    return file.good() ? 0 : 1;
}
