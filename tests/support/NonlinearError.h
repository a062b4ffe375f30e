#pragma once

#include "DeviceUnderTest.h"
#include "Fft.h"
#include "IdealClip.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// How far a device's output is from the ideal band-limited clip of the same
// input, apart from the device's own linear response: the ideal (IdealClip)
// is passed through the device's small-signal impulse response (as
// SmallSignalResponse measures it, its latency included), so that the
// filters' passband shape and delay are not counted, and the difference from
// the device's output is the error. Its power over 0 to 20 kHz relative to
// the output's power there, in dB, both channels together, is the figure.
// Powers come from averaged spectra (segments of 8,192 under a 4-term
// Blackman-Harris window, overlapping by half) of the stretch past the
// filters' start and before their tail.
namespace NonlinearError
{
constexpr int segmentLength = 8192;
constexpr double bandEdgeHz = 20000.0;

// The impulse response without its silent tail (below 1e-10 of its peak).
inline std::vector<double> trimmed (const std::vector<float>& impulseResponse)
{
    double peak = 0.0;

    for (const auto sample : impulseResponse)
        peak = std::max (peak, std::abs ((double) sample));

    auto end = impulseResponse.size();

    while (end > 0 && std::abs ((double) impulseResponse[end - 1]) <= 1.0e-10 * peak)
        --end;

    return { impulseResponse.begin(), impulseResponse.begin() + (long) end };
}

inline std::vector<double> convolved (const std::vector<double>& signal, const std::vector<double>& response)
{
    std::vector<double> output (signal.size(), 0.0);

    for (size_t n = 0; n < signal.size(); ++n)
        for (size_t k = 0; k < response.size() && k <= n; ++k)
            output[n] += response[k] * signal[n - k];

    return output;
}

// The power in 0 .. bandEdge of samples [first, end), summed over segments.
inline double bandPower (const std::vector<double>& samples, size_t first, size_t end, double sampleRate, double bandEdge)
{
    constexpr double pi = 3.14159265358979323846;
    const auto lastBin = (size_t) std::floor (bandEdge * segmentLength / sampleRate);
    std::vector<std::complex<double>> segment (segmentLength);
    double power = 0.0;

    for (auto start = first; start + segmentLength <= end; start += segmentLength / 2)
    {
        for (int n = 0; n < segmentLength; ++n)
        {
            const auto phase = 2.0 * pi * n / segmentLength;
            const auto window = 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2.0 * phase) - 0.01168 * std::cos (3.0 * phase);
            segment[(size_t) n] = window * samples[start + (size_t) n];
        }

        Fft::transform (segment);

        for (size_t bin = 0; bin <= lastBin && bin <= segmentLength / 2; ++bin)
            power += std::norm (segment[bin]);
    }

    return power;
}

// deviceOutput: the device's output for an input whose ideal clip is ideal;
// impulseResponse: the device's small-signal response from the impulse on.
inline double errorDb (const Stereo& deviceOutput, const IdealOutput& ideal, const std::vector<float>& impulseResponse, double sampleRate,
                       double bandEdge = bandEdgeHz)
{
    const auto response = trimmed (impulseResponse);
    const auto first = response.size() + 1024, end = deviceOutput.size() - std::min (deviceOutput.size(), (size_t) 1024);
    double errorPower = 0.0, outputPower = 0.0;

    auto addChannel = [&] (const std::vector<float>& device, const std::vector<double>& idealChannel)
    {
        const auto expected = convolved (idealChannel, response);
        std::vector<double> output (device.begin(), device.end()), error (device.size());

        for (size_t n = 0; n < error.size(); ++n)
            error[n] = output[n] - expected[n];

        errorPower += bandPower (error, first, end, sampleRate, bandEdge);
        outputPower += bandPower (output, first, end, sampleRate, bandEdge);
    };

    addChannel (deviceOutput.left, ideal.left);
    addChannel (deviceOutput.right, ideal.right);
    return 10.0 * std::log10 (std::max (errorPower, 1.0e-300) / outputPower);
}
}
