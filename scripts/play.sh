#!/usr/bin/env bash
# Installs what is missing, builds the host and plays a scenario headless, printing what happens: the
# scripted tour unless the arguments (they go to `gunsim play`, for example --scenario FILE or
# --realtime) say otherwise. GUNSIM_DATA_DIR names the data folder. Without it and without --scenario,
# the tour plays a first launch in a folder of its own that gunsim empties first; any other run keeps
# its data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
say() { echo "play.sh: $*" >&2; }

say "installing the Debian packages that are missing (scripts/install-deps.sh)"
scripts/install-deps.sh >&2
say "configuring the default build in build/default"
cmake --preset default --log-level=WARNING >&2
say "building gunsim (a minute or two from clean, seconds after)"
cmake --build --preset default --target gunsim >&2
play=(build/default/app/gunsim play)
if [ -n "${GUNSIM_DATA_DIR:-}" ]; then
    play+=(--data-dir "$GUNSIM_DATA_DIR")
fi
play+=("$@")
say "playing: ${play[*]}"
exec "${play[@]}"
