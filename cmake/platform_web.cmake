# The browser (scripts/build-web, with Emscripten): the front end on the project's Win32 layer
# with the browser backend (platform/web), the self-play tool for node, the frame benchmark and
# a check program for the browser tests (tests/web);
# the resource compiler comes from a host build.
set(VEXAPEG_DEFAULT_SUBDIRS core tools platform platform/web ui bench tests/web)

# WebAssembly SIMD and bulk memory, which every browser of the last years runs: the pixel
# loops vectorise, and large copies are one instruction instead of a call out to JavaScript.
# Sign extension and saturating float-to-int conversions, older than SIMD in every browser,
# are single instructions instead of short sequences (smaller, about 1% of a frame faster).
add_compile_options(-msimd128 -mbulk-memory -msign-ext -mnontrapping-fptoint)
add_link_options(-mbulk-memory)
# No code of the program throws or catches: without exceptions the C++ library is linked in its
# build that aborts where it would throw, and the page's JavaScript carries no code to throw.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)
# The program travels over the network on a first visit, so it is compiled for size, except
# the sources that draw the frame, where nearly all of a frame's time goes: they add
# VEXAPEG_WEB_SPEED_OPTIONS (the GDI, the painting and the window look-ups in
# platform/CMakeLists.txt, the rows' drawing below). -Oz made a frame twice as slow on the GDI,
# 3% slower on the others. em++ adds -fno-inline-functions to -Oz, which a later -O2 alone
# leaves in force. -O2 rather than -O3: 0.9 KB less of a first visit, the frame as fast in
# paired runs. Optimised across the whole program at the link (-flto), code the program never
# calls goes too.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Oz$<SEMICOLON>-flto>)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
set(VEXAPEG_WEB_SPEED_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O2$<SEMICOLON>-finline-functions>)

include(${CMAKE_CURRENT_LIST_DIR}/win32_layer.cmake)

# Called from ui/CMakeLists.txt with VEXAPEG_UI_SOURCES set: the front end's libraries and the
# game on the browser backend, which platform/web puts in the site, twice: as vexapeg.js and
# vexapeg.wasm with the English resources alone, which a page in English loads, so that the
# translations stay out of its first visit; and as vexapeg-languages.wasm with every language,
# which a page in another language loads (site/page.js) with the same vexapeg.js (the site's
# assembly checks that the two programs' JavaScript is the same). Both keep their pictures as
# palette and indices (vexapeg-rc --palette), smaller to download.
function(vexapeg_add_front_end)
    set_source_files_properties(drawing.cpp board_row_window.cpp
        PROPERTIES COMPILE_OPTIONS "${VEXAPEG_WEB_SPEED_OPTIONS}")
    vexapeg_add_front_end_on_layer(vexapeg_platform_web -DVEXAPEG_ENGLISH_ONLY --palette)
    if(TARGET vexapeg)
        set_target_properties(vexapeg PROPERTIES SUFFIX ".js")
        add_executable(vexapeg-languages)
        vexapeg_add_resources(vexapeg-languages ${PROJECT_SOURCE_DIR}/res/vexapeg.rc --palette)
        target_link_libraries(vexapeg-languages PRIVATE vexapeg_platform_web vexapeg_ui)
        set_target_properties(vexapeg-languages PROPERTIES SUFFIX ".js"
            RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
endfunction()
