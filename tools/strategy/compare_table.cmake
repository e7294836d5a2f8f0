# Runs vexapeg-strategy into a scratch file and compares it with the committed table.
# Called by CTest with -DSTRATEGY=<generator> -DCOMMITTED=<table> -DSCRATCH=<scratch file>.
file(REMOVE ${SCRATCH})
execute_process(COMMAND ${STRATEGY} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "vexapeg-strategy failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${COMMITTED}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "The searched table differs from ${COMMITTED}: regenerate it with "
        "vexapeg-strategy (see tools/strategy/strategy_main.cpp) and commit the result.")
endif()
