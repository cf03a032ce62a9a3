# The start every bench/<name>/run that drives the interface shares. Sourced, it stops at the first failure, moves
# to the repository's root, builds the interface when there is none and brings the desktop program (it carries the
# interface it was built with) and the benchmarks' own programs up to date. `on_display COMMAND...` then runs
# COMMAND on a private display and keeps off standard error what that display's desktop services say about what
# Xvfb lacks.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[[ -f build/ui/index.html ]] || npm run build >/dev/null
if [[ -f build/host/CMakeCache.txt ]]; then
  cmake --build build/host --target lumora-writer benches -j"$(nproc)" >/dev/null
fi

on_display() {
  scripts/with-display "$@" \
    2> >(grep --line-buffered -v -E 'dbus-daemon|xdg-desktop-portal|pw\.conf|PipeWire|SpiRegistry|max threads|^$' >&2)
}
