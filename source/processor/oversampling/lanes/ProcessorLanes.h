#pragma once

namespace Lanes
{
// Whether this processor has AVX, whose registers hold eight lanes.
extern const bool processorHasEightLanes;
}
