# Runs vexapeg-selfplay once and checks its exit status and output. Called by CTest as
#   cmake -DPROGRAM=... -DARGS=a|b|c -DSTATUS=n [-DOUTPUT_FILE=f] [-DSTDOUT_REGEX=r]
#         [-DSTDERR_REGEX=r] [-DSTDOUT_TO=file] [-DSAME_AS=a|b] -P cli_check.cmake
# STDOUT_TO sends standard output to a file instead (/dev/full for a write error). SAME_AS runs
# the program again with those arguments: both outputs must be equal but the games per second.
# A usage error (status 2) must print nothing on stdout and exactly one line on stderr.
string(REPLACE "|" ";" args "${ARGS}")
if(DEFINED STDOUT_TO)
    execute_process(COMMAND "${PROGRAM}" ${args}
        RESULT_VARIABLE status OUTPUT_FILE "${STDOUT_TO}" ERROR_VARIABLE err)
    set(out "")
else()
    execute_process(COMMAND "${PROGRAM}" ${args}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
set(context "vexapeg-selfplay ${args}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${context}")
endif()
if(DEFINED OUTPUT_FILE)
    file(READ "${OUTPUT_FILE}" expected)
    if(NOT out STREQUAL expected)
        message(FATAL_ERROR "stdout differs from ${OUTPUT_FILE}\n${context}")
    endif()
endif()
if(DEFINED SAME_AS)
    string(REPLACE "|" ";" other_args "${SAME_AS}")
    execute_process(COMMAND "${PROGRAM}" ${other_args} RESULT_VARIABLE other_status
        OUTPUT_VARIABLE other_out)
    string(REGEX REPLACE "games_per_second=[0-9]+\n" "" mine "${out}")
    string(REGEX REPLACE "games_per_second=[0-9]+\n" "" other "${other_out}")
    if(NOT other_status STREQUAL "${status}" OR NOT mine STREQUAL other OR mine STREQUAL "")
        message(FATAL_ERROR "differs from vexapeg-selfplay ${other_args}:\n${other_out}\n${context}")
    endif()
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
    message(FATAL_ERROR "stdout does not match '${STDOUT_REGEX}'\n${context}")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
    message(FATAL_ERROR "stderr does not match '${STDERR_REGEX}'\n${context}")
endif()
if(STATUS EQUAL 2)
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lines)
    if(NOT out STREQUAL "" OR NOT lines EQUAL 1 OR NOT err MATCHES "\n$")
        message(FATAL_ERROR "a usage error must be one line on stderr and nothing else\n${context}")
    endif()
endif()
