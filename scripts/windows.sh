#!/usr/bin/env bash
# Builds the program for 64-bit Windows here and packs build-windows/stickora-<version>-windows-x64.zip, a
# folder that runs as it is once unpacked. The Qt for Windows is built from Debian's own source once and kept
# in a cache folder (scripts/windows-qt.sh). With --test it also runs the Windows tests under wine, in a wine
# prefix of the build's own, on an X server of their own.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
    # the cross compiler and the native Qt whose tools (moc, rcc) the cross build runs
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix cmake ninja-build ccache pkg-config qt6-base-dev
    qt6-base-dev-tools qt6-translations-l10n libxcb1-dev libgl-dev
    # Debian's Qt source package: fetched and unpacked by apt's own tools
    dpkg-dev xz-utils
    # the tests under wine
    wine wine64 fonts-wine xvfb xauth python3
)
# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh
install_missing "${packages[@]}"

# shellcheck source=scripts/compiler-cache.sh
source scripts/compiler-cache.sh

# The pictures and the alert sound are made at build time by tools of a native build of the same source.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target stickora_painter stickora_chime

qt=$(bash scripts/windows-qt.sh | tail -n 1)
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release "${compiler_cache[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DSTICKORA_HOST_BUILD="$PWD/build" -DSTICKORA_QT_TRANSLATIONS_DIR=/usr/share/qt6/translations >/dev/null
cmake --build build-windows -j"$(nproc)"

version=$(sed -n 's/^project(Stickora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=build-windows/stage
rm -rf "$stage"
cmake --install build-windows --prefix "$stage/Stickora-$version" >/dev/null
zip=build-windows/stickora-$version-windows-x64.zip
rm -f "$zip"
(cd "$stage" && python3 -m zipfile -c "../stickora-$version-windows-x64.zip" "Stickora-$version")
echo "Packed $zip"

if [ "${1:-}" = "--test" ]; then
    export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all
    # Wine draws its windows on an X server; the tests' own are on Qt's offscreen platform.
    # shellcheck disable=SC2016 # expanded by the inner shell
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        wineboot --init >/dev/null 2>&1
        status=0
        ctest --test-dir build-windows --output-on-failure -j"$(nproc)" || status=$?
        wineserver -w
        exit $status'
fi
