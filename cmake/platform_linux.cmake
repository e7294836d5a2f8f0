# Linux: the front end on the project's Win32 layer (platform/), shown by the Qt backend, with
# every test suite, the benchmarks and the Debian package. The browser backend's C++ is built
# too, for its native tests.
set(VEXAPEG_DEFAULT_SUBDIRS core tools platform platform/qt platform/web res ui tests bench packaging)

include(${CMAKE_CURRENT_LIST_DIR}/win32_layer.cmake)

# Called from ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set: the front end's libraries and the
# game, whose main() is the Qt backend's, calling WinMain.
function(vexapeg_add_front_end)
    vexapeg_add_front_end_on_layer()
    if(NOT TARGET vexapeg_ui_headless OR NOT TARGET vexapeg_platform_qt)
        return()
    endif()
    add_executable(vexapeg)
    vexapeg_add_resources(vexapeg ${PROJECT_SOURCE_DIR}/res/vexapeg.rc)
    target_link_libraries(vexapeg PRIVATE vexapeg_platform_qt vexapeg_ui)
    set_target_properties(vexapeg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    install(TARGETS vexapeg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
