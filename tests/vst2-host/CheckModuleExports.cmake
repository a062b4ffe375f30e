# Checks that the built modules export the entry points hosts look for.
# Usage: cmake -DVST2_MODULE=<file> -DVST3_MODULE=<file> -P CheckModuleExports.cmake

function(check_exports module)
    execute_process(COMMAND nm -D --defined-only ${module}
        OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "nm cannot read ${module}")
    endif()
    foreach(name IN LISTS ARGN)
        if(NOT symbols MATCHES " T ${name}\n")
            message(FATAL_ERROR "${module} does not export ${name}")
        endif()
    endforeach()
endfunction()

check_exports(${VST2_MODULE} VSTPluginMain main)
check_exports(${VST3_MODULE} GetPluginFactory)
