#!/usr/bin/env bash
# Builds the release preset and measures every hot path beside its bare baseline in the same binary.
# Prints one line per row: the project's figure, the baseline's, their ratio and the goal, each as the
# median (and the min) of the runs; then the memory each holds. Timings on a shared machine are noisy:
# run it on a quiet one. GUNSIM_BENCH_RUNS sets how many interleaved runs are made (3 by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
say() { echo "bench.sh: $*" >&2; }

say "configuring the release build in build/release"
cmake --preset release --log-level=WARNING >&2
say "building the benchmarks (a few minutes from clean)"
cmake --build --preset release --target engine_bench tween_bench simulator_bench paint_bench tour_bench \
  screen_bench >&2
say "measuring: ${GUNSIM_BENCH_RUNS:-3} interleaved runs through every benchmark binary"
exec python3 - "$root/build/release/bench" "${GUNSIM_BENCH_RUNS:-3}" <<'EOF'
import json, statistics, subprocess, sys, tempfile

bench, runs = sys.argv[1], int(sys.argv[2])

# name, binary, benchmark, unit, goal (a test of the figures, and how it reads)
ROWS = [
    ("per-frame dispatch, 10k components", "engine/engine_bench", "BM_Dispatch", "ns",
     lambda f: f["ratio"] <= 1.3, "ratio <= 1.3"),
    ("routine waiting one frame, 10k routines", "engine/engine_bench", "BM_RoutineWaitFrame", "ns",
     lambda f: f["ratio"] <= 3, "ratio <= 3"),
    ("float tween step, 10k tweens", "tween/tween_bench", "BM_FloatTweens", "ns",
     lambda f: f["ratio"] <= 3, "ratio <= 3"),
    ("five-part 1024^2 skin save (vs libpng)", "simulator/simulator_bench", "BM_SkinSave", "ms",
     lambda f: f["ratio"] <= 1 / 8 and f["vs_libpng"] <= 1.0, "ratio <= 0.125 (8x faster), size <= 1.0"),
    ("authored skin textures, stored size", "simulator/simulator_bench", "BM_SkinSizeAuthored", "",
     lambda f: f["vs_libpng"] <= 1.0, "size <= 1.0 of libpng's"),
    ("sphere stroke step, 5% brush on 1024^2", "paint/paint_bench", "BM_SphereStrokeStep", "us",
     lambda f: f["project"] <= 1000 and f["ratio"] <= 2, "<= 1000 us and ratio <= 2"),
    ("simulator UI drawn at 1080 x 1920 (vs blend)", "screen/screen_bench", "BM_DrawSimulatorUi", "ms",
     lambda f: f["ratio"] <= 3, "ratio <= 3"),
    ("whole tour (baseline: game time)", "tour/tour_bench", "BM_Tour", "ms",
     lambda f: f["ratio"] <= 1 / 1000, "ratio <= 0.001 (1000x real time)"),
]
FIGURES = ("project", "baseline", "ratio", "vs_libpng", "bytes", "project_bytes", "baseline_bytes")

binaries = {}
for row in ROWS:
    binaries.setdefault(row[1], []).append(row[2])

# Interleaved: each run goes through every binary once, and each binary shuffles its rows.
samples = {row[2]: [] for row in ROWS}
for run in range(runs):
    for binary, names in binaries.items():
        print(f"bench.sh: run {run + 1} of {runs}: {binary}", file=sys.stderr, flush=True)
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            ran = subprocess.run(
                [f"{bench}/{binary}", "--benchmark_filter=^(" + "|".join(names) + ")(/|$)",
                 "--benchmark_enable_random_interleaving=true", f"--benchmark_out={out.name}",
                 "--benchmark_out_format=json"],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if ran.returncode != 0:
                sys.exit(f"{binary} failed:\n{ran.stderr}")
            results = json.load(out)["benchmarks"]
        for result in results:
            name = result["name"].split("/")[0]
            if name in samples:
                samples[name].append({k: result[k] for k in FIGURES if k in result})

def figure(values, key, unit=""):
    numbers = [v[key] for v in values if key in v]
    if not numbers:
        return "-"
    return f"{statistics.median(numbers):.4g} (min {min(numbers):.4g}){unit}"

print(f"{runs} interleaved runs; figures are median (min)")
print(f"{'row':42} {'project':24} {'baseline':24} {'ratio':38} goal")
met = True
for label, _, name, unit, goal, says in ROWS:
    values = samples[name]
    medians = {k: statistics.median([v[k] for v in values if k in v])
               for k in FIGURES if any(k in v for v in values)}
    ok = goal(medians)
    met &= ok
    ratio = figure(values, "ratio") if "ratio" in medians else figure(values, "vs_libpng")
    size = f", size {figure(values, 'vs_libpng')}" if "ratio" in medians and "vs_libpng" in medians else ""
    print(f"{label:42} {figure(values, 'project', ' ' + unit) if 'project' in medians else '-':24} "
          f"{figure(values, 'baseline', ' ' + unit) if 'baseline' in medians else '-':24} {ratio + size:38} "
          f"{says}: {'met' if ok else 'NOT MET'}")
print()
print("peak memory (bytes)")
for label, _, name, *_ in ROWS:
    values = samples[name]
    if any("project_bytes" in v for v in values):
        print(f"{label:42} project {statistics.median(v['project_bytes'] for v in values):,.0f}, "
              f"baseline {statistics.median(v['baseline_bytes'] for v in values):,.0f}")
sys.exit(0 if met else 1)
EOF
