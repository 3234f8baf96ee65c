#!/usr/bin/env bash
# Builds bench_documents and saves three 100 MB plain documents, each save a process of its own: a
# Windows-1252 file with CR LF (as from a Danish Windows desktop), the same text in UTF-8, and the
# Windows-1252 file with every seventh line ending in LF alone (mixed line breaks). For each: how
# long until the file is saved, the longest the window is held up meanwhile, the processor time and
# the memory peak (see `bench_documents save`). Writes the RESULT lines to bench/out/save.txt. It
# measures; it never fails on a figure. The documents are made in a temporary folder and removed
# afterwards.
#
#   bench/run_save.sh     offscreen; BUILD_DIR (default build/) and RUNS (default 3) may be set;
#                         BEFORE=<another bench_documents> runs it in turn with this one, on the
#                         same documents in the same minutes, for a fair comparison
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-$root/build}"
runs="${RUNS:-3}"
outdir="$here/out"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build"
fi
cmake --build "$build" --target bench_documents -j2

mkdir -p "$outdir"
log="$outdir/save-log.txt"
: >"$log"
docs="$(mktemp -d "${TMPDIR:-/tmp}/kyxtavlo-save.XXXXXX")"
trap 'rm -rf "$docs"' EXIT
# Copies run, so that a build started meanwhile cannot relink a program under the run.
cp "$build/bench/bench_documents" "$docs/after"
programs=(after)
if [[ -n "${BEFORE:-}" ]]; then
  cp "$BEFORE" "$docs/before"
  programs=(before after)
fi

"$docs/after" generate "$docs/made" >>"$log" 2>&1
cp "$docs/made/doc_100MB.txt" "$docs/utf8_crlf.txt"
iconv -f UTF-8 -t WINDOWS-1252 "$docs/utf8_crlf.txt" >"$docs/w1252_crlf.txt"
sed '7~7s/\r$//' "$docs/w1252_crlf.txt" >"$docs/w1252_mixed.txt"
rm -rf "$docs/made"

{
  echo "kyxTavlo save benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?') (working tree may differ);" \
    "platform $QT_QPA_PLATFORM; $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  for doc in w1252_crlf utf8_crlf w1252_mixed; do
    for ((run = 1; run <= runs; run++)); do
      for program in "${programs[@]}"; do
        # Saving replaces the file, so a copy is saved.
        cp "$docs/$doc.txt" "$docs/save_$doc.txt"
        printf '%s\t' "$program"
        "$docs/$program" save "$docs/save_$doc.txt" 2>>"$log" | grep '^RESULT' || echo "failed (see $log)"
      done
    done
  done
  echo "load average afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$outdir/save.txt"
