#include "RatioReporter.h"

namespace
{
const std::vector<int> blockSizes { 64, 512, 4096 };

// The gains shrink or clip the signal a little on every pass, so it is put
// back now and then, before quiet samples could turn into slow denormals.
constexpr int blocksPerRefresh = 256;

void measureStereoBlocks (benchmark::State& state, EngineVariant variant, const EngineSetting& setting, int numFrames)
{
    EngineVariantRunner runner (variant, setting);
    const auto signal = engineTestSignal (numFrames);
    auto buffer = signal;
    int blocksSinceRefresh = 0;

    for (auto _ : state)
    {
        if (++blocksSinceRefresh == blocksPerRefresh)
        {
            buffer.makeCopyOf (signal, true);
            blocksSinceRefresh = 0;
        }

        runner.process (buffer);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * numFrames * buffer.getNumChannels());
}
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    for (const auto& setting : engineSettings)
        for (const auto numFrames : blockSizes)
            for (const auto variant : engineVariants)
                benchmark::RegisterBenchmark (RatioReporter::runName (variant, setting, numFrames).c_str(),
                                              measureStereoBlocks, variant, setting, numFrames);

    RatioReporter reporter (blockSizes);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
