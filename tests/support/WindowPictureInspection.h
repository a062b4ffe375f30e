#pragma once

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Writes a picture of a host's window (0xRRGGBB a pixel, row by row) as
// <name>.png into the folder named by the environment variable
// STREVIK_RENDER_DIR, for a person to look at. For the raw hosts, which have
// no framework to write images with.
inline void saveWindowPictureForInspection (const std::vector<std::uint32_t>& pixels, int width, int height,
                                            const std::string& name)
{
    const auto* folder = std::getenv ("STREVIK_RENDER_DIR");

    if (folder == nullptr || pixels.size() != (std::size_t) width * (std::size_t) height)
        return;

    std::vector<png_byte> rgb;

    for (const auto pixel : pixels)
        for (const int shift : { 16, 8, 0 })
            rgb.push_back ((png_byte) (pixel >> shift));

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) width;
    image.height = (png_uint_32) height;
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file (&image, (std::string (folder) + "/" + name + ".png").c_str(), 0, rgb.data(), 0, nullptr);
}
