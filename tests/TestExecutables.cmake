# GoogleTest executables that link the plug-in's shared code, so the tests
# exercise the real processor and editor classes. Used by tests/ and by the
# 32-bit build in linux-i686/.
set(strevik_source_root "${CMAKE_CURRENT_LIST_DIR}/..")
# Runs a test program on a virtual X display of its own.
set(strevik_virtual_display "${strevik_source_root}/tests/support/on-virtual-display.sh")

function(strevik_add_test_executable target)
    add_executable(${target} ${ARGN})
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Strevik,INCLUDE_DIRECTORIES>
        ${strevik_source_root}/source
        ${strevik_source_root}/tests
        ${strevik_source_root}/tools)
    target_compile_definitions(${target} PRIVATE JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
    target_link_libraries(${target} PRIVATE Strevik GTest::gtest GTest::gtest_main)
endfunction()

# The same, with every test registered with ctest.
function(strevik_add_unit_test target)
    strevik_add_test_executable(${target} ${ARGN})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# A raw-host test executable that loads the module built by plugin_target, as
# hosts do. It links none of the plug-in's code; the parameter table and the
# test oracles it reads need no framework.
function(strevik_add_host_test target plugin_target)
    find_package(Threads REQUIRED)
    add_executable(${target} ${ARGN})
    add_dependencies(${target} ${plugin_target})
    target_include_directories(${target} PRIVATE ${strevik_source_root}/source ${strevik_source_root}/tests)
    target_compile_definitions(${target} PRIVATE
        STREVIK_MODULE_PATH="$<TARGET_FILE:${plugin_target}>")
    target_link_libraries(${target} PRIVATE strevik_version juce::juce_recommended_warning_flags
        GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS} Threads::Threads)
endfunction()

# A raw host that opens the plug-in's editor in a window of its own on a
# virtual display, as any host needs a display for that, and handles it with
# the XTest extension's pointer.
function(strevik_add_host_window_test target plugin_target)
    find_package(X11 REQUIRED)
    strevik_add_host_test(${target} ${plugin_target} ${strevik_source_root}/tests/support/HostWindow.cpp ${ARGN})
    target_include_directories(${target} PRIVATE ${strevik_source_root}/tools/hosting)
    target_link_libraries(${target} PRIVATE X11::X11 X11::Xtst)
    add_test(NAME ${target} COMMAND ${strevik_virtual_display} $<TARGET_FILE:${target}>)
    # clang 14's leak checker keeps a record of the dynamic TLS blocks of the
    # modules a program loads; with the plug-in and the display's GL libraries
    # loaded and unloaded, one record of the main thread's came out as a bogus
    # range, and the checker's tracer crashed reading it after every test had
    # passed. The checker then leaves dynamic TLS unscanned, and finds no leak.
    if(STREVIK_SANITIZERS MATCHES "address")
        set_tests_properties(${target} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
    endif()
endfunction()

# Watches, in a test program, the calls that an audio thread must not make
# (support/AudioThreadCalls.h), in the program's own code and in every module
# it loads: the functions the program defines in front of the C library's are
# exported to the modules, since the library defines them too.
function(strevik_watch_audio_thread_calls target)
    target_sources(${target} PRIVATE
        ${strevik_source_root}/tests/support/AudioThreadCalls.cpp
        ${strevik_source_root}/tests/support/AudioThreadInterposers.cpp)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
