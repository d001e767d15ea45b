# The browser build (emscripten): the libraries come from BLASTLAB_WEB_PREFIX, where
# scripts/web-deps.sh compiled them from Debian's sources; content and built assets are
# packed into the page's file system at /content and /assets.
set(BLASTLAB_WEB_PREFIX "" CACHE PATH "Libraries compiled for the browser (scripts/web-deps.sh)")
if(NOT BLASTLAB_WEB_PREFIX OR NOT EXISTS ${BLASTLAB_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "BLASTLAB_WEB_PREFIX must name the folder scripts/web-deps.sh filled")
endif()
set(web_include ${BLASTLAB_WEB_PREFIX}/include)
set(web_lib ${BLASTLAB_WEB_PREFIX}/lib)

# clang's name for GCC's warning about a local shadowing another.
list(TRANSFORM BLASTLAB_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")

# Fewer, larger compile units: the browser build compiles the whole game once more in CI,
# on two cores, and most of a unit's time is its headers.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# nlohmann-json reports a bad file by throwing, and the content loader catches it. The
# browser's own exceptions: a call that may throw costs nothing until it does, where
# emscripten's JavaScript ones send every such call through a JavaScript trampoline.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The game's own code for size: the browser downloads and compiles all of it before the first
# frame, and compiles each function again on its first call. Box2D and SDL keep their -O3/-O2.
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")

function(blastlab_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
  foreach(lib ${ARGN})
    set_property(TARGET ${name} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${web_lib}/lib${lib}.a)
  endforeach()
endfunction()
blastlab_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_include}/SDL2)
blastlab_web_library(box2d::box2d box2d)
blastlab_web_library(SQLite::SQLite3 sqlite3)
blastlab_web_library(glm::glm)
blastlab_web_library(nlohmann_json::nlohmann_json)
# OpenAL is emscripten's own, on the page's Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# The toolchain's C++ library keeps coroutines under std::experimental (web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

set(BLASTLAB_RUNTIME_CONTENT_DIR /content)
# What the boot scene reads: its scene and the built art it draws with. They come inside the
# program, every other file after the first frame.
set(BLASTLAB_WEB_BOOT_CONTENT scenes/Boot.json)
set(BLASTLAB_WEB_BOOT_ASSETS Art/Backgrounds/SplashGlow.png)
set(BLASTLAB_RUNTIME_ASSET_DIR /assets)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The served folder: pages, programs and packed files, nothing else of the build.
set(BLASTLAB_WEB_SITE ${CMAKE_BINARY_DIR}/site)

# Links a page's program with the loader that keeps progress in the browser's IndexedDB,
# and writes its page (PAGE, in the site folder). GAME also packs the content and built
# assets and lets the page ask for the run report.
function(blastlab_web_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GAME" "PAGE" "")
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${BLASTLAB_WEB_SITE})
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/storage.js)
  if(arg_GAME)
    # What the first frame needs, the boot scene and its art (10 KB), is embedded in the
    # program: no download of its own, and no loader script run before main for it. Every
    # other file goes in a package that the page fetches after that frame
    # (web/late-files.js); the engine waits for it before it loads the next scene.
    set(boot_files)
    set(late_exclude "*.svg" "*.sound")
    foreach(file ${BLASTLAB_WEB_BOOT_CONTENT})
      list(APPEND boot_files "SHELL:--embed-file ${BLASTLAB_CONTENT_DIR}/${file}@/content/${file}")
      list(APPEND late_exclude "${BLASTLAB_CONTENT_DIR}/${file}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BLASTLAB_CONTENT_DIR}/${file})
    endforeach()
    foreach(file ${BLASTLAB_WEB_BOOT_ASSETS})
      list(APPEND boot_files "SHELL:--embed-file ${BLASTLAB_ASSET_DIR}/${file}@/assets/${file}")
      list(APPEND late_exclude "${BLASTLAB_ASSET_DIR}/${file}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BLASTLAB_ASSET_DIR}/${file})
    endforeach()
    target_link_options(${target} PRIVATE
      "-sEXPORTED_FUNCTIONS=_main,_blastlab_report,_blastlab_world_to_page" "-sEXPORTED_RUNTIME_METHODS=ccall"
      ${boot_files} "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/late-files.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/late-files.js)

    # The packer's own loader is not used (it would hold main back until the files are in);
    # its file list is, as blastlab-late.json. A changed scene or table is packed again.
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${BLASTLAB_CONTENT_DIR}/*.json)
    set(late ${BLASTLAB_WEB_SITE}/blastlab-late)
    set(unused_loader ${CMAKE_BINARY_DIR}/late-package.js)
    add_custom_command(OUTPUT ${late}.data ${late}.json
      COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${late}.data
              --preload ${BLASTLAB_CONTENT_DIR}@/content ${BLASTLAB_ASSET_DIR}@/assets --exclude ${late_exclude}
              --separate-metadata --no-node --js-output=${unused_loader}
      COMMAND ${CMAKE_COMMAND} -E copy ${unused_loader}.metadata ${late}.json
      DEPENDS ${BLASTLAB_ASSET_OUTPUTS} ${content_files} VERBATIM)
    add_custom_target(${target}_late_files ALL DEPENDS ${late}.data ${late}.json)
    add_dependencies(${target} ${target}_late_files)
  endif()
  set(PROGRAM ${target})
  configure_file(${CMAKE_SOURCE_DIR}/web/page.html ${BLASTLAB_WEB_SITE}/${arg_PAGE} @ONLY)
endfunction()
