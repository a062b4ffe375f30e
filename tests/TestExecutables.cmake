# GoogleTest executables that link the plug-in's shared code, so the tests
# exercise the real processor and editor classes. Used by tests/ and by the
# 32-bit build in linux-i686/.
set(strevik_source_root "${CMAKE_CURRENT_LIST_DIR}/..")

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
