# Windows: the real Win32 API, no platform layer. The core, the front end and the resource
# script compiled by the Windows toolchain's resource compiler (windres with MinGW-w64), the
# self-play tool, the program built for the Wine runs, and the zip and the installer.
set(VEXAPEG_DEFAULT_SUBDIRS core ui tools/selfplay tests/windows packaging)

# Called from ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set: the front end as an object library,
# so that the test program of tests/windows links the very same objects, and vexapeg.exe.
function(vexapeg_add_front_end)
    enable_language(RC)
    add_library(vexapeg_ui OBJECT ${VEXAPEG_UI_SOURCES} drawing.cpp)
    target_include_directories(vexapeg_ui PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(vexapeg_ui PUBLIC vexapeg_core gdi32 user32)
    add_executable(vexapeg WIN32 ${PROJECT_SOURCE_DIR}/res/vexapeg.rc)
    target_include_directories(vexapeg PRIVATE ${PROJECT_SOURCE_DIR}/res)
    target_link_libraries(vexapeg PRIVATE vexapeg_ui)
    if(MINGW)
        # Static runtimes let the .exe run on its own.
        target_link_options(vexapeg PRIVATE -static -static-libgcc -static-libstdc++)
    elseif(MSVC)
        # The resource script embeds the manifest; the linker must not make a second one.
        target_link_options(vexapeg PRIVATE /MANIFEST:NO)
    endif()
    set_target_properties(vexapeg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    install(TARGETS vexapeg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
