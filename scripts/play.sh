#!/usr/bin/env bash
# Installs what is missing, builds the host and plays the scripted tour headless.
# Extra arguments go to `gunsim play` (for example --scenario FILE or --realtime).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default --target gunsim >/dev/null
data_dir="${GUNSIM_DATA_DIR:-$root/build/play-data}"
exec build/default/app/gunsim play --data-dir "$data_dir" "$@"
