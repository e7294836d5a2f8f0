# The browser (scripts/build-web, with Emscripten): the front end on the project's Win32 layer
# with the browser backend (platform/web), the self-play tool for node, the frame benchmark and
# a check program for the browser tests (tests/web);
# the resource compiler comes from a host build.
set(VEXAPEG_DEFAULT_SUBDIRS core tools platform platform/web ui bench tests/web)

# WebAssembly SIMD and bulk memory, which every browser of the last years runs: the pixel
# loops vectorise, and large copies are one instruction instead of a call out to JavaScript.
add_compile_options(-msimd128 -mbulk-memory)
add_link_options(-mbulk-memory)
# The program travels over the network on a first visit, so it is compiled for size, except
# the sources that draw the frame, where nearly all of a frame's time goes (-Oz there made a
# frame twice as slow): they add VEXAPEG_WEB_SPEED_OPTIONS (platform/CMakeLists.txt). em++
# adds -fno-inline-functions to -Oz, which a later -O3 alone leaves in force. Optimised across
# the whole program at the link (-flto), the code the program never calls goes too.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Oz$<SEMICOLON>-flto>)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
set(VEXAPEG_WEB_SPEED_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O3$<SEMICOLON>-finline-functions>)

include(${CMAKE_CURRENT_LIST_DIR}/win32_layer.cmake)

# Called from ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set: the front end's libraries and the
# game on the browser backend as vexapeg.js and vexapeg.wasm, which platform/web puts in the
# site.
function(vexapeg_add_front_end)
    vexapeg_add_front_end_on_layer(vexapeg_platform_web)
    if(TARGET vexapeg)
        set_target_properties(vexapeg PROPERTIES SUFFIX ".js")
    endif()
endfunction()
