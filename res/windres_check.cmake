# Compiles vexapeg.rc with windres into an object file, as the Windows build links it, then
# reads the compiled resources back as a script and checks that each resource is there.
# Called by CTest with -DWINDRES=<windres> -DSCRIPT=<vexapeg.rc> -DSCRATCH=<scratch dir>.
get_filename_component(dir ${SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${WINDRES} -I ${dir} -i ${SCRIPT} -o ${SCRATCH}/vexapeg_res.o
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres rejected ${SCRIPT}:\n${errors}")
endif()
execute_process(COMMAND ${WINDRES} -i ${SCRATCH}/vexapeg_res.o -O rc
    RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres could not read its own output back:\n${errors}")
endif()
# Menu, dialogs, group icon (type 14), version block and manifest (type 24), six bitmaps,
# the string table, and the translations in German, French, Spanish, Italian, Portuguese
# and Dutch (primary languages 7, 12, 10, 16, 22, 19, neutral sublanguage).
set(expected "107 MENU" "118 DIALOG 100, 80, 148, 89" "119 DIALOG 70, 10, 182, 193"
    "CAPTION \"How To Play \"" "117 14" "1 VERSIONINFO" "1 24" "STRINGTABLE"
    "LANGUAGE 9, 1" "LANGUAGE 7, 0" "LANGUAGE 12, 0" "LANGUAGE 10, 0" "LANGUAGE 16, 0"
    "LANGUAGE 22, 0" "LANGUAGE 19, 0" "POPUP \"&Datei\"")
foreach(id RANGE 111 116)
    list(APPEND expected "${id} 2")
endforeach()
foreach(text IN LISTS expected)
    string(FIND "${listing}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "windres's resources lack \"${text}\":\n${listing}")
    endif()
endforeach()
message(STATUS "windres compiled ${SCRIPT} with all its resources")
