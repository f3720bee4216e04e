#!/usr/bin/env bash
# Runs a Windows executable under Wine with the project's prefix and quiet logging.
# Used as CMake's cross-compiling emulator, so CTest runs the Windows tests through it.
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-yingxing}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
