# Builds everything with the compiler's sanitizers (clang or GCC), e.g.
#   -DSTREVIK_SANITIZERS=address,undefined   or   -DSTREVIK_SANITIZERS=thread
# With clang and the address sanitizer, the fuzz targets are added as well
# (STREVIK_FUZZING); GCC has no libFuzzer.
set(STREVIK_SANITIZERS "" CACHE STRING "Comma-separated sanitizers for everything built (empty: none)")

set(STREVIK_FUZZING OFF)

if(STREVIK_SANITIZERS)
    set(clang OFF)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(clang ON)
    endif()

    # Line tables only, for the findings' stack traces: -g1 is GCC's name for it.
    if(clang)
        set(line_tables -gline-tables-only)
    else()
        set(line_tables -g1)
    endif()
    add_compile_options(-fsanitize=${STREVIK_SANITIZERS} -fno-omit-frame-pointer ${line_tables})
    add_link_options(-fsanitize=${STREVIK_SANITIZERS})

    # A finding stops the program, so that a test or fuzzer run fails on it.
    # Checks that JUCE 7.0.5 itself trips are left out: it copies empty
    # MemoryBlocks with memcpy (nullptr, nullptr, 0) (nonnull-attribute), its
    # FLAC decoder shifts negative samples (shift-base), and it calls VST 2.4
    # entry points and callbacks through types declared in its own namespace
    # (function, a check only clang has).
    if(STREVIK_SANITIZERS MATCHES "undefined")
        set(juce_trips nonnull-attribute,shift-base)
        if(clang)
            string(APPEND juce_trips ",function")
        endif()
        add_compile_options(-fno-sanitize-recover=undefined -fno-sanitize=${juce_trips})
        add_link_options(-fno-sanitize=${juce_trips})
    endif()

    if(STREVIK_SANITIZERS MATCHES "address")
        if(clang)
            set(STREVIK_FUZZING ON)
        else()
            message(STATUS "The fuzz tests need clang's libFuzzer: this GCC build leaves them out")
        endif()
    endif()
endif()

# What the plug-in, the tools and the tests are optimised with: JUCE's
# recommended -O3, but -O1 where sanitized, as the sanitizers' guides advise.
# Findings are the same, and JUCE's modules compile a sixth faster there.
add_library(strevik_optimisation INTERFACE)
if(STREVIK_SANITIZERS)
    target_compile_options(strevik_optimisation INTERFACE -O1)
else()
    target_link_libraries(strevik_optimisation INTERFACE juce::juce_recommended_config_flags)
endif()

# JUCE links the plug-ins with --no-undefined, but a sanitized shared object
# takes the sanitizer runtime from the program that loads it.
function(strevik_let_plugins_take_the_sanitizer_runtime_from_the_host)
    get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)

    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)

        if(type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
            target_link_options(${target} PRIVATE -Wl,-z,undefs)
        endif()
    endforeach()
endfunction()

if(STREVIK_SANITIZERS)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}"
        CALL strevik_let_plugins_take_the_sanitizer_runtime_from_the_host)
endif()
