# For a cross build: builds tests/knob-sweep natively, with the machine's own
# compiler and maths library, as the target strevik_knob_sweep_bits, and sets
# STREVIK_KNOB_SWEEP_BITS to the file of expected bits it writes.
include(ExternalProject)

ExternalProject_Add(strevik_knob_sweep_bits
    SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}"
    BINARY_DIR "${CMAKE_BINARY_DIR}/knob-sweep"
    CMAKE_ARGS -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS "${CMAKE_BINARY_DIR}/knob-sweep/knob-sweep.bits")

set(STREVIK_KNOB_SWEEP_BITS "${CMAKE_BINARY_DIR}/knob-sweep/knob-sweep.bits")
