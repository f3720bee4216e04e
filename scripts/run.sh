#!/usr/bin/env bash
# The run command: installs what is missing, builds the Linux strip and starts it on
# the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux
cmake --build --preset linux -j "$(nproc)" --target yingxing
exec build/linux/src/linux/yingxing "$@"
