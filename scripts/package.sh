#!/usr/bin/env bash
# Installs what is missing, builds, and packs the Debian package build/stickora_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --build build --target deb
