# The front end's libraries where the project's Win32 layer stands in for Windows (Linux and the
# browser), shared by their platform files.

# Called within ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set. vexapeg_ui_drawing: the peg and
# row drawing on its own, so that the layer's reference-picture tests and its frame benchmark
# draw with the routines the game ships. vexapeg_ui: the rest of the front end.
# vexapeg_ui_headless, for tests and benchmarks: the front end on the headless layer with the
# compiled resources and the test driver; an object library, so that the resources' static
# registration is linked in for certain. It needs the resource compiler (tools/rc), and so does
# the game, vexapeg, made when the backend's library is there: the backend's main() calls
# WinMain. Further arguments go to the resource compiler for the game's resources.
function(vexapeg_add_front_end_on_layer backend)
    add_library(vexapeg_ui_drawing STATIC drawing.cpp)
    target_link_libraries(vexapeg_ui_drawing PUBLIC vexapeg_core vexapeg_platform)

    add_library(vexapeg_ui STATIC ${VEXAPEG_UI_SOURCES})
    target_link_libraries(vexapeg_ui PUBLIC vexapeg_core vexapeg_platform vexapeg_ui_drawing)

    if(NOT COMMAND vexapeg_add_resources)
        return()
    endif()
    add_library(vexapeg_ui_headless OBJECT)
    vexapeg_add_resources(vexapeg_ui_headless ${PROJECT_SOURCE_DIR}/res/vexapeg.rc)
    target_link_libraries(vexapeg_ui_headless PUBLIC vexapeg_ui vexapeg_platform_test)

    if(TARGET ${backend})
        add_executable(vexapeg)
        vexapeg_add_resources(vexapeg ${PROJECT_SOURCE_DIR}/res/vexapeg.rc ${ARGN})
        target_link_libraries(vexapeg PRIVATE ${backend} vexapeg_ui)
        set_target_properties(vexapeg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
endfunction()
