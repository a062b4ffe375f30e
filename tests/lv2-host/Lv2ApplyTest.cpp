#include "processor/parameters/Parameters.h"
#include "support/ClippingFormula.h"
#include "support/ModulePath.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A folder of the test's own, removed with all in it afterwards.
struct ScratchFolder
{
    ScratchFolder()
    {
        auto pattern = (fs::temp_directory_path() / "strevik-lv2apply-XXXXXX").string();
        path = mkdtemp (pattern.data()) != nullptr ? pattern : "";
    }

    ~ScratchFolder()
    {
        if (! path.empty())
            fs::remove_all (path);
    }

    fs::path path;
};

constexpr int frames = 20000;

// A stereo 32-bit float WAV file, read or written as interleaved frames.
void writeWav (const fs::path& file, const std::vector<float>& interleaved)
{
    SF_INFO info {};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    auto* wav = sf_open (file.c_str(), SFM_WRITE, &info);
    ASSERT_NE (wav, nullptr) << sf_strerror (nullptr);
    EXPECT_EQ (sf_writef_float (wav, interleaved.data(), frames), frames);
    sf_close (wav);
}

std::vector<float> readWav (const fs::path& file)
{
    SF_INFO info {};
    auto* wav = sf_open (file.c_str(), SFM_READ, &info);

    if (wav == nullptr || info.channels != 2)
        return {};

    std::vector<float> interleaved ((size_t) info.frames * 2);
    sf_readf_float (wav, interleaved.data(), info.frames);
    sf_close (wav);
    return interleaved;
}

std::string controlArgument (ParameterIndex index, float value)
{
    return std::string (" -c ") + parameterTable[index].id + " " + std::to_string (value);
}
}

// lv2apply (lilv's command line host) offers no features and connects no atom
// ports; it sets the controls by their symbols and runs one frame at a time.
TEST (Lv2Apply, ProcessesAFileAsTheFormulaDoes)
{
    ScratchFolder scratch;
    ASSERT_FALSE (scratch.path.empty());

    std::vector<float> input (frames * 2);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = std::sin ((float) i * 0.0071f) * 2.5f;

    writeWav (scratch.path / "in.wav", input);

    const ClippingFormula::Settings settings { 12.0f, -6.0f, 1.5f, 1.0f };
    const auto bundleFolder = fs::path (modulePath()).parent_path().parent_path();
    const auto command = "LV2_PATH='" + bundleFolder.string() + "' " STREVIK_LV2APPLY " -i '" + (scratch.path / "in.wav").string()
                       + "' -o '" + (scratch.path / "out.wav").string() + "'" + controlArgument (preGainParam, settings.preGain)
                       + controlArgument (ceilingParam, settings.ceiling) + controlArgument (postGainParam, settings.postGain)
                       + " " STREVIK_LV2_URI;
    ASSERT_EQ (std::system (command.c_str()), 0) << command;

    const auto output = readWav (scratch.path / "out.wav");
    ASSERT_EQ (output.size(), input.size());

    for (size_t i = 0; i < input.size(); i += 2)
    {
        auto left = input[i], right = input[i + 1];
        ClippingFormula::processPair (settings.preGain, settings.ceiling, settings.postGain, settings.autoGain, left, right);
        ASSERT_EQ (std::memcmp (&left, &output[i], sizeof (float)), 0) << "frame " << i / 2;
        ASSERT_EQ (std::memcmp (&right, &output[i + 1], sizeof (float)), 0) << "frame " << i / 2;
    }
}
