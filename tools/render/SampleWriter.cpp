/*
 * Writes float blocks to an audio file, converting them to integers first unless the file itself
 * holds floats. The buffers are sized once, so a block may not exceed the channels and maximum
 * length given at construction.
 */
#include "SampleWriter.h"

namespace
{
// An integer sample of the file's depth, left-aligned in 32 bits as format
// writers take it: the float is scaled by 2^(depth - 1), the reverse of reading.
int toLeftAlignedInteger (float sample, int bitsPerSample)
{
    const auto fullScale = (double) (1 << (bitsPerSample - 1));
    // At 16 bits, 0.5 becomes 16384, while 1.0 would be 32768 and is limited to 32767, the highest
    // value that fits.
    const auto value = juce::jlimit (-fullScale, fullScale - 1.0, std::round ((double) sample * fullScale));
    return (int) ((juce::uint32) (juce::int32) value << (32 - bitsPerSample));
}
}

SampleWriter::SampleWriter (std::unique_ptr<juce::AudioFormatWriter> formatWriter, int maximumBlockSize)
    : writer (std::move (formatWriter)),
      integerSamples ((size_t) writer->getNumChannels(), std::vector<int> ((size_t) maximumBlockSize)),
      channelPointers ((size_t) writer->getNumChannels() + 1, nullptr)
{
    // The buffers are not resized later, so these pointers stay valid. The extra last entry stays
    // null and ends the channel list for the writer.
    for (size_t channel = 0; channel < integerSamples.size(); ++channel)
        channelPointers[channel] = integerSamples[channel].data();
}

bool SampleWriter::write (const juce::AudioBuffer<float>& block)
{
    if (writer->isFloatingPoint())
        return writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());

    const auto bits = writer->getBitsPerSample();

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getReadPointer (channel);
        auto& integers = integerSamples[(size_t) channel];

        for (int i = 0; i < block.getNumSamples(); ++i)
            integers[(size_t) i] = toLeftAlignedInteger (samples[i], bits);
    }

    return writer->write (channelPointers.data(), block.getNumSamples());
}
