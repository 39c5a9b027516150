#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_mixer, SDL2_ttf, freetype,
# libpng, zlib, libjpeg-turbo, tinyxml2) for WebAssembly from Debian's source
# packages, without threads, into a cache outside the tree keyed by the source
# versions, the compiler's version and this script. A later build with the same
# key reuses it. Prints the folder (the install prefix) on its last line.
#   WEB_DEPS_CACHE  where the builds are kept (default ~/.cache/brindlebake)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlebake}"
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libpng1.6 zlib libjpeg-turbo tinyxml2)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="$(nproc)"

"$here/deb-src.sh" >&2

# The .dsc names carry each source package's exact version.
dscs=()
for p in "${packages[@]}"; do
  dsc="$(apt-get source --print-uris -qq "$p" | grep -o "[^/' ]*\.dsc'" | tr -d "'" | tail -1)"
  [ -n "$dsc" ] || { echo "web deps: apt knows no source package $p" >&2; exit 1; }
  dscs+=("$dsc")
done
key="$( { printf '%s\n' "${dscs[@]}"; emcc --version | head -1; cat "$0"; } | sha256sum | cut -c1-16)"
prefix="$cache/web-deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web deps: building ${dscs[*]} into $prefix" >&2
mkdir -p "$cache"
work="$(mktemp -d "$cache/web-deps-build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
stage="$work/prefix"
mkdir -p "$stage"
cd "$work"
for p in "${packages[@]}"; do
  (mkdir "src-$p" && cd "src-$p" && apt-get source -qq "$p" >/dev/null 2>"../$p.log") \
    || { cat "$p.log" >&2; echo "web deps: apt-get source $p failed" >&2; exit 1; }
done
srcdir() { find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$stage"
        -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
cmake_build() {  # name source-dir cmake-options...
  local name="$1" src="$2"; shift 2
  echo "web deps: $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 \
    && cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 \
    || { tail -40 "$work/$name.log" >&2; echo "web deps: $name failed (log above)" >&2; exit 1; }
}

# zlib: Debian's tree lacks the Windows resource file its CMake wants; its own configure works.
echo "web deps: zlib" >&2
(cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$stage" && emmake make -j "$jobs" install) \
  >"$work/zlib.log" 2>&1 || { tail -40 "$work/zlib.log" >&2; echo "web deps: zlib failed" >&2; exit 1; }

cmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$stage" -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include" -DSKIP_INSTALL_EXECUTABLES=ON
# The size probes of CMake measure nonsense under emscripten; wasm32's sizes are given. Its
# install rules take a relative library folder from the build folder, so it is given whole.
cmake_build libjpeg "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE -DCMAKE_INSTALL_LIBDIR="$stage/lib"
cmake_build tinyxml2 "$(srcdir tinyxml2)" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF -DCMAKE_INSTALL_LIBDIR=lib
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include" \
  -DCMAKE_INSTALL_LIBDIR=lib
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF -DCMAKE_INSTALL_LIBDIR=lib
cmake_build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$stage/lib/cmake/SDL2" -DCMAKE_INSTALL_LIBDIR=lib
cmake_build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$stage/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$stage/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$stage/include/freetype2" -DCMAKE_INSTALL_LIBDIR=lib

printf '%s\n' "${dscs[@]}" >"$stage/versions.txt"
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "web deps: done" >&2
echo "$prefix"
