// The clipper in every mode side by side, with the JUCE reference at the same
// factors: speed (Google Benchmark), then the tables for the README: aliasing
// at the test tones and over the grid, the small-signal response at each
// rate, high drive, true peak and the nonlinear error on real recordings
// (minutes on every core; --speed-only leaves them out, --threads=N uses N
// threads, --tables=grid,response,drive,peak runs only those).
//     strevik_oversampling_benchmark [--speed-only] [--threads=N] [--tables=...] [Google Benchmark options]
#include "AliasingTables.h"
#include "DriveTables.h"
#include "GridTables.h"
#include "ResponseTables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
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

void printTestTones (const FrameTimeReporter& times)
{
    using namespace AliasingTables;
    using TableFormat::decibels;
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

    std::cout << "\nThe chord, level, latency and speed (ns per stereo frame in blocks of 512; the reference's time over this one's):\n\n"
                 "| mode | chord | largest output re ceiling | latency | ns per frame | reference / this |\n"
                 "|---|---:|---:|---:|---:|---:|\n";

    for (const auto& variant : clipperVariants())
    {
        const auto& f = figures[variant.name()];
        const auto time = times.timeOf (variant);
        const auto referenceTime = times.timeOf ({ variant.factor, CeilingHoldMode::off, true });
        char latency[32], speed[32], ratio[32];
        std::snprintf (latency, sizeof (latency), "%g", ClipperVariantRunner (variant, ClipperSignals::aliasingSettings).latency());
        std::snprintf (speed, sizeof (speed), "%.1f", time);
        std::snprintf (ratio, sizeof (ratio), referenceTime > 0.0 && time > 0.0 ? "%.2f" : "", referenceTime / time);

        std::cout << "| " << variant.name() << " | " << pair (f.chordFigures) << " | " << decibels (f.largestOutputDb) << " dB | "
                  << latency << " | " << speed << " | " << ratio << " |" << std::endl;
    }
}

struct TableOptions
{
    bool speedOnly = false;
    int threads = availableThreads();
    std::string tables = "tones,grid,response,drive,peak";

    bool wants (const std::string& table) const { return ("," + tables + ",").find ("," + table + ",") != std::string::npos; }
};

// Takes this program's own options out of argv, leaving Google Benchmark's.
TableOptions takeOptions (int& argc, char** argv)
{
    TableOptions options;
    int kept = 1;

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument (argv[i]);

        if (argument == "--speed-only")
            options.speedOnly = true;
        else if (argument.rfind ("--threads=", 0) == 0)
            options.threads = std::max (1, std::stoi (argument.substr (10)));
        else if (argument.rfind ("--tables=", 0) == 0)
            options.tables = argument.substr (9);
        else
            argv[kept++] = argv[i];
    }

    argc = kept;
    return options;
}

// Each table with the processor time it took (all threads together).
template <typename Table>
void timed (const char* name, Table&& table)
{
    const auto start = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    table();
    std::cout << "\n(" << name << ": " << TableFormat::decibels ((double) (std::clock() - start) / CLOCKS_PER_SEC) << " s of processor time, "
              << TableFormat::decibels (std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count()) << " s on the clock)"
              << std::endl;
}

void printTables (const FrameTimeReporter& times, const TableOptions& options)
{
    const auto variants = clipperVariants();
    const auto recordings = BenchmarkRecordings::all();

    if (recordings.size() < 2)
        std::cout << "\nThe recordings are not installed (tools/install-benchmark-recordings.sh, as root, installs them): "
                     "the tables leave the drum loop and the song out.\n";

    if (options.wants ("tones"))
        timed ("test tones", [&] { printTestTones (times); });

    if (options.wants ("grid"))
        timed ("grid", [&] { GridTables::print (variants, options.threads); });

    if (options.wants ("response"))
        timed ("small-signal response", [&] { ResponseTables::print (variants, options.threads); });

    if (options.wants ("drive"))
        timed ("high drive", [&] { DriveTables::printDrive (variants, DriveTables::driveCases (recordings), options.threads); });

    if (options.wants ("peak"))
        timed ("true peak and nonlinear error",
               [&] { DriveTables::printTruePeakAndError (variants, DriveTables::truePeakCases (recordings), options.threads); });
}
}

int main (int argc, char** argv)
{
    const auto options = takeOptions (argc, argv);
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    for (const auto& variant : clipperVariants())
        benchmark::RegisterBenchmark (variant.name().c_str(), measureSpeed, variant)->Unit (benchmark::kNanosecond);

    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    if (! options.speedOnly)
        printTables (reporter, options);

    return 0;
}
