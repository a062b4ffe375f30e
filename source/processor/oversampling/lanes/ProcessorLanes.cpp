#include "ProcessorLanes.h"

const bool Lanes::processorHasEightLanes = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
}();
