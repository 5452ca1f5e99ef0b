#!/usr/bin/env bash
# Runs bench_peers once and prints, per kernel, our time over the best peer's time (below 1.0
# means ahead). Repetitions of all rows are interleaved in random order, and each row keeps its
# fastest repetition, so that load from other programs on the machine disturbs the ratios least.
#   scripts/bench-peers.sh [build-dir] [extra benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
binary="$build/bench/bench_peers"
[ -x "$binary" ] || { echo "bench-peers: $binary not built (cmake --build $build --target bench_peers)" >&2; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$binary" --benchmark_repetitions=15 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out_format=json --benchmark_out="$json" "$@" >/dev/null
python3 - "$json" <<'PY'
import json, os, sys
# CPU time by default: on a machine shared with other programs, wall time mostly measures
# the wait for a core. BENCH_CLOCK=real_time compares wall times instead.
clock = os.environ.get("BENCH_CLOCK", "cpu_time")
rows = {}
order = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    kernel, who = b["run_name"].split("/", 1)
    rows.setdefault(kernel, {})
    order[kernel] = min(order.get(kernel, 1 << 30), b.get("family_index", 0))
    t = b[clock] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
    rows[kernel][who] = min(t, rows[kernel].get(who, t))
print(f"{clock}, fastest of the repetitions")
print(f"{'kernel':<18} {'ours µs':>9} {'best peer':>16} {'peer µs':>9} {'ratio':>6}   all peers")
for kernel in sorted(order, key=order.get):
    times = rows[kernel]
    ours = times.get("ours")
    peers = {k: v for k, v in times.items() if k != "ours"}
    if ours is None or not peers:
        continue
    best = min(peers, key=peers.get)
    others = "  ".join(f"{k} {ours / v:.2f}" for k, v in sorted(peers.items()))
    print(f"{kernel:<18} {ours / 1e3:9.1f} {best:>16} {peers[best] / 1e3:9.1f} {ours / peers[best]:6.2f}   {others}")
PY
