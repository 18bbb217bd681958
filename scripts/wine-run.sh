#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian: wine64), in a Wine prefix of its own so
# that the user's ~/.wine is neither made nor touched. The Windows build uses it as its
# cross-compiling emulator, for the build's own tools and for the tests.
# Usage: scripts/wine-run.sh --prefix=DIR PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

prefix=
if [[ ${1:-} == --prefix=* ]]; then
  prefix=${1#--prefix=}
  shift
fi
[[ -n $prefix ]] || { echo "usage: $0 --prefix=DIR PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }

wine=$(command -v wine64 || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
[[ -x $wine ]] || { echo "$0: wine64 is not installed (Debian: wine64 wine)" >&2; exit 2; }

export WINEPREFIX=$prefix
export WINEARCH=win64
# No Mono or Gecko: the programs are native and a missing add-on would only ask for a
# download; no debug channels either, so that a program's own output stands alone.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEDEBUG=${WINEDEBUG:--all}

# The first program makes the prefix; others wait for it instead of racing it.
mkdir -p "$(dirname "$prefix")"
if [[ ! -f $prefix/system.reg ]]; then
  exec 9> "$prefix.lock"
  flock 9
  if [[ ! -f $prefix/system.reg ]]; then
    "$wine" wineboot -i > /dev/null 2>&1 || true
    "$(dirname "$wine")/wineserver" -w 2> /dev/null || wineserver -w || true
  fi
  exec 9>&-
fi
# Each start of Wine without a running server costs seconds (the server and Wine's own
# services come up anew); a server that outlives its last program by a minute lets a
# run of many tests start each in a fraction of a second, and still goes by itself.
# The server and the services are started here with none of the caller's files open:
# whoever reads the program's output (CTest) must not wait for them to go.
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=wineserver
"$wineserver" -p60 < /dev/null > /dev/null 2>&1 || true
"$wine" wineboot < /dev/null > /dev/null 2>&1 || true
exec "$wine" "$@"
