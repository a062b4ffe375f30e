# The Debian package, made by CPack from the install rules under /usr:
#     cmake --build build --target package    ->  build/strevik_<version>_amd64.deb
if(STREVIK_SANITIZERS)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strevik)
set(CPACK_PACKAGE_VENDOR Wexmoor)
set(CPACK_PACKAGE_CONTACT "Wexmoor <${STREVIK_MANUFACTURER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo brick-wall hard clipper plug-in (VST 3, VST 2.4 and LV2)")
set(CPACK_PACKAGE_DESCRIPTION
    "Strevik clips both channels of a stereo signal hard at a ceiling, with gain
before and after it and an optional make-up of part of the level the ceiling
takes away. Its editor shows how far the signal goes past the ceiling and can
be reskinned with images of your own.

The package installs the plug-in for hosts that scan /usr/lib/vst3 (VST 3),
/usr/lib/vst (VST 2.4) and /usr/lib/lv2 (LV2), and two programs:
strevik-render, which runs audio files through the plug-in, and
strevik-preview, which draws the editor with a skin into a PNG.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${STREVIK_PRODUCT_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# JUCE opens the X libraries only when a window is needed, so no linked
# library names them; the editor cannot open without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2")
# The editor's text boxes draw in the system's sans-serif face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")

include(CPack)
