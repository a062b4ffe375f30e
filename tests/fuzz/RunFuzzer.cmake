# Runs one fuzzer for SECONDS on a fresh copy of its seed corpus; with
# SECONDS 0 it only replays the seeds.
file(REMOVE_RECURSE "${CORPUS}")
file(COPY "${SEEDS}/" DESTINATION "${CORPUS}")

if(SECONDS GREATER 0)
    set(limit -max_total_time=${SECONDS})
else()
    set(limit -runs=0)
endif()

execute_process(
    COMMAND "${FUZZER}" "${CORPUS}"
        ${limit} -rss_limit_mb=2048 -timeout=10
        -print_final_stats=1
    RESULT_VARIABLE status)

if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a problem (exit status ${status})")
endif()
