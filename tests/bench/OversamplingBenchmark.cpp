// The clipper in every mode side by side, with the JUCE reference at the same
// factors: speed (Google Benchmark), then the aliasing, latency and level
// tables for the README (which take a minute; --speed-only leaves them out).
//     strevik_oversampling_benchmark [--speed-only] [Google Benchmark options]
#include "AliasingTables.h"

#include <benchmark/benchmark.h>

#include <iostream>

namespace
{
constexpr int blockLength = ClipperVariantRunner::maximumBlockLength;

// Stereo blocks of 512 frames of the 4,567 Hz test tone (a whole number of
// periods in a second, so it runs on without a seam), copied in before each block.
void measureSpeed (benchmark::State& state, ClipperVariant variant)
{
    ClipperVariantRunner runner (variant, ClipperSignals::aliasingSettings);
    const auto signal = ClipperSignals::sine (4567.0, 48000);
    std::vector<float> left ((size_t) blockLength), right ((size_t) blockLength);
    size_t position = 0;

    for (auto _ : state)
    {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = signal[(position + i) % signal.size()];

        position = (position + left.size()) % signal.size();
        runner.process (left.data(), right.data(), blockLength);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockLength);
}

// The console report, keeping each run's processor time per stereo frame (the
// median with repetitions): on a shared machine it swings less than the time
// on the clock.
class FrameTimeReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
            if ((run.run_type == Run::RT_Iteration || run.aggregate_name == "median") && ! run.error_occurred)
                nanosecondsPerFrame[run.run_name.function_name] = run.GetAdjustedCPUTime() / blockLength;
    }

    double timeOf (const ClipperVariant& variant) const
    {
        const auto found = nanosecondsPerFrame.find (variant.name());
        return found != nanosecondsPerFrame.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> nanosecondsPerFrame;
};

void printTables (const FrameTimeReporter& times)
{
    using namespace AliasingTables;
    std::cout << "\nAliasing at the test tones, strongest / total aliased power in dBc (Pre Gain +12 dB, Ceiling -6 dB, AGC off):\n\n"
                 "| mode | 4,567 Hz | 1,234 Hz | 9,876 Hz | worst strongest |\n|---|---:|---:|---:|---:|\n";

    std::map<std::string, VariantFigures> figures;

    for (const auto& variant : clipperVariants())
    {
        const auto& f = figures[variant.name()] = measure (variant);
        auto worst = -1000.0;

        for (const auto& tone : f.tones)
            worst = std::max (worst, tone.strongestDbc);

        std::cout << "| " << variant.name() << " | " << pair (f.tones[0]) << " | " << pair (f.tones[1]) << " | "
                  << pair (f.tones[2]) << " | " << decibels (worst) << " |" << std::endl;
    }

    std::cout << "\nOther signals, level, latency and speed (ns per stereo frame in blocks of 512; the reference's time over this one's):\n\n"
                 "| mode | sweep: strongest, at | sweep below 20 kHz | chord | largest output re ceiling | latency | ns per frame | reference / this |\n"
                 "|---|---:|---:|---:|---:|---:|---:|---:|\n";

    for (const auto& variant : clipperVariants())
    {
        const auto& f = figures[variant.name()];
        const auto time = times.timeOf (variant);
        const auto referenceTime = times.timeOf ({ variant.factor, false, true });
        char latency[32], speed[32], ratio[32];
        std::snprintf (latency, sizeof (latency), "%g", ClipperVariantRunner (variant, ClipperSignals::aliasingSettings).latency());
        std::snprintf (speed, sizeof (speed), "%.1f", time);
        std::snprintf (ratio, sizeof (ratio), referenceTime > 0.0 && time > 0.0 ? "%.2f" : "", referenceTime / time);

        std::cout << "| " << variant.name() << " | " << decibels (f.sweepWorst.strongestDbc) << " at " << f.sweepWorstHz << " Hz | "
                  << decibels (f.sweepWorstInBand.strongestDbc) << " at " << f.sweepWorstInBandHz << " Hz | " << pair (f.chordFigures)
                  << " | " << decibels (f.largestOutputDb) << " dB | " << latency << " | " << speed << " | " << ratio << " |" << std::endl;
    }
}
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    const auto speedOnly = argc > 1 && std::string (argv[argc - 1]) == "--speed-only";

    if (benchmark::ReportUnrecognizedArguments (speedOnly ? argc - 1 : argc, argv))
        return 1;

    for (const auto& variant : clipperVariants())
        benchmark::RegisterBenchmark (variant.name().c_str(), measureSpeed, variant)->Unit (benchmark::kNanosecond);

    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    if (! speedOnly)
        printTables (reporter);

    return 0;
}
