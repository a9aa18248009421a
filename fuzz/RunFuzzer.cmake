# cmake -DFUZZER=<program> -DSECONDS=<n> -DSEEDS=<folder> -DWORK=<folder> -P RunFuzzer.cmake
# Runs a fuzz target for a bounded time on its committed seeds and on what it finds
# itself (kept in WORK between runs). A finding fails the run; its input is left in WORK.
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a failing input (see ${WORK})")
endif()
