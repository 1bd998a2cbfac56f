#!/usr/bin/env bash
# Installs the Debian packages that are missing (as root), then configures and builds into build/; any
# arguments go to the configuring cmake. Quick when everything is already there: apt is not asked at all then.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
    # build
    g++ cmake make ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev libxcb1-dev libical-dev
    # the benchmarks: the window watcher of bench/alert_latency.py
    libx11-dev libxdamage-dev
    # run
    qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 xdg-utils
    # tests: headless X server, window manager, tray host, driving and inspecting windows
    xvfb xauth openbox trayer xdotool x11-utils imagemagick desktop-file-utils dbus python3
    # tests: a sound server of their own to hear the alert, and the program at a chosen time
    pulseaudio pulseaudio-utils faketime
    # tests: a second reader of the exported calendar files
    python3-icalendar
    # tests: the accessibility bus and a reader of its tree, as a screen reader sees the windows
    at-spi2-core python3-pyatspi
    # tests: a real Wayland session (KWin, headless, with Xwayland) with Qt's Wayland back end installed, as
    # the package recommends it
    kwin-wayland xwayland qt6-wayland
    # packing and checking the Debian package
    dpkg-dev lintian appstream man-db
)
# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh
install_missing "${packages[@]}"

# shellcheck source=scripts/compiler-cache.sh
source scripts/compiler-cache.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
