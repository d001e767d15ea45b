#!/usr/bin/env bash
# Compiles the libraries the web build links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# Box2D, SQLite) for the browser with emscripten, from Debian's own source packages, into
# DIR/prefix: scripts/web-deps.sh DIR. Each library is built once per source version and
# kept; a second run only checks the stamps. GLM and nlohmann-json are headers only and
# are copied from the desktop's Debian packages.
set -euo pipefail
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
src="$dir/src"
work="$dir/work"
prefix="$dir/prefix"
jobs="$(nproc)"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib/pkgconfig"

# Debian's emscripten runs its JavaScript passes with node-acorn, which lives in Debian's
# module folder rather than where node looks by default.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The newest version of a source package that apt's source lines offer.
version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# Fetches and unpacks Debian's source of a package once; prints the unpacked folder.
source_of() {
  local package="$1" version="$2" into="$src/$1-$2"
  if [ ! -f "$into/.unpacked" ]; then
    rm -rf "$into" && mkdir -p "$into"
    (cd "$into" && apt-get source -qq "$package=$version") >"$into.log" 2>&1 || {
      echo "web deps: cannot fetch the Debian source of $package (run scripts/web-setup.sh: it enables apt's source lines)" >&2
      exit 1
    }
    touch "$into/.unpacked"
  fi
  find "$into" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_lib() {
  local name="$1" folder="$2"; shift 2
  rm -rf "$work/$name"
  emcmake cmake -S "$folder" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -30 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -30 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/$name" >/dev/null
}

# Builds a library once per Debian source version and recipe (an optional name that
# changes when the way it is built here does): a new release or recipe rebuilds it.
build() {
  local package="$1" version stamp folder
  version="$(version_of "$package")"
  [ -n "$version" ] || { echo "web deps: apt knows no source of $package (run scripts/web-setup.sh)" >&2; exit 1; }
  stamp="$prefix/.built-$package-$version${3:+-$3}"
  [ -f "$stamp" ] && return 0
  folder="$(source_of "$package" "$version")"
  echo "web deps: building $package from $(basename "$folder")"
  "build_$2" "$folder"
  touch "$stamp"
}

# Compiles a list of C or C++ files into one static library with a generated ninja file,
# in parallel: ninja_lib NAME "FLAGS" FILES... The libraries below whose own build systems
# spend minutes probing the compiler are compiled this way, with the configuration their
# sources carry for emscripten.
ninja_lib() {
  local name="$1" flags="$2"; shift 2
  local out="$work/$name" objs=() f obj
  rm -rf "$out" && mkdir -p "$out"
  {
    echo "rule cc"
    echo "  command = emcc $flags -c \$in -o \$out"
    echo "rule ar"
    echo "  command = emar rcs \$out \$in"
    for f in "$@"; do
      obj="$out/obj/$(echo "${f#"$src"/}" | tr '/+' '__').o"
      objs+=("$obj")
      echo "build $obj: cc $f"
    done
    echo "build $prefix/lib/lib$name.a: ar ${objs[*]}"
  } >"$out/build.ninja"
  ninja -C "$out" -j "$jobs" >"$out/build.log" 2>&1 || { tail -30 "$out/build.log" >&2; exit 1; }
}

build_sdl2() {
  # SDL's own include/SDL_config_emscripten.h configures it; the folders are the drivers
  # it names (video, audio, joystick, power, filesystem, locale for the browser).
  local s="$1/src" files=()
  for d in "" atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
           filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten libm \
           loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
           render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer \
           timer/unix video video/emscripten video/yuv2rgb; do
    files+=("$s/$d"/*.c)
  done
  # Without YUV pictures and run-length-encoded surfaces, which the game never makes: less
  # of SDL in the program the browser compiles before the first frame.
  ninja_lib SDL2 "-O2 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -I$1/include -I$s -idirafter $s/video/khronos" "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$1"/include/*.h "$prefix/include/SDL2/"
}

build_freetype() {
  # The game's one font is TrueType: only the modules that open and draw it. The other
  # formats' drivers would be compiled by the browser at every start for nothing. The
  # auto-hinter and glyph names stay, so the font's glyphs come out as before.
  local config="$work/freetype-config"
  mkdir -p "$config"
  printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class" \
    "FT_Module_Class, psnames_module_class" "FT_Module_Class, sfnt_module_class" \
    "FT_Renderer_Class, ft_smooth_renderer_class" >"$config/blastlab-ftmodule.h"
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    "-DCMAKE_C_FLAGS=-I$config -DFT_CONFIG_MODULES_H='<blastlab-ftmodule.h>'"
}

build_sdl2_image() {
  # PNG only, through the bundled stb decoder (saving through the bundled miniz); the other
  # formats' files compile to the stubs the library's API needs.
  ninja_lib SDL2_image "-O2 -I$prefix/include/SDL2 -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1" "$1"/IMG*.c
  cp "$1"/SDL_image.h "$prefix/include/SDL2/"
}

build_sdl2_ttf() {
  ninja_lib SDL2_ttf "-O2 -I$prefix/include/SDL2 -I$prefix/include/freetype2" "$1"/SDL_ttf.c
  cp "$1"/SDL_ttf.h "$prefix/include/SDL2/"
}

build_box2d() {
  # The browser's own exceptions, as the game is built with: one thrown from a contact
  # callback unwinds through Box2D's frames as through the game's.
  cmake_lib box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions
}

build_sqlite() {
  # Debian ships the full source tree: its own configure makes the one-file amalgamation
  # with the host compiler, which emscripten then compiles.
  local out="$work/sqlite-amalgamation"
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$1/configure" --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1) ||
    { tail -30 "$out"/*.log >&2; exit 1; }
  # One thread, no extensions to load. Exclusive locking lets the write-ahead log keep its
  # index in memory, since the browser's file system has no shared memory. -Os: a handful of
  # rows need no speed, and it compiles in half the time of -O2. Without the SQL features the
  # store does not use (JSON functions, shared cache, progress callbacks, deprecated calls,
  # column type names), the program the browser compiles before its first frame is smaller.
  ninja_lib sqlite3 "-Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DQS=0 \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_DECLTYPE -DSQLITE_DEFAULT_MEMSTATUS=0" "$out/sqlite3.c"
  cp "$out/sqlite3.h" "$prefix/include/"
}

build libsdl2 sdl2 no-yuv-rle
build freetype freetype truetype-only
build libsdl2-image sdl2_image
build libsdl2-ttf sdl2_ttf
build box2d box2d wasm-exceptions
build sqlite3 sqlite lean

# Headers only: the same versions the desktop build uses.
for h in glm nlohmann; do
  [ -d "$prefix/include/$h" ] || cp -r "/usr/include/$h" "$prefix/include/$h"
done
