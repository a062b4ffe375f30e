#include "../SampleHistory.h"
#include "../clip/CornerTables.h"
#include "FourLanes.h"

#include <algorithm>
#include <array>
#include <immintrin.h>

// Everything from here on is compiled for AVX; it runs only where the
// processor has it (Lanes::processorHasEightLanes). Every header with
// functions that other files share is included above, as it is for every
// processor, so that none of them is compiled for AVX here.
#if defined(__clang__)
    #pragma clang attribute push (__attribute__ ((target ("avx"))), apply_to = function)
#else
    #pragma GCC push_options
    #pragma GCC target ("avx")
#endif

#include "EightLanes.h"
#include "LaneKernelBodies.h"

namespace LaneKernels
{
STREVIK_LANE_KERNELS (, __m256)
}

#if defined(__clang__)
    #pragma clang attribute pop
#else
    #pragma GCC pop_options
#endif
