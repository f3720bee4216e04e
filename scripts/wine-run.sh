#!/usr/bin/env bash
# Runs a Windows executable under Wine with the project's prefix and quiet logging.
# Used as CMake's cross-compiling emulator, so CTest runs the Windows tests through it.
# A bare CI shell may come without HOME; Wine needs one for its prefix.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-yingxing}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# A Chinese Windows: ANSI code page 936 and a Chinese UI font, as most of the strip's
# readers have. Wine takes its locale from these variables.
unset LC_ALL
export LANG="${YX_WINE_LANG:-zh_CN.UTF-8}"
exec wine "$@"
