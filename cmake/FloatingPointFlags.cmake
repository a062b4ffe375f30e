# Compiler flags that keep every build's float arithmetic as the source writes
# it, each step rounded to its type. Included before project() by the
# top-level CMakeLists.txt and by the cross toolchains, so JUCE, the image
# libraries and the tests are compiled with them as well as the plug-in.

# No multiply and add fused into one rounding (GCC's default where the target has FMA).
set(strevik_float_flags "-ffp-contract=off")

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # x87, the 32-bit default, keeps 80-bit intermediates and rounds a chain of steps once; SSE2 rounds each.
    string(APPEND strevik_float_flags " -march=pentium4 -mtune=generic -msse2 -mfpmath=sse")
endif()

set(CMAKE_C_FLAGS_INIT "${strevik_float_flags}")
set(CMAKE_CXX_FLAGS_INIT "${strevik_float_flags}")
