/*
 * Renders one audio file at a time through a plug-in instance made for it, and reports peaks,
 * clipped samples and timing. Cheap checks of paths, header and format come first; then the audio
 * passes block by block from the reader through the plug-in to a writer on a temporary file. The
 * plug-in's latency is cut from the start and made up for by reading past the end, which keeps the
 * length and alignment of the input. The output's own name is touched only after the last block
 * has been written.
 */
#include "FileRenderer.h"

#include "ClipCounter.h"
#include "SampleWriter.h"
#include "StrevikState.h"

namespace
{
juce::String checkPaths (const juce::File& input, const juce::File& output, bool overwrite)
{
    if (input.isDirectory())
        return "is a folder, not an audio file";

    if (! input.existsAsFile())
        return "no such file";

    // Links are resolved on both sides, so a link to the input is caught as well. This is refused
    // even when overwriting is allowed.
    if (output.getLinkedTarget() == input.getLinkedTarget())
        return "the output would overwrite the input";

    if (output.isDirectory())
        return output.getFullPathName() + " is a folder";

    if (output.exists() && ! overwrite)
        return output.getFullPathName() + " exists (--force replaces it)";

    if (! output.getParentDirectory().isDirectory())
        return "no folder " + output.getParentDirectory().getFullPathName();

    return {};
}

// The manager keeps ownership of the format; callers must not delete the pointer.
juce::AudioFormat* formatNamed (juce::AudioFormatManager& formats, const juce::String& name)
{
    for (auto* format : formats)
        if (format->getFormatName() == name)
            return format;

    return nullptr;
}

// WAV and AIFF headers state how long their sample data is; the part of that
// which the file really holds is what maps into memory.
juce::String checkComplete (juce::AudioFormat& format, const juce::File& input, juce::int64 lengthInSamples)
{
    const std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (format.createMemoryMappedReader (input));

    // No mapped reader means that the format offers none, as with FLAC, or that the file cannot be
    // mapped this way; the check is then skipped rather than failed. An empty file has nothing to
    // be cut short.
    if (mapped == nullptr || lengthInSamples == 0)
        return {};

    mapped->mapEntireFile();
    // The mapped section ends where the file does: if the header announces 44100 samples and the
    // data stops after 30000, this is 30000 and the file is refused.
    const auto present = mapped->getMappedSection().getEnd();

    if (present < lengthInSamples)
        return "is cut short: it holds " + juce::String (present) + " of the "
             + juce::String (lengthInSamples) + " samples its header announces";

    return {};
}

juce::String checkOutputFormat (juce::AudioFormat& format, const juce::AudioFormatReader& reader, const juce::File& output)
{
    // Decided by the extension of the output's name, so a WAV input cannot be written to a .flac
    // name.
    if (! format.canHandleFile (output))
        return "the output must be a " + format.getFormatName() + " like the input ("
             + format.getFileExtensions().joinIntoString (", ") + ")";

    if (! format.getPossibleBitDepths().contains ((int) reader.bitsPerSample))
        return "cannot write " + juce::String (reader.bitsPerSample) + "-bit " + format.getFormatName();

    return {};
}

std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::AudioFormat& format, const juce::AudioFormatReader& reader,
                                                       const juce::File& file)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (stream->failedToOpen())
        return {};

    // The stream is only lent here: if no writer can be made it still belongs to the unique_ptr,
    // which closes it.
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), reader.sampleRate,
                                                                             reader.numChannels,
                                                                             (int) reader.bitsPerSample,
                                                                             reader.metadataValues, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns it now

    return writer;
}
}

FileRenderer::FileRenderer (const PluginSetup& pluginSetup, int samplesPerBlock, bool overwriteOutputs)
    : setup (pluginSetup), blockSize (samplesPerBlock), overwrite (overwriteOutputs)
{
    // The manager takes ownership of the formats. The flag marks WAV as the default one.
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
}

RenderResult FileRenderer::render (const juce::File& input, const juce::File& output,
                                   const ProgressCallback& progress)
{
    RenderResult result;
    result.input = input;
    result.output = output;

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // renderInto fills the result as it goes, so after a failure the fields known by then are
    // still set, and the time covers failed runs too.
    result.error = renderInto (result, progress);
    result.seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return result;
}

juce::String FileRenderer::renderInto (RenderResult& result, const ProgressCallback& progress)
{
    if (auto problem = checkPaths (result.input, result.output, overwrite); problem.isNotEmpty())
        return problem;

    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (result.input));

    if (reader == nullptr)
        return "not a readable WAV, AIFF or FLAC file";

    // The reader carries the name of the registered format that opened it, so the search finds
    // that format.
    auto* format = formatNamed (formats, reader->getFormatName());
    const auto numChannels = (int) reader->numChannels;
    result.sampleRate = reader->sampleRate;
    result.lengthInSamples = reader->lengthInSamples;

    if (numChannels < 1 || numChannels > 2)
        return juce::String (numChannels) + " channels: only mono and stereo files can be rendered";

    if (auto problem = checkComplete (*format, result.input, reader->lengthInSamples); problem.isNotEmpty())
        return problem;

    if (auto problem = checkOutputFormat (*format, *reader, result.output); problem.isNotEmpty())
        return problem;

    juce::String error;
    // Made for this file's sample rate and channel count, so each render starts with an instance
    // that holds no audio from another file.
    const auto plugin = setup.createInstance (reader->sampleRate, blockSize, numChannels, error);

    if (plugin == nullptr)
        return error;

    // Deletes its file on any early return below. It is declared before the writer, so the writer
    // is gone by the time the file is removed.
    juce::TemporaryFile temporary (result.output);
    auto writer = createWriter (*format, *reader, temporary.getFile());

    if (writer == nullptr)
        return "cannot write " + result.output.getFullPathName();

    // The earlier check compared only the number of bits, and 32 bits can be integer or float.
    // Without this test such a file could change its sample type unnoticed.
    if (writer->isFloatingPoint() != reader->usesFloatingPointData)
        return "cannot keep the sample format: " + format->getFormatName() + " has no "
             + juce::String (reader->bitsPerSample) + "-bit " + (reader->usesFloatingPointData ? "float" : "integer") + " form";

    SampleWriter samples (std::move (writer), blockSize);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer noMidi;
    ClipCounter clips (StrevikState::clipSettings (setup.stateBlock()), numChannels);

    result.latencySamples = plugin->getLatencySamples();
    result.oversampling = StrevikState::renderingOversampling (setup.stateBlock());
    // The extra samples push out what the plug-in still holds back. For 1000 samples, a latency of
    // 100 and blocks of 512, 1100 are processed as 512, 512 and 76; dropping the first 100 leaves
    // 412 + 512 + 76 = 1000.
    const auto samplesToProcess = reader->lengthInSamples + result.latencySamples;

    // Past its end the reader gives silence, which flushes the plug-in's tail.
    for (juce::int64 position = 0; position < samplesToProcess; position += blockSize)
    {
        const auto numSamples = (int) juce::jmin ((juce::int64) blockSize, samplesToProcess - position);
        // A view of the first numSamples of the buffer, not a copy, so the shorter last block
        // needs no memory of its own.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, numSamples);

        if (! reader->read (&block, 0, numSamples, position, true, true))
            return "a read failed at sample " + juce::String (position);

        // The input is measured and counted before processBlock, which replaces it in the same
        // memory.
        result.inputPeak = juce::jmax (result.inputPeak, block.getMagnitude (0, numSamples));
        clips.count (block);
        plugin->processBlock (block, noMidi);

        // How many samples at the start of this block are still latency. With a latency of 600 and
        // blocks of 512 it is 512 for the first block, 88 for the second and 0 from then on.
        const auto latencyLeft = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples,
                                                     (juce::int64) result.latencySamples - position);
        // Starts past the latency, again without copying; it is empty while a whole block is
        // latency.
        juce::AudioBuffer<float> aligned (block.getArrayOfWritePointers(), numChannels, latencyLeft,
                                          numSamples - latencyLeft);
        result.outputPeak = juce::jmax (result.outputPeak, aligned.getMagnitude (0, aligned.getNumSamples()));

        if (! samples.write (aligned))
            return "a write to " + temporary.getFile().getFullPathName() + " failed";

        // The first value runs up to 1 and includes the latency samples; the second is the length
        // of the input in seconds. An empty total never gets here, so the division is sound.
        progress ((double) (position + numSamples) / (double) samplesToProcess,
                  (double) reader->lengthInSamples / reader->sampleRate);
    }

    plugin->releaseResources();
    // Comes before the move below, so the file is no longer being written when it takes its final
    // name.
    samples.close();
    result.clippedSamples = clips.getClippedSamples();

    // An existing output is replaced only here, so a render that failed earlier has left it
    // unchanged.
    if (! temporary.overwriteTargetFileWithTemporary())
        return "cannot move the finished file to " + result.output.getFullPathName();

    return {};
}
