# Runs vexapeg-resgen twice into a fresh scratch directory and compares every file with the
# other run's and with the committed copy under res/: both must match byte for byte.
# Called by CTest with -DRESGEN=<generator> -DCOMMITTED=<res dir> -DSCRATCH=<scratch dir>.
foreach(run IN ITEMS first second)
    file(REMOVE_RECURSE ${SCRATCH}/${run})
    execute_process(COMMAND ${RESGEN} ${SCRATCH}/${run} RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "vexapeg-resgen failed: ${status}")
    endif()
endforeach()

file(GLOB_RECURSE generated RELATIVE ${SCRATCH}/first ${SCRATCH}/first/*)
list(LENGTH generated count)
if(count EQUAL 0)
    message(FATAL_ERROR "vexapeg-resgen wrote no files")
endif()
set(failures "")
foreach(name IN LISTS generated)
    foreach(other IN ITEMS ${SCRATCH}/second ${COMMITTED})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
            ${SCRATCH}/first/${name} ${other}/${name} RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            list(APPEND failures "${name} differs from ${other}/${name}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Regenerated pictures differ:\n  ${text}\n"
        "Regenerate them with vexapeg-resgen (see res/README.md) and commit the result.")
endif()
message(STATUS "${count} files regenerated identically")
