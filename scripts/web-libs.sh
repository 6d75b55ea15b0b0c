#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2 and its satellites, FreeType, HarfBuzz, SQLite,
# pugixml, zstd, zlib, libdeflate) for WebAssembly from Debian's source packages, once, into a
# cache outside the clone. The cache folder is keyed by the package versions, the compiler and
# the recipes that build them (their code as bash reads it, so that a comment or a change
# elsewhere in this file builds nothing afresh); a later build or CI run reuses it, and a
# change to any of them builds afresh.
#
# The sources come through a private apt configuration (its own sources list, lists and cache)
# that points at the Debian mirror the machine already uses; the machine's apt setup is untouched.
#
# Prints the prefix (include/, lib/) on its last line of standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-6}
# Source package versions of Debian 12's main suite (security-suite sources are not always
# served), by source package name.
declare -A pins=(
  [zlib]="1:1.2.13.dfsg-1"
  [libzstd]="1.5.4+dfsg2-5"
  [pugixml]="1.13-0.2"
  [sqlite3]="3.40.1-2+deb12u2"
  [freetype]="2.12.1+dfsg-5+deb12u4"
  [harfbuzz]="6.0.0+dfsg-3"
  [libsdl2]="2.26.5+dfsg-1"
  [libsdl2-ttf]="2.20.1+dfsg-2"
  [libsdl2-image]="2.6.3+dfsg-1"
  [libsdl2-mixer]="2.6.2+dfsg-2"
  [libdeflate]="1.14-1"
)
# The build order (each library after those it is built on): the source package and its recipe
# below, build_<name> with '-' as '_'.
libraries=(zlib libzstd pugixml sqlite3 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer libdeflate)
CFLAGS_WEB="-O2"

log() { echo "web-libs: $*" >&2; }

# ---- the recipes: each builds one library from its unpacked source $1 into $prefix ---------

# zlib: its CMake needs a Windows resource file Debian removed; configure works.
build_zlib() {
  rm -rf "$build/zlib" && cp -a "$1" "$build/zlib"
  (cd "$build/zlib" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$prefix" > /dev/null &&
    emmake make -j"$JOBS" libz.a > /dev/null && emmake make install > /dev/null)
}

# zstd: the library alone, without the x86 assembly decoder.
build_libzstd() {
  (cd "$1/lib" && par_cc "$build/zstd" $CFLAGS_WEB -DZSTD_DISABLE_ASM -- common/*.c compress/*.c decompress/*.c &&
    emar rcs "$prefix/lib/libzstd.a" "$build"/zstd/*.o
    cp zstd.h zdict.h zstd_errors.h "$prefix/include/")
}

# pugixml: one source file.
build_pugixml() {
  em++ $CFLAGS_WEB -std=c++17 -c "$1/src/pugixml.cpp" -o "$build/pugixml.o"
  emar rcs "$prefix/lib/libpugixml.a" "$build/pugixml.o"
  cp "$1/src/pugixml.hpp" "$1/src/pugiconfig.hpp" "$prefix/include/"
}

# SQLite: the amalgamation is generated natively (tclsh), then compiled for the web.
build_sqlite3() {
  rm -rf "$build/sqlite" && mkdir -p "$build/sqlite"
  (cd "$build/sqlite" && "$1/configure" --disable-tcl > /dev/null && make -j"$JOBS" sqlite3.c > /dev/null &&
    emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
}

# FreeType, on the same zlib (or the link sees zlib twice).
build_freetype() {
  emcmake cmake -S "$1" -B "$build/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$CFLAGS_WEB" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" > /dev/null &&
    cmake --build "$build/freetype" -j"$JOBS" > /dev/null && cmake --install "$build/freetype" > /dev/null
}

# HarfBuzz: its single-file build, on FreeType.
build_harfbuzz() {
  em++ $CFLAGS_WEB -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
    -I"$prefix/include/freetype2" -c "$1/src/harfbuzz.cc" -o "$build/harfbuzz.o"
  emar rcs "$prefix/lib/libharfbuzz.a" "$build/harfbuzz.o"
  mkdir -p "$prefix/include/harfbuzz"
  cp "$1"/src/hb.h "$1"/src/hb-*.h "$prefix/include/harfbuzz/"
}

# SDL2: its CMake, static, without threads or tests.
build_libsdl2() {
  emcmake cmake -S "$1" -B "$build/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$CFLAGS_WEB" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF > /dev/null &&
    cmake --build "$build/sdl2" -j"$JOBS" > /dev/null && cmake --install "$build/sdl2" > /dev/null
}

# SDL2_ttf: one source file, with FreeType and HarfBuzz from above.
build_libsdl2_ttf() {
  emcc $CFLAGS_WEB -I"$prefix/include" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -I"$prefix/include/harfbuzz" -DTTF_USE_HARFBUZZ=1 -c "$1/SDL_ttf.c" -o "$build/SDL_ttf.o"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$build/SDL_ttf.o"
  cp "$1/SDL_ttf.h" "$prefix/include/SDL2/"
}

# SDL2_image: PNG and JPEG through its built-in stb_image, PNG saving through miniz.
build_libsdl2_image() {
  (cd "$1" && src=$( [[ -d src ]] && echo src || echo . ) &&
    par_cc "$build/image" $CFLAGS_WEB -I"$prefix/include" -I"$prefix/include/SDL2" -I"$1/include" -I"$src" \
      -DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -- "$src"/IMG*.c &&
    emar rcs "$prefix/lib/libSDL2_image.a" "$build"/image/*.o
    cp "$( [[ -f include/SDL_image.h ]] && echo include/SDL_image.h || echo SDL_image.h )" "$prefix/include/SDL2/")
}

# SDL2_mixer: WAV and MP3 (its built-in dr_mp3).
build_libsdl2_mixer() {
  (cd "$1" && par_cc "$build/mixer" $CFLAGS_WEB -I"$prefix/include" -I"$prefix/include/SDL2" -I"$1/include" \
      -Isrc -Isrc/codecs -DMUSIC_WAV -DMUSIC_MP3_DRMP3 -- src/*.c src/codecs/*.c &&
    emar rcs "$prefix/lib/libSDL2_mixer.a" "$build"/mixer/*.o
    cp include/SDL_mixer.h "$prefix/include/SDL2/")
}

# libdeflate: whole-buffer inflating for the asset codec.
build_libdeflate() {
  (cd "$1" && par_cc "$build/deflate" $CFLAGS_WEB -I. -- lib/*.c &&
    emar rcs "$prefix/lib/libdeflate.a" "$build"/deflate/*.o && cp libdeflate.h "$prefix/include/")
}

# Compiles C files in parallel into OUT: par_cc OUT FLAGS... -- FILES...; fails if any fails.
par_cc() {
  local out=$1; shift
  local -a flags=()
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$out"
  printf '%s\0' "$@" | xargs -0 -P "$JOBS" -I{} sh -c \
    'f=$1; out=$2; shift 2; exec emcc "$@" -c "$f" -o "$out/$(basename "${f%.c}").o"' _ {} "$out" "${flags[@]}"
}

recipe_of() { echo "build_${1//-/_}"; }

# ---- the cache ------------------------------------------------------------------------------

command -v emcc > /dev/null || { log "emcc is missing: run scripts/web-deps.sh"; exit 1; }
for name in "${libraries[@]}"; do
  [[ -n ${pins[$name]:-} ]] || { log "no version pinned for $name"; exit 1; }
  declare -F "$(recipe_of "$name")" > /dev/null || { log "no recipe for $name"; exit 1; }
done
recipes_text=$(for name in "${libraries[@]}"; do echo "$name=${pins[$name]}"; declare -f "$(recipe_of "$name")"; done
               declare -f par_cc)
emcc_version=$(emcc -dumpversion 2>/dev/null || emcc --version | head -1)
key_text="${CFLAGS_WEB} emcc-${emcc_version} recipes-$(echo "$recipes_text" | sha256sum | cut -c1-16)"
key=$(echo "$key_text" | sha256sum | cut -c1-16)
cache_root=${TARNWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-web}
prefix=$cache_root/libs-$key
if [[ -f $prefix/.complete ]]; then
  log "libraries cached in $prefix"
  echo "$prefix"
  exit 0
fi

source ./scripts/web-env.sh

# ---- sources, through a private apt configuration -------------------------------------------
apt_dir=$cache_root/apt
src_root=$cache_root/src
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$src_root"
# The Debian mirror from the machine's own apt configuration (deb822 or one-line form).
mirror=$(
  { grep -hE '^\s*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}'
    grep -hE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -E 's/\[[^]]*\]//' | awk '{print $2}'
  } | grep -E '/debian/?$' | head -1 || true)
if [[ -z $mirror ]]; then
  log "no Debian mirror found in the machine's apt configuration"
  exit 1
fi
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] ${mirror%/} bookworm main" > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root" -o "Acquire::Retries=3")

source_dir() {  # name -> where its unpacked source lives
  local version=${pins[$1]}
  local upstream=${version#*:}; upstream=${upstream%-*}
  echo "$src_root/$1-$upstream"
}
for name in "${libraries[@]}"; do
  if [[ ! -f $(source_dir "$name")/.unpacked ]]; then
    log "reading source lists from $mirror"
    apt-get "${apt_opts[@]}" update -qq >&2
    break
  fi
done

fetch_source() {  # name -> unpacked folder under $src_root
  local name=$1
  local dir; dir=$(source_dir "$name")
  if [[ -f $dir/.unpacked ]]; then echo "$dir"; return; fi
  local work=$src_root/.fetch-$name
  rm -rf "$work" "$dir"; mkdir -p "$work"
  log "fetching source $name=${pins[$name]}"
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -qq "$name=${pins[$name]}" >&2)
  local dsc; dsc=$(ls "$work"/*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$dir" >&2 > /dev/null
  rm -rf "$work"
  touch "$dir/.unpacked"
  echo "$dir"
}

# ---- the build ------------------------------------------------------------------------------
build=$cache_root/build-$key
rm -rf "$build" "$prefix"
mkdir -p "$build" "$prefix/include" "$prefix/lib"
export EM_CACHE=${EM_CACHE:-}
log "building into $prefix"
for name in "${libraries[@]}"; do
  dir=$(fetch_source "$name")
  log "building $name"
  "$(recipe_of "$name")" "$dir" >&2
done

rm -rf "$build"
echo "$key_text" > "$prefix/.key"
touch "$prefix/.complete"
log "libraries built in $prefix"
echo "$prefix"
