#!/usr/bin/env bash
# The whole process of `beam-headings --list` for all 787 rows, beside what a user would
# run instead over the same 787 home-to-place pairs: GeographicLib's `GeodSolve -i` and
# PROJ's `geod -I` (Debian's geographiclib-tools and proj-bin; `tools/setup.sh --bench`
# installs them and hyperfine, which times each command as a whole process).
#
#   bench/peers.sh [BINARY]        default build/beam-headings
#   RUNS=200 bench/peers.sh        more runs for each command (default 100)
set -euo pipefail

binary=${1:-build/beam-headings}
runs=${RUNS:-100}
for tool in "$binary" GeodSolve geod hyperfine; do
  command -v "$tool" >/dev/null || { echo "peers.sh: $tool not found (tools/setup.sh --bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pairs: the built-in home, 24 38 N 46 43 E, and each listed place in decimal degrees
# as the CSV listing gives it. Latitude and longitude are the 8th and 7th fields from the
# right: a prefix may hold quoted commas, the other texts hold none.
home="24.63333333 46.71666667"
"$binary" --list --format=csv >"$work/listing.csv"
tail -n +2 "$work/listing.csv" | tr -d '\r' |
  awk -F, -v home="$home" '{ print home, $(NF-7), $(NF-6) }' >"$work/pairs.txt"
pairs=$(wc -l <"$work/pairs.txt")
[ "$pairs" -eq 787 ] || { echo "peers.sh: $pairs pairs, not 787" >&2; exit 1; }

# The same questions answered: each peer gives one line per pair, and its headings and
# distances lie close to ours (theirs are on the ellipsoid, ours on the sphere).
GeodSolve -i --input-file "$work/pairs.txt" >"$work/geodsolve.txt"
geod -I +ellps=WGS84 +units=mi -f %.4f "$work/pairs.txt" >"$work/geod.txt"
tail -n +2 "$work/listing.csv" | tr -d '\r' | awk -F, '{ print $(NF-5), $(NF-3) }' >"$work/ours.txt"
paste -d' ' "$work/ours.txt" "$work/geodsolve.txt" "$work/geod.txt" | awk '
  function wrap(d) { d = d % 360; if (d < 0) d += 360; if (d > 180) d = 360 - d; return d }
  function worse(v, m) { if (v < 0) v = -v; return v > m ? v : m }
  # ours: heading miles; GeodSolve: azi1 azi2 metres; geod: azi1 azi2 miles
  { gs = worse(wrap($1 - $3), gs); gm = worse(($5 / 1609.344 - $2) / $2, gm)
    ps = worse(wrap($1 - $6), ps); pm = worse(($8 - $2) / $2, pm); n++ }
  END { printf "%d pairs. Largest difference from beam-headings: GeodSolve %.2f degrees, %.2f%% of the distance; geod %.2f degrees, %.2f%%\n",
        n, gs, 100 * gm, ps, 100 * pm }'
for file in geodsolve geod; do
  [ "$(wc -l <"$work/$file.txt")" -eq 787 ] || { echo "peers.sh: $file gave no line for each pair" >&2; exit 1; }
done

echo
echo "Whole process for the 787 rows, $runs runs each after a warm-up (hyperfine):"
hyperfine --shell=none --warmup 10 --runs "$runs" --export-markdown "$work/times.md" \
  --command-name "beam-headings --list" "$binary --list" \
  --command-name "beam-headings --list --format=csv" "$binary --list --format=csv" \
  --command-name "beam-headings --list --format=json" "$binary --list --format=json" \
  --command-name "GeodSolve -i" "GeodSolve -i --input-file $work/pairs.txt" \
  --command-name "geod -I" "geod -I +ellps=WGS84 +units=mi -f %.4f $work/pairs.txt" \
  >"$work/hyperfine.log" 2>&1
cat "$work/times.md"
