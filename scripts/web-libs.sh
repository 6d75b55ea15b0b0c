#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2 and its satellites, FreeType, HarfBuzz, SQLite,
# pugixml, zstd, zlib) for WebAssembly from Debian's source packages, once, into a cache outside
# the clone. The cache folder is keyed by the package versions, the compiler and this script, so
# a later build or CI run reuses it and a change to any of them builds afresh.
#
# The sources come through a private apt configuration (its own sources list, lists and cache)
# that points at the Debian mirror the machine already uses; the machine's apt setup is untouched.
#
# Prints the prefix (include/, lib/) on its last line of standard output.
set -euo pipefail

JOBS=${JOBS:-6}
# Source package versions of Debian 12's main suite (security-suite sources are not always served).
sources=(
  "zlib=1:1.2.13.dfsg-1"
  "libzstd=1.5.4+dfsg2-5"
  "pugixml=1.13-0.2"
  "sqlite3=3.40.1-2+deb12u2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "libdeflate=1.14-1"
)
CFLAGS_WEB="-O2"

log() { echo "web-libs: $*" >&2; }

command -v emcc > /dev/null || { log "emcc is missing: run scripts/web-deps.sh"; exit 1; }
script_hash=$(sha256sum "$0" | cut -c1-12)
emcc_version=$(emcc -dumpversion 2>/dev/null || emcc --version | head -1)
key_text="${sources[*]} ${CFLAGS_WEB} emcc-${emcc_version} ${script_hash}"
key=$(echo "$key_text" | sha256sum | cut -c1-16)
cache_root=${TARNWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-web}
prefix=$cache_root/libs-$key
if [[ -f $prefix/.complete ]]; then
  log "libraries cached in $prefix"
  echo "$prefix"
  exit 0
fi

# Debian's emscripten runs its JS tools with the system node, which needs Debian's module folder.
acorn_dir=$(dpkg -L node-acorn 2>/dev/null | grep '/nodejs$' | head -1 || true)
export NODE_PATH=${acorn_dir:-/usr/share/nodejs}${NODE_PATH:+:$NODE_PATH}

# --- sources, through a private apt configuration -------------------------------------------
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

source_dir() {  # name=version -> where its unpacked source lives
  local name=${1%%=*} version=${1#*=}
  local upstream=${version#*:}; upstream=${upstream%-*}
  echo "$src_root/$name-$upstream"
}
for pin in "${sources[@]}"; do
  if [[ ! -f $(source_dir "$pin")/.unpacked ]]; then
    log "reading source lists from $mirror"
    apt-get "${apt_opts[@]}" update -qq >&2
    break
  fi
done

fetch_source() {  # name=version -> unpacked folder under $src_root
  local pin=$1 name=${1%%=*}
  local dir; dir=$(source_dir "$pin")
  if [[ -f $dir/.unpacked ]]; then echo "$dir"; return; fi
  local work=$src_root/.fetch-$name
  rm -rf "$work" "$dir"; mkdir -p "$work"
  log "fetching source $pin"
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -qq "$pin" >&2)
  local dsc; dsc=$(ls "$work"/*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$dir" >&2 > /dev/null
  rm -rf "$work"
  touch "$dir/.unpacked"
  echo "$dir"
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

build=$cache_root/build-$key
rm -rf "$build" "$prefix"
mkdir -p "$build" "$prefix/include" "$prefix/lib"
export EM_CACHE=${EM_CACHE:-}
log "building into $prefix"

# --- zlib: its CMake needs a Windows resource file Debian removed; configure works ----------
d=$(fetch_source "${sources[0]}")
rm -rf "$build/zlib" && cp -a "$d" "$build/zlib"
(cd "$build/zlib" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$prefix" > /dev/null &&
  emmake make -j"$JOBS" libz.a > /dev/null && emmake make install > /dev/null) >&2

# --- zstd: the library alone, without the x86 assembly decoder ------------------------------
d=$(fetch_source "${sources[1]}")
(cd "$d/lib" && par_cc "$build/zstd" $CFLAGS_WEB -DZSTD_DISABLE_ASM -- common/*.c compress/*.c decompress/*.c &&
  emar rcs "$prefix/lib/libzstd.a" "$build"/zstd/*.o
  cp zstd.h zdict.h zstd_errors.h "$prefix/include/") >&2

# --- pugixml: one source file ---------------------------------------------------------------
d=$(fetch_source "${sources[2]}")
em++ $CFLAGS_WEB -std=c++17 -c "$d/src/pugixml.cpp" -o "$build/pugixml.o" >&2
emar rcs "$prefix/lib/libpugixml.a" "$build/pugixml.o"
cp "$d/src/pugixml.hpp" "$d/src/pugiconfig.hpp" "$prefix/include/"

# --- SQLite: the amalgamation is generated natively (tclsh), then compiled for the web -------
d=$(fetch_source "${sources[3]}")
rm -rf "$build/sqlite" && mkdir -p "$build/sqlite"
(cd "$build/sqlite" && "$d/configure" --disable-tcl > /dev/null && make -j"$JOBS" sqlite3.c > /dev/null &&
  emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") >&2

# --- FreeType, on the same zlib (or the link sees zlib twice) -------------------------------
d=$(fetch_source "${sources[4]}")
(emcmake cmake -S "$d" -B "$build/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$CFLAGS_WEB" \
   -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
   -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
   -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" > /dev/null &&
  cmake --build "$build/freetype" -j"$JOBS" > /dev/null && cmake --install "$build/freetype" > /dev/null) >&2

# --- HarfBuzz: its single-file build, on FreeType -------------------------------------------
d=$(fetch_source "${sources[5]}")
em++ $CFLAGS_WEB -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
  -I"$prefix/include/freetype2" -c "$d/src/harfbuzz.cc" -o "$build/harfbuzz.o" >&2
emar rcs "$prefix/lib/libharfbuzz.a" "$build/harfbuzz.o"
mkdir -p "$prefix/include/harfbuzz"
cp "$d"/src/hb.h "$d"/src/hb-*.h "$prefix/include/harfbuzz/"

# --- SDL2: its CMake, static, without threads or tests --------------------------------------
d=$(fetch_source "${sources[6]}")
(emcmake cmake -S "$d" -B "$build/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$CFLAGS_WEB" \
   -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
   -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF > /dev/null &&
  cmake --build "$build/sdl2" -j"$JOBS" > /dev/null && cmake --install "$build/sdl2" > /dev/null) >&2

sdl_inc=(-I"$prefix/include" -I"$prefix/include/SDL2")

# --- SDL2_ttf: one source file, with FreeType and HarfBuzz from above ------------------------
d=$(fetch_source "${sources[7]}")
emcc $CFLAGS_WEB "${sdl_inc[@]}" -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" \
  -DTTF_USE_HARFBUZZ=1 -c "$d/SDL_ttf.c" -o "$build/SDL_ttf.o" >&2
emar rcs "$prefix/lib/libSDL2_ttf.a" "$build/SDL_ttf.o"
cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"

# --- SDL2_image: PNG and JPEG through its built-in stb_image, PNG saving through miniz --------
d=$(fetch_source "${sources[8]}")
(cd "$d" && src=$( [[ -d src ]] && echo src || echo . ) &&
  par_cc "$build/image" $CFLAGS_WEB "${sdl_inc[@]}" -I"$d/include" -I"$src" -DLOAD_PNG -DLOAD_JPG \
    -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -- "$src"/IMG*.c &&
  emar rcs "$prefix/lib/libSDL2_image.a" "$build"/image/*.o
  cp "$( [[ -f include/SDL_image.h ]] && echo include/SDL_image.h || echo SDL_image.h )" "$prefix/include/SDL2/") >&2

# --- SDL2_mixer: WAV and MP3 (its built-in dr_mp3) ------------------------------------------
d=$(fetch_source "${sources[9]}")
(cd "$d" && par_cc "$build/mixer" $CFLAGS_WEB "${sdl_inc[@]}" -I"$d/include" -Isrc -Isrc/codecs \
    -DMUSIC_WAV -DMUSIC_MP3_DRMP3 -- src/*.c src/codecs/*.c &&
  emar rcs "$prefix/lib/libSDL2_mixer.a" "$build"/mixer/*.o
  cp include/SDL_mixer.h "$prefix/include/SDL2/") >&2

# --- libdeflate: whole-buffer inflating for the asset codec -------------------------------
d=$(fetch_source "${sources[10]}")
(cd "$d" && par_cc "$build/deflate" $CFLAGS_WEB -I. -- lib/*.c &&
  emar rcs "$prefix/lib/libdeflate.a" "$build"/deflate/*.o && cp libdeflate.h "$prefix/include/") >&2

rm -rf "$build"
echo "$key_text" > "$prefix/.key"
touch "$prefix/.complete"
log "libraries built in $prefix"
echo "$prefix"
