# Builds everything with the compiler's sanitizers, e.g.
#   -DSTREVIK_SANITIZERS=address,undefined   or   -DSTREVIK_SANITIZERS=thread
set(STREVIK_SANITIZERS "" CACHE STRING "Comma-separated sanitizers for everything built (empty: none)")

if(STREVIK_SANITIZERS)
    add_compile_options(-fsanitize=${STREVIK_SANITIZERS} -fno-omit-frame-pointer -gline-tables-only)
    add_link_options(-fsanitize=${STREVIK_SANITIZERS})

    # The plug-in modules take the sanitizer's runtime from the program that
    # loads them, so its symbols stay undefined when they are linked.
    string(APPEND CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS " -Wl,-z,undefs")

    # A finding stops the program, so that a test run fails on it.
    if(STREVIK_SANITIZERS MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
