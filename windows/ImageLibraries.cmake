# libpng and libjpeg for the cross-build. Debian's JUCE leaves out its bundled
# copies and Debian ships neither for MinGW, so both are built here as static
# libraries from Debian's own source packages. zlib is libz-mingw-w64-dev's.

include(ExternalProject)

set(STREVIK_IMAGE_LIBRARY_SOURCES "${CMAKE_BINARY_DIR}/../sources" CACHE PATH
    "Where the Debian source packages of libpng and libjpeg-turbo are unpacked")

function(strevik_find_debian_source package out_var)
    file(GLOB found LIST_DIRECTORIES true "${STREVIK_IMAGE_LIBRARY_SOURCES}/${package}-[0-9]*")
    list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
    if(NOT found)
        file(MAKE_DIRECTORY "${STREVIK_IMAGE_LIBRARY_SOURCES}")
        execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../tools/apt-get.sh" source -qq ${package}
            WORKING_DIRECTORY "${STREVIK_IMAGE_LIBRARY_SOURCES}"
            OUTPUT_QUIET
            RESULT_VARIABLE failed)
        file(GLOB found LIST_DIRECTORIES true "${STREVIK_IMAGE_LIBRARY_SOURCES}/${package}-[0-9]*")
        list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
        if(failed OR NOT found)
            message(FATAL_ERROR "Could not get the source package ${package}: "
                "run windows/install-dependencies.sh (it adds the deb-src entries apt-get source needs)")
        endif()
    endif()
    list(GET found 0 first)
    set(${out_var} "${first}" PARENT_SCOPE)
endfunction()

set(mingw_root "/usr/${STREVIK_WINDOWS}-w64-mingw32")
set(image_prefix "${CMAKE_BINARY_DIR}/image-libraries")
file(MAKE_DIRECTORY "${image_prefix}/include")

set(common_args
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${image_prefix}
    -DCMAKE_INSTALL_LIBDIR=${image_prefix}/lib
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

strevik_find_debian_source(libpng1.6 libpng_source)
ExternalProject_Add(libpng_mingw
    SOURCE_DIR "${libpng_source}"
    CMAKE_ARGS ${common_args}
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
        -DZLIB_INCLUDE_DIR=${mingw_root}/include
        -DZLIB_LIBRARY=${mingw_root}/lib/libz.a
    BUILD_BYPRODUCTS "${image_prefix}/lib/libpng16.a")

strevik_find_debian_source(libjpeg-turbo libjpeg_source)
ExternalProject_Add(libjpeg_mingw
    SOURCE_DIR "${libjpeg_source}"
    CMAKE_ARGS ${common_args}
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    BUILD_BYPRODUCTS "${image_prefix}/lib/libjpeg.a")
# JUCE reads libjpeg's internal declarations too, which Debian's libjpeg-dev also ships.
ExternalProject_Add_Step(libjpeg_mingw internal_header
    COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/jpegint.h "${image_prefix}/include"
    DEPENDEES install)

add_library(strevik_image_libraries INTERFACE)
add_dependencies(strevik_image_libraries libpng_mingw libjpeg_mingw)
target_include_directories(strevik_image_libraries INTERFACE "${image_prefix}/include")
target_link_libraries(strevik_image_libraries INTERFACE
    "${image_prefix}/lib/libpng16.a"
    "${image_prefix}/lib/libjpeg.a"
    "${mingw_root}/lib/libz.a")
