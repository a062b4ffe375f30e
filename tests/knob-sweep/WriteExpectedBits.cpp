#include "KnobSweep.h"

#include <cstdio>

// Writes the formula's output bits for the whole knob sweep to the file named.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }

    std::vector<std::uint32_t> bits;

    KnobSweep::forEachBlock ([&] (KnobSweep::Knob, int, const KnobSweep::Settings& settings)
    {
        for (const auto sample : KnobSweep::expectedBlock (settings))
            bits.push_back (KnobSweep::bitsOf (sample));
    });

    auto* file = std::fopen (argv[1], "wb");
    const auto written = file != nullptr ? std::fwrite (bits.data(), sizeof (std::uint32_t), bits.size(), file) : 0;

    if (file == nullptr || written != bits.size() || std::fclose (file) != 0)
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }

    return 0;
}
