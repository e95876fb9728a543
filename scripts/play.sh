#!/usr/bin/env bash
# Installs what is missing, builds the host and plays a scenario headless, printing what happens and
# keeping a picture of every screen it passes: the scripted tour unless the arguments (they go to
# `gunsim play`, for example --scenario FILE or --realtime) say otherwise. GUNSIM_DATA_DIR names the data
# folder. Without it and without --scenario, the tour plays a first launch in a folder of its own that
# gunsim empties first; any other run keeps its data folder. The pictures go to build/play-screens
# (emptied first), or to the folder GUNSIM_SCREENS_DIR names.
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
# A picture of each screen the run passes.
if [ -n "${GUNSIM_SCREENS_DIR:-}" ]; then
    screens_dir="$GUNSIM_SCREENS_DIR"
else
    screens_dir="$root/build/play-screens"
    rm -rf "$screens_dir"
fi
mkdir -p "$screens_dir"
say "pictures of the screens go to $screens_dir"
play+=(--screens "$screens_dir" "$@")
say "playing: ${play[*]}"
exec "${play[@]}"
