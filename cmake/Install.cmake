# What `cmake --install` puts under the prefix (/usr/local unless told
# otherwise; /usr for packages): the plug-ins where Linux hosts look for them,
# the two programs with a manual page each, and the documentation.
include(GNUInstallDirs)

# Hosts scan lib/vst3, lib/vst and lib/lv2 under /usr and /usr/local, never
# the multiarch library folder that CMAKE_INSTALL_LIBDIR names under /usr.
set(STREVIK_VST3_DESTINATION lib/vst3)
set(STREVIK_VST2_DESTINATION lib/vst)
set(STREVIK_LV2_DESTINATION lib/lv2)

# An installed strevik-render finds the VST 3 installed with it from its own folder.
file(RELATIVE_PATH plugin_from_programs "/${CMAKE_INSTALL_BINDIR}" "/${STREVIK_VST3_DESTINATION}/Strevik.vst3")
target_compile_definitions(strevik-render PRIVATE STREVIK_INSTALLED_PLUGIN="${plugin_from_programs}")

# Sanitizer builds are for testing and install nothing.
if(STREVIK_SANITIZERS)
    return()
endif()

install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Strevik_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION ${STREVIK_VST3_DESTINATION}
    USE_SOURCE_PERMISSIONS)
install(TARGETS Strevik_VST LIBRARY DESTINATION ${STREVIK_VST2_DESTINATION})
install(DIRECTORY "$<TARGET_FILE_DIR:Strevik_LV2>"
    DESTINATION ${STREVIK_LV2_DESTINATION}
    USE_SOURCE_PERMISSIONS)
install(TARGETS strevik-render strevik-preview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Each program's manual page is made from its --help, compressed as Debian keeps them.
find_program(HELP2MAN help2man REQUIRED)

function(strevik_add_manual_page program summary)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${summary}
            --output=${page} $<TARGET_FILE:${program}>
        COMMAND gzip -9nf ${page}
        DEPENDS ${program}
        VERBATIM)
    set(manual_pages ${manual_pages} ${page}.gz PARENT_SCOPE)
endfunction()

strevik_add_manual_page(strevik-render "render audio files through the Strevik clipper plug-in")
strevik_add_manual_page(strevik-preview "draw the Strevik plug-in's editor with a skin into a PNG")

add_custom_target(strevik_manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/strevik)
