#include "TestAudioFiles.h"

namespace
{
void registerFormats (juce::AudioFormatManager& formats)
{
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
}
}

void TestAudioFiles::write (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    juce::AudioFormatManager formats;
    registerFormats (formats);

    auto* format = formats.findFormatForFileExtension (file.getFileExtension());
    jassert (format != nullptr);

    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate,
                                                                             (unsigned int) audio.getNumChannels(),
                                                                             bitsPerSample, {}, 0));
    jassert (writer != nullptr);
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> TestAudioFiles::toneWithTransients (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto tone = (float) std::sin (juce::MathConstants<double>::twoPi * 110.0 * i / 48000.0);
        audio.setSample (0, i, 0.7f * tone);
        audio.setSample (1, i, -0.3f * tone);
    }

    for (int i = numSamples / 8; i < numSamples; i += numSamples / 4)
    {
        audio.setSample (0, i, 0.99f);
        audio.setSample (1, i, -0.5f);
    }

    return audio;
}

TestAudioFiles::Contents TestAudioFiles::read (const juce::File& file)
{
    juce::AudioFormatManager formats;
    registerFormats (formats);

    Contents contents;
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return contents;

    contents.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&contents.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    contents.formatName = reader->getFormatName();
    contents.sampleRate = reader->sampleRate;
    contents.bitsPerSample = (int) reader->bitsPerSample;
    contents.isFloatingPoint = reader->usesFloatingPointData;
    return contents;
}
