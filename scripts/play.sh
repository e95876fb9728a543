#!/usr/bin/env bash
# Installs what is missing, builds the host and plays the scripted tour headless.
# Extra arguments go to `gunsim play` (for example --scenario FILE or --realtime).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default --target gunsim >/dev/null
# The tour is a player's first run, so it starts from an empty data folder unless one is given.
if [ -n "${GUNSIM_DATA_DIR:-}" ]; then
    data_dir="$GUNSIM_DATA_DIR"
else
    data_dir="$root/build/play-data"
    rm -rf "$data_dir"
fi
exec build/default/app/gunsim play --data-dir "$data_dir" "$@"
