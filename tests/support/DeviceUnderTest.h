#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// What every measurement in tests/support takes as the device under test: a
// stereo process in place, (left, right, numSamples), called with blocks of at
// most a maximum length. It knows nothing of any clipper's internals.
using StereoProcess = std::function<void (float* left, float* right, int numSamples)>;

// A fresh device (a process with its own state) for each call; measurements
// that run on several threads or need a clean start take one of these.
using DeviceFactory = std::function<StereoProcess()>;

struct Stereo
{
    std::vector<float> left, right;

    size_t size() const noexcept { return left.size(); }
};

inline Stereo bothChannels (const std::vector<float>& samples)
{
    return { samples, samples };
}

// The signal through the device in blocks of maximumBlockLength.
inline Stereo throughDevice (const StereoProcess& process, Stereo signal, int maximumBlockLength)
{
    for (size_t start = 0; start < signal.size(); start += (size_t) maximumBlockLength)
    {
        const auto length = (int) std::min ((size_t) maximumBlockLength, signal.size() - start);
        process (signal.left.data() + start, signal.right.data() + start, length);
    }

    return signal;
}

// Where a device sits in a measurement: its rate, the largest block it takes
// and the whole-sample delay it reports.
struct DeviceSetup
{
    double sampleRate = 48000.0;
    int maximumBlockLength = 512;
    double latency = 0.0;   // whole for the clipper; JUCE's reference reports fractions
};
