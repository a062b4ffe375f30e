# The version is written once, in project(VERSION). Hosts read it in three
# forms, all worked out here: the text, JUCE's version code 0xMMmmpp, and the
# VST 2.4 effect record's decimal number, one digit a part (1.2.0 is 120).
# Tests and tools read them from StrevikVersion.h (target strevik_version).
if(PROJECT_VERSION_MINOR GREATER 9 OR PROJECT_VERSION_PATCH GREATER 9)
    message(FATAL_ERROR "Version ${PROJECT_VERSION}: the VST 2.4 version number has one decimal digit for the minor and the patch part")
endif()

math(EXPR STREVIK_VERSION_CODE
    "(${PROJECT_VERSION_MAJOR} << 16) | (${PROJECT_VERSION_MINOR} << 8) | ${PROJECT_VERSION_PATCH}"
    OUTPUT_FORMAT HEXADECIMAL)
math(EXPR STREVIK_VST2_VERSION
    "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR} * 10 + ${PROJECT_VERSION_PATCH}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/StrevikVersion.h.in ${PROJECT_BINARY_DIR}/generated/StrevikVersion.h @ONLY)

add_library(strevik_version INTERFACE)
target_include_directories(strevik_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
