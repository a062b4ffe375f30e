#pragma once

#include <cstdlib>

// The module a raw host loads: the one this build made, or the one named by
// the environment variable STREVIK_MODULE (an installed copy, for instance).
inline const char* modulePath()
{
    const auto* chosen = std::getenv ("STREVIK_MODULE");
    return chosen != nullptr ? chosen : STREVIK_MODULE_PATH;
}
