#!/usr/bin/env bash
# Cross-builds the Windows x64 Corvalen.vst3 (and the Windows test programs)
# with Debian's mingw-w64 against Debian's JUCE, in Release, in build-windows/.
# Installs what it needs first; safe to run again.
#
# Debian's JUCE leaves zlib, libpng and libjpeg to the system, and Debian has
# no MinGW libpng or libjpeg: they are built statically here from Debian's own
# source packages, downloaded through a private apt sources list and state
# under build-windows/deps/apt (the machine's apt configuration is not touched).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${CORVALEN_JOBS:-$(nproc)}
out=$root/build-windows
deps=$out/deps
prefix=$deps/prefix
triple=x86_64-w64-mingw32
toolchain=$root/cmake/$triple-posix.cmake
juce_dir=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev dpkg-dev googletest cmake ninja-build ccache
    juce-modules-source juce-tools wine64 xvfb xauth imagemagick
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"

# zlib: Debian's MinGW package, the static archive only.
zlib_args=(-DZLIB_INCLUDE_DIR=/usr/$triple/include -DZLIB_LIBRARY=/usr/$triple/lib/libz.a)

fetch_source() # package: unpacks Debian's source package into deps/src/
{
    local apt=$deps/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/etc"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        > "$apt/etc/sources.list"
    local opts=(-o Dir::Etc::SourceList="$apt/etc/sources.list" -o Dir::Etc::SourceParts=/nonexistent
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
                -o APT::Sandbox::User=root -qq)
    [ -f "$apt/lists/updated" ] || { apt-get "${opts[@]}" update && touch "$apt/lists/updated"; }
    (cd "$deps/src" && apt-get "${opts[@]}" source "$1" > /dev/null)
}

source_dir() # package upstream-prefix: the unpacked source folder, fetched when missing
{
    local dir
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" | sort | tail -n 1)
    if [ -z "$dir" ]; then
        fetch_source "$1"
        dir=$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" | sort | tail -n 1)
    fi
    echo "$dir"
}

build_dep() # name source-dir cmake-args...: a static MinGW build installed into the prefix
{
    local name=$1 src=$2
    shift 2
    [ -f "$prefix/.$name-$(basename "$src")" ] && return
    echo "== Building $(basename "$src") for Windows"
    rm -rf "$deps/build/$name"
    cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$deps/build-$name.log"
    cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build-$name.log"
    cmake --install "$deps/build/$name" >> "$deps/build-$name.log"
    touch "$prefix/.$name-$(basename "$src")"
}

png_src=$(source_dir libpng1.6 libpng1.6)
build_dep libpng "$png_src" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

jpeg_src=$(source_dir libjpeg-turbo libjpeg-turbo)
if [ ! -f "$prefix/.libjpeg-$(basename "$jpeg_src")" ]; then
    build_dep libjpeg-build "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # JUCE's loader defines JPEG_INTERNALS and so includes jpegint.h, which is
    # not installed; and it includes jpeglib.h inside a namespace after the
    # Windows headers, where the stock jconfig.h would skip its boolean typedef
    # (rpcndr.h has a global one of the same type, so always defining it is safe).
    cp "$jpeg_src/jpegint.h" "$prefix/include/"
    sed -i -e 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* boolean inside any enclosing namespace too */|' \
        "$prefix/include/jconfig.h"
    touch "$prefix/.libjpeg-$(basename "$jpeg_src")"
fi

build_dep googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

echo "== Windows Release build"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DJUCE_DIR="$juce_dir" \
    -DCORVALEN_WINDOWS_DEPS="$prefix" "${zlib_args[@]}" > "$out/configure.log" \
    || { cat "$out/configure.log"; exit 1; }
cmake --build "$out" -j "$jobs" ${CORVALEN_WINDOWS_TARGETS:-}

bundle=$out/plugin/Corvalen_artefacts/Release/VST3/Corvalen.vst3
[ -f "$bundle/Contents/x86_64-win/Corvalen.vst3" ] || { echo "no bundle at $bundle"; exit 1; }
echo "Windows bundle: $bundle"
