# JUCE 7.0.5 from Debian's juce-modules-source, with the project's patch
# series (juce-patches/*.patch, applied in name order) over a copy in the
# build tree. The installed JUCE is never changed.
#
# The modules are mirrored as a tree of links to the installed files; a file
# that a patch touches becomes a real copy before it is patched. JUCE's own
# package configuration is then found over the mirror, so every target of the
# build (plug-ins, tools, tests, the sanitizer and Windows builds) compiles the
# patched JUCE. Configuring stops when a patch does not apply.
include(CMakePackageConfigHelpers)

set(STREVIK_JUCE_VERSION 7.0.5)
set(STREVIK_JUCE_PATCHES_DIR "${CMAKE_CURRENT_LIST_DIR}/../juce-patches")
set(STREVIK_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")

# Mirrors installedModules into mirror and applies the patches there.
function(strevik_apply_juce_patches installedModules mirror patches)
    file(REMOVE_RECURSE "${mirror}")
    get_filename_component(parent "${mirror}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    execute_process(COMMAND cp -rs "${installedModules}" "${mirror}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Cannot mirror ${installedModules} into ${mirror}")
    endif()

    find_program(STREVIK_PATCH_PROGRAM patch REQUIRED)

    foreach(patch IN LISTS patches)
        file(STRINGS "${patch}" targets REGEX "^\\+\\+\\+ b/")
        foreach(target IN LISTS targets)
            string(REGEX REPLACE "^\\+\\+\\+ b/([^\t ]+).*" "\\1" target "${target}")
            if(IS_SYMLINK "${mirror}/${target}")
                file(REMOVE "${mirror}/${target}")
                file(COPY_FILE "${installedModules}/${target}" "${mirror}/${target}")
            endif()
        endforeach()

        execute_process(
            COMMAND "${STREVIK_PATCH_PROGRAM}" -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                    --reject-file=- --directory "${mirror}" --input "${patch}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE "${mirror}")
            message(FATAL_ERROR "The JUCE patch ${patch} does not apply to JUCE ${STREVIK_JUCE_VERSION}:\n${output}")
        endif()
    endforeach()
endfunction()

file(GLOB packageDirs LIST_DIRECTORIES true "/usr/lib/*/cmake/JUCE-${STREVIK_JUCE_VERSION}")
if(NOT packageDirs)
    message(FATAL_ERROR "JUCE ${STREVIK_JUCE_VERSION} is not installed: install Debian's juce-modules-source")
endif()
list(GET packageDirs 0 installedPackage)

file(READ "${installedPackage}/JUCEConfig.cmake" juceConfig)
string(REGEX MATCH "set\\(JUCE_MODULES_DIR \"([^\"]+)\"" match "${juceConfig}")
set(installedModules "${CMAKE_MATCH_1}")
set(patchedModules "${STREVIK_PATCHED_JUCE_DIR}/modules")

file(GLOB jucePatches "${STREVIK_JUCE_PATCHES_DIR}/*.patch")
list(SORT jucePatches)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${jucePatches})

# The mirror is made again whenever the series or the installed JUCE changes.
set(seriesId "${installedModules}")
foreach(patch IN LISTS jucePatches)
    file(SHA256 "${patch}" hash)
    string(APPEND seriesId ";${patch}=${hash}")
endforeach()
string(SHA256 seriesId "${seriesId}")

set(seriesStamp "${STREVIK_PATCHED_JUCE_DIR}/series.sha256")
set(appliedSeries "")
if(EXISTS "${seriesStamp}" AND IS_DIRECTORY "${patchedModules}")
    file(READ "${seriesStamp}" appliedSeries)
endif()

if(NOT appliedSeries STREQUAL seriesId)
    strevik_apply_juce_patches("${installedModules}" "${patchedModules}" "${jucePatches}")
    list(LENGTH jucePatches count)
    message(STATUS "JUCE ${STREVIK_JUCE_VERSION}: ${count} patches applied in ${patchedModules}")
    file(WRITE "${seriesStamp}" "${seriesId}")
endif()

# JUCE's package configuration, over the mirror. The modules are sources, so
# the package suits a target of any architecture (the 32-bit Windows build).
string(REPLACE "${installedModules}" "${patchedModules}" juceConfig "${juceConfig}")
string(REPLACE "\${CMAKE_CURRENT_LIST_DIR}" "${installedPackage}" juceConfig "${juceConfig}")
file(WRITE "${STREVIK_PATCHED_JUCE_DIR}/JUCEConfig.cmake" "${juceConfig}")
write_basic_package_version_file("${STREVIK_PATCHED_JUCE_DIR}/JUCEConfigVersion.cmake"
    VERSION ${STREVIK_JUCE_VERSION} COMPATIBILITY ExactVersion ARCH_INDEPENDENT)

# A JUCE found earlier in this build folder is replaced by the patched one.
set(JUCE_DIR "${STREVIK_PATCHED_JUCE_DIR}" CACHE PATH "JUCE's package configuration over the patched modules" FORCE)
find_package(JUCE ${STREVIK_JUCE_VERSION} CONFIG REQUIRED PATHS "${STREVIK_PATCHED_JUCE_DIR}" NO_DEFAULT_PATH)
