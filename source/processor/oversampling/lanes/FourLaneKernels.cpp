#include "LaneKernelBodies.h"

namespace LaneKernels
{
STREVIK_LANE_KERNELS (, __m128)
}
