# Linux: the front end on the project's Win32 layer (platform/), shown by the Qt backend, with
# every test suite, the benchmarks and the Debian package. The browser backend's C++ is built
# too, for its native tests.
set(VEXAPEG_DEFAULT_SUBDIRS core tools platform platform/qt platform/web res ui tests bench packaging)

include(${CMAKE_CURRENT_LIST_DIR}/win32_layer.cmake)

# Called from ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set: the front end's libraries and the
# game on the Qt backend, installed.
function(vexapeg_add_front_end)
    vexapeg_add_front_end_on_layer(vexapeg_platform_qt)
    if(TARGET vexapeg)
        install(TARGETS vexapeg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endfunction()
