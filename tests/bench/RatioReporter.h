#pragma once

#include "EngineVariants.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

// The console report, followed by the engine's throughput as a share of the
// literal formula's and of the floor's, for every setting and block size.
// Runs are named variant/setting/frames. With repetitions, the medians count.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter (std::vector<int> blockSizes)
        : ConsoleReporter (OO_Tabular), frames (std::move (blockSizes)) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            const auto rate = run.counters.find ("items_per_second");
            const auto counts = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";

            if (counts && ! run.error_occurred && rate != run.counters.end())
                samplesPerSecond[run.run_name.function_name] = rate->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nsetting   frames  engine/literal  engine/floor\n";

        for (const auto& setting : engineSettings)
        {
            for (const auto numFrames : frames)
            {
                const auto literal = throughput (EngineVariant::literal, setting, numFrames);
                const auto engine = throughput (EngineVariant::engine, setting, numFrames);
                const auto floor = throughput (EngineVariant::floor, setting, numFrames);

                if (literal > 0.0 && engine > 0.0 && floor > 0.0)
                    out << juce::String (setting.name).paddedRight (' ', 10)
                        << juce::String (numFrames).paddedLeft (' ', 6)
                        << juce::String (engine / literal, 1).paddedLeft (' ', 16)
                        << juce::String (engine / floor, 2).paddedLeft (' ', 14) << "\n";
            }
        }
    }

    static std::string runName (EngineVariant variant, const EngineSetting& setting, int numFrames)
    {
        return std::string (nameOf (variant)) + "/" + setting.name + "/" + std::to_string (numFrames);
    }

private:
    double throughput (EngineVariant variant, const EngineSetting& setting, int numFrames) const
    {
        const auto found = samplesPerSecond.find (runName (variant, setting, numFrames));
        return found != samplesPerSecond.end() ? found->second : 0.0;
    }

    std::vector<int> frames;
    std::map<std::string, double> samplesPerSecond;
};
