#include "ScreenPicture.h"

#include "editor/PixelRatios.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <numeric>

using namespace std::chrono_literals;

namespace
{
constexpr int bareFaceplateRows = 48;
}

std::pair<int, int> topRows (float scale)
{
    return { juce::roundToInt (150.0f * scale), (int) ((float) bareFaceplateRows * scale) };
}

std::vector<std::uint32_t> faceplateInTopRows (int pixelRatio, float scale)
{
    const auto faceplate = juce::ImageFileFormat::loadFrom (
        juce::File (STREVIK_IMAGES_DIR).getChildFile (PixelRatios::fileName ("faceplate.png", pixelRatio)));

    const auto [width, height] = topRows (scale);
    juce::Image screen (juce::Image::RGB, width, height, true);

    {
        juce::Graphics g (screen);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.drawImage (faceplate, 0, 0, 150, 525, 0, 0, faceplate.getWidth(), faceplate.getHeight());
    }

    std::vector<std::uint32_t> pixels;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back (screen.getPixelAt (x, y).getARGB() & 0xffffff);

    return pixels;
}

bool showsInTopRows (Vst3Window& window, float scale, const std::vector<std::uint32_t>& expected)
{
    const auto [width, height] = topRows (scale);

    for (int attempt = 0; attempt < 60; ++attempt)
    {
        window.runFor (50ms);

        if (window.hostWindow().pixels (width, height) == expected)
            return true;
    }

    return false;
}

int countDiffering (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return -1;

    return (int) std::inner_product (a.begin(), a.end(), b.begin(), 0, std::plus<>(), std::not_equal_to<>());
}
