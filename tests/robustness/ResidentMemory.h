#pragma once

#include <fstream>
#include <unistd.h>

// The resident set of this process in bytes, from /proc/self/statm.
inline long residentBytes()
{
    long totalPages = 0, residentPages = 0;
    std::ifstream ("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * sysconf (_SC_PAGESIZE);
}
