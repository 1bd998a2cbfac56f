#!/usr/bin/env bash
# Builds the Qt for 64-bit Windows that the cross build links, from Debian's own qt6-base source (the same
# version as the host Qt, whose tools the cross build runs), once: into a cache folder outside the checkout,
# reused while its version and its configuration are the same. Prints the Qt prefix as its last line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
project=$PWD

cache=${STICKORA_WINQT_CACHE:-/var/cache/stickora-winqt}
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
options=(
    -xplatform win32-g++ -qt-host-path /usr -release -shared -opensource -confirm-license
    -nomake examples -nomake tests
    # What the program does not use.
    -no-opengl -no-feature-vulkan -no-dbus -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-icu -no-zstd -no-feature-jpeg -no-feature-gif
    # Debian's source leaves out the tablet library; Direct2D is not needed beside the raster paint engine,
    # and the DirectWrite 3 font database is built only with it (the GDI one serves).
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
    # TLS from the system (the update check's helper).
    -schannel -no-openssl
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion
)
stamp_text="$version ${options[*]} $(sha256sum cmake/mingw-w64.cmake | cut -c1-16)"
key=$(printf '%s' "$stamp_text" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-mingw-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache/apt/lists/partial"
cd "$cache"
# Debian's source package of the host Qt's exact version, through apt's signed source indexes, without
# touching the machine's own apt configuration.
cat > apt/sources.list <<SOURCES
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
SOURCES
apt_private=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt")
source_dir=$cache/src-$version
if [ ! -f "$source_dir/.extracted" ]; then
    apt-get "${apt_private[@]}" update -q
    apt-get "${apt_private[@]}" source --download-only "qt6-base=$version"
    rm -rf "$source_dir"
    dpkg-source -x "qt6-base_${version#*:}.dsc" "$source_dir"
    touch "$source_dir/.extracted"
fi

build_dir=$cache/build-$key
mkdir -p "$build_dir"
cd "$build_dir"
# shellcheck source=scripts/compiler-cache.sh
source "$project/scripts/compiler-cache.sh"
"$source_dir/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${compiler_cache[@]}" >configure.log
cmake --build . -j"$(nproc)"
cmake --install . >/dev/null
printf '%s\n' "$stamp_text" > "$prefix/.complete"
rm -rf "$build_dir"
echo "$prefix"
