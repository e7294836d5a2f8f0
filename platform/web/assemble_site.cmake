# Assembles the site folder: the page's files, the icons under icons/, the compiled program,
# and the service worker with the list of those files and their digests and a cache name that
# changes whenever any of them does, so an installed page takes a new build on its next visit.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)
# Each language but English has its own table of the page's texts, texts-xx.js.
file(GLOB text_tables RELATIVE ${SOURCE} ${SOURCE}/texts-*.js)
set(pages index.html how-to-play.html page.css page.js texts.js ${text_tables}
    manifest.webmanifest)
set(files ${pages} vexapeg.js vexapeg.wasm vexapeg-languages.wasm)
foreach(name IN LISTS pages)
    file(COPY ${SOURCE}/${name} DESTINATION ${SITE})
endforeach()
# The stylesheet written again over its copy with its @kFrameBorder@ and the like filled in,
# which the build gives as -D from the C++ headers, and without its comments.
configure_file(${SOURCE}/page.css ${SITE}/page.css @ONLY)
file(READ ${SITE}/page.css style)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" style "${style}")
file(WRITE ${SITE}/page.css "${style}")
file(COPY ${PROGRAM_DIR}/vexapeg.wasm ${PROGRAM_DIR}/vexapeg-languages.wasm DESTINATION ${SITE})
# Both programs start from vexapeg.js: their JavaScript must be the same but for the name of
# the WebAssembly it loads.
file(READ ${PROGRAM_DIR}/vexapeg.js english_loader)
file(READ ${PROGRAM_DIR}/vexapeg-languages.js languages_loader)
string(REPLACE "vexapeg-languages.wasm" "vexapeg.wasm" languages_loader "${languages_loader}")
if(NOT english_loader STREQUAL languages_loader)
    message(FATAL_ERROR "vexapeg.js and vexapeg-languages.js differ: the page cannot start both")
endif()
# The scripts of a visit as Terser shortens them: local names, comments and spaces, which
# Emscripten's own minifier leaves in the program's JavaScript.
foreach(script ${PROGRAM_DIR}/vexapeg.js ${SOURCE}/page.js ${SOURCE}/texts.js ${text_tables})
    if(NOT IS_ABSOLUTE ${script})
        set(script ${SOURCE}/${script})
    endif()
    get_filename_component(name ${script} NAME)
    execute_process(
        COMMAND ${TERSER} ${script} --compress --mangle --output ${SITE}/${name}
        RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Shortening ${name} failed: ${errors}")
    endif()
endforeach()
# The page's icons and the manifest's install icons, made small for the network: the service
# worker fetches them all on a first visit, and hosts seldom compress pictures.
set(icons)
foreach(size 16 32 48 64 128 256)
    list(APPEND icons ${ICONS}/${size}x${size}/apps/org.vexapeg.Vexapeg.png vexapeg-${size})
endforeach()
foreach(name vexapeg-192 vexapeg-512 vexapeg-maskable)
    list(APPEND icons ${WEB_ICONS}/${name}.png ${name})
endforeach()
while(icons)
    list(POP_FRONT icons picture name)
    execute_process(
        COMMAND ${PYTHON} ${RECOMPRESS} ${picture} ${SITE}/icons/${name}.png
        RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Making ${name}.png small failed: ${errors}")
    endif()
    list(APPEND files icons/${name}.png)
endwhile()
# Of code page 1252, the program's (Latin-1 and the signs of 0x80 .. 0x9F), and the check mark,
# the characters that a text of the program or the page holds (font_characters.py).
file(GLOB font_texts ${ROOT}/res/vexapeg.rc ${ROOT}/res/languages/*.rc ${ROOT}/core/*.cpp
    ${ROOT}/ui/*.cpp ${ROOT}/ui/*.h ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h
    ${ROOT}/platform/web/*.cpp ${ROOT}/platform/web/*.h ${ROOT}/platform/web/*.js
    ${SOURCE}/*.html ${SOURCE}/texts*.js)
execute_process(
    COMMAND ${PYTHON} ${FONT_CHARACTERS}
        U+0020-007E,U+00A0-00FF,U+0152,U+0153,U+0160,U+0161,U+0178,U+017D,U+017E,U+0192,U+02C6,U+02DC,U+2013,U+2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039,U+203A,U+20AC,U+2122,U+2713
        ${font_texts}
    OUTPUT_VARIABLE font_characters OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the font's characters failed: ${errors}")
endif()
execute_process(
    COMMAND ${PYTHON} -m fontTools.subset ${FONT}
        --unicodes=${font_characters}
        --flavor=woff2 --layout-features=kern --no-hinting
        --output-file=${SITE}/vexapeg-sans.woff2
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cutting the page's font failed: ${errors}")
endif()
if(EXISTS /usr/share/doc/fonts-liberation/copyright)
    configure_file(/usr/share/doc/fonts-liberation/copyright ${SITE}/vexapeg-sans-licence.txt COPYONLY)
    list(APPEND files vexapeg-sans-licence.txt)
endif()
list(APPEND files vexapeg-sans.woff2)
# Each file goes into the service worker with its SHA-256, which the worker checks what it
# fetches against; './' is the folder's index page.
set(digest_input "")
set(FILE_LIST "")
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND digest_input "${name} ${hash}\n")
    string(APPEND FILE_LIST "  ['./${name}', '${hash}'],\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 VERSION)
file(SHA256 ${SITE}/index.html index_hash)
string(APPEND FILE_LIST "  ['./', '${index_hash}']")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
