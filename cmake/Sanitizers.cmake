# Builds everything with the compiler's sanitizers, e.g.
#   -DSTREVIK_SANITIZERS=address,undefined   or   -DSTREVIK_SANITIZERS=thread
# With clang and the address sanitizer, the fuzz targets are added as well
# (STREVIK_FUZZING).
set(STREVIK_SANITIZERS "" CACHE STRING "Comma-separated sanitizers for everything built (empty: none)")

set(STREVIK_FUZZING OFF)

if(STREVIK_SANITIZERS)
    add_compile_options(-fsanitize=${STREVIK_SANITIZERS} -fno-omit-frame-pointer -gline-tables-only)
    add_link_options(-fsanitize=${STREVIK_SANITIZERS})

    # A finding stops the program, so that a test or fuzzer run fails on it.
    # Three checks are left out because JUCE 7.0.5 itself trips them: it calls
    # VST 2.4 entry points and callbacks through types declared in its own
    # namespace (function), copies empty MemoryBlocks with memcpy (nullptr,
    # nullptr, 0) (nonnull-attribute), and its FLAC decoder shifts negative
    # samples (shift-base).
    if(STREVIK_SANITIZERS MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined -fno-sanitize=function,nonnull-attribute,shift-base)
        add_link_options(-fno-sanitize=function,nonnull-attribute,shift-base)
    endif()

    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND STREVIK_SANITIZERS MATCHES "address")
        set(STREVIK_FUZZING ON)
    endif()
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
