// strevik-demo-clip OUTPUT.wav: writes the demo's few seconds of stereo audio,
// a 110 Hz tone with its harmonics and a drum-like hit every half second,
// peaking at exactly -1 dBFS, as 24-bit WAV at 44.1 kHz.
#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr double lengthSeconds = 4.0;
constexpr double toneHz = 110.0;
constexpr double hitsPerSecond = 2.0;
constexpr float peakDecibels = -1.0f;

float tone (double t, double phase)
{
    const auto w = juce::MathConstants<double>::twoPi * toneHz * t + phase;
    return (float) (0.5 * std::sin (w) + 0.25 * std::sin (2.0 * w) + 0.12 * std::sin (3.0 * w));
}

// A short burst at 60 Hz that decays within about 50 ms.
float hit (double t)
{
    const auto sinceHit = std::fmod (t, 1.0 / hitsPerSecond);
    return (float) (1.5 * std::exp (-sinceHit * 60.0) * std::sin (juce::MathConstants<double>::twoPi * 60.0 * sinceHit));
}

juce::AudioBuffer<float> demoClip()
{
    const auto numSamples = (int) (sampleRate * lengthSeconds);
    juce::AudioBuffer<float> clip (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = i / sampleRate;
        clip.setSample (0, i, tone (t, 0.0) + hit (t));
        clip.setSample (1, i, tone (t, 0.4) + 0.8f * hit (t));
    }

    clip.applyGain (juce::Decibels::decibelsToGain (peakDecibels) / clip.getMagnitude (0, numSamples));
    return clip;
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: strevik-demo-clip OUTPUT.wav" << std::endl;
        return 2;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto clip = demoClip();

    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (! stream->failedToOpen())
        writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));

    if (writer == nullptr)
    {
        std::cerr << "strevik-demo-clip: cannot write " << file.getFullPathName() << std::endl;
        return 1;
    }

    stream.release();
    return writer->writeFromAudioSampleBuffer (clip, 0, clip.getNumSamples()) ? 0 : 1;
}
