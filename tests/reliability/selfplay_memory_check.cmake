# Runs vexapeg-selfplay --all over SMALL and then LARGE seeds (360 games a seed) under
# peak-rss and fails if the larger run's peak resident memory exceeds the smaller one's by
# more than ALLOWED_KIB. Arguments: PEAK_RSS, SELFPLAY, SMALL, LARGE, ALLOWED_KIB. Two runs of
# the same program differ by up to about 150 KiB (where the loader and the C library land),
# so the allowance sits above that and the larger run is long enough for a leak of a few
# bytes a game to exceed it. One thread plays all games: each thread has a heap of its own,
# whose growth would depend on how the games fell to the threads.
function(measure seeds out)
    execute_process(
        COMMAND ${PEAK_RSS} ${SELFPLAY} --all --seeds ${seeds} --jobs 1
        OUTPUT_VARIABLE report ERROR_VARIABLE measured RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "vexapeg-selfplay --all --seeds ${seeds} failed (${status}): ${measured}")
    endif()
    if(NOT measured MATCHES "peak_rss_kib=([0-9]+)")
        message(FATAL_ERROR "no peak figure from peak-rss: ${measured}")
    endif()
    set(peak ${CMAKE_MATCH_1})
    set(${out} ${peak} PARENT_SCOPE)
    string(REGEX MATCH "games=[0-9]+" games "${report}")
    message(STATUS "--seeds ${seeds}: ${games}, peak resident memory ${peak} KiB")
endfunction()

measure(${SMALL} small)
measure(${LARGE} large)
math(EXPR growth "${large} - ${small}")
if(growth GREATER ALLOWED_KIB)
    message(FATAL_ERROR "peak memory grew by ${growth} KiB (allowed ${ALLOWED_KIB})")
endif()
message(STATUS "peak memory grew by ${growth} KiB")
