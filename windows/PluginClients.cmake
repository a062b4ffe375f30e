# One DLL holding JUCE's VST 2.4 and VST 3 clients over the shared code.
# Each client is compiled on its own, since JUCE marks every client's sources
# with its format alone.

foreach(format VST VST3)
    add_library(Strevik_${format}_Client OBJECT)
    target_include_directories(Strevik_${format}_Client PRIVATE $<TARGET_PROPERTY:Strevik,INCLUDE_DIRECTORIES>)
    target_link_libraries(Strevik_${format}_Client PRIVATE Strevik juce::juce_audio_plugin_client_${format})
endforeach()
target_link_libraries(Strevik_VST_Client PRIVATE strevik_vst2_interface)
# Both clients define DllMain, each only to hand JUCE the module handle; the VST 2.4 one serves.
target_compile_definitions(Strevik_VST3_Client PRIVATE DllMain=StrevikVST3ClientDllMain)

get_target_property(STREVIK_COMPANY_NAME Strevik JUCE_COMPANY_NAME)
get_target_property(STREVIK_DESCRIPTION Strevik JUCE_DESCRIPTION)
get_target_property(STREVIK_PRODUCT_NAME Strevik JUCE_PRODUCT_NAME)
get_target_property(STREVIK_VERSION Strevik JUCE_VERSION)
string(REPLACE "." "," STREVIK_FILE_VERSION "${STREVIK_VERSION},0")
configure_file(../plugin/Strevik.rc.in Strevik.rc @ONLY)

add_library(Strevik_Windows MODULE
    "${CMAKE_CURRENT_BINARY_DIR}/Strevik.rc"
    ../plugin/Strevik.def)
target_link_libraries(Strevik_Windows PRIVATE Strevik_VST_Client Strevik_VST3_Client Strevik)
# No MinGW runtime DLL may be needed beside the module: C++ runtime, libgcc and winpthread go in.
target_link_options(Strevik_Windows PRIVATE -static -s -Wl,--enable-stdcall-fixup)
# 32-bit: the VST 3 SDK's dllexport would add GetPluginFactory@0 beside the plain name.
if(STREVIK_WINDOWS STREQUAL "i686")
    target_link_options(Strevik_Windows PRIVATE -Wl,--kill-at)
endif()
set_target_properties(Strevik_Windows PROPERTIES
    OUTPUT_NAME Strevik
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
