# The few VST 3 SDK sources a host needs: interface IDs, FUID, a memory
# stream. Used by the Linux hosts here and the Windows ones in windows/tests.
set(STREVIK_VST3_SDK "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK")

add_library(strevik_vst3_host_sdk STATIC
    ${STREVIK_VST3_SDK}/pluginterfaces/base/funknown.cpp
    ${STREVIK_VST3_SDK}/pluginterfaces/base/coreiids.cpp
    ${STREVIK_VST3_SDK}/public.sdk/source/vst/vstinitiids.cpp
    ${STREVIK_VST3_SDK}/public.sdk/source/common/memorystream.cpp)
target_include_directories(strevik_vst3_host_sdk SYSTEM PUBLIC ${STREVIK_VST3_SDK})
target_compile_options(strevik_vst3_host_sdk PRIVATE -w)
