#!/usr/bin/env bash
# Splits at line ends against GNU split, in turn, on tmpfs with a warm cache:
#   parcelon split --lines-whole -s 100M  against  split -C 100M   (1 GiB of 100-byte lines)
#   parcelon split --csv --rows 1000000   against  split -l 1000000 (1 GiB of CSV whose quoted
#   fields hold line breaks; GNU split neither keeps such records whole nor repeats the header)
#
#   bench/lines.sh BUILD_DIR
#
# Environment: PARCELON_BENCH_SIZE (default 1G), PARCELON_BENCH_RUNS (default 3; the fastest counts).
# Prints the ratios, the peak memory and PASS/FAIL per bar; always exits 0.
set -u

build=$(cd "${1:-build}" && pwd) || { echo "no build folder '${1:-build}'"; exit 0; }
parcelon="$build/parcelon"
[ -x "$parcelon" ] || { echo "no $parcelon; build first"; exit 0; }
size=$(numfmt --from=iec "${PARCELON_BENCH_SIZE:-1G}") || exit 0
runs=${PARCELON_BENCH_RUNS:-3}
folder=/dev/shm/parcelon-lines-bench.$$
if [ "$(df -B1 --output=avail /dev/shm | tail -1 | tr -d ' ')" -lt $((size * 3 + 64 * 1024 * 1024)) ]; then
    echo "== lines (/dev/shm): SKIPPED, needs $(numfmt --to=iec $((size * 3))) free"
    exit 0
fi
settingsHome=$(mktemp -d)
export HOME=$settingsHome XDG_CONFIG_HOME=$settingsHome/config
trap 'rm -rf "$folder" "$settingsHome"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$folder/gnu" "$folder/ours" || exit 0

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "n/a" }'; }
verdict() { awk -v r="$1" -v bar="$2" 'BEGIN { print (r != "n/a" && r <= bar) ? "PASS" : "FAIL" }'; }
timeOnce() {
    rm -f "$folder"/gnu/* "$folder"/ours/*
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
# GNU's command and ours in turn, after one warm-up round: "GNU OURS", the fastest of each.
timePair() {
    local -n gnuRun=$1 ourRun=$2
    local gnuBest=0 ourBest=0 i g o
    for ((i = 0; i <= runs; i++)); do
        g=$(timeOnce "${gnuRun[@]}")
        o=$(timeOnce "${ourRun[@]}")
        if ((i == 1 || (i > 1 && g < gnuBest))); then gnuBest=$g; fi
        if ((i == 1 || (i > 1 && o < ourBest))); then ourBest=$o; fi
    done
    echo "$gnuBest $ourBest"
}

echo "== lines, tmpfs ($folder): $(numfmt --to=iec "$size") per file, load average $(cut -d' ' -f1 /proc/loadavg)"
python3 - "$folder/log.txt" "$folder/data.csv" "$size" <<'PY'
import sys
log, data, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
def fill(path, head, row):
    block = b"".join(row(i) for i in range(20000))
    with open(path, "wb") as f:
        f.write(head)
        written = len(head)
        while written + len(block) <= size:
            f.write(block)
            written += len(block)
        f.write(block[: block.rfind(b"\n", 0, size - written) + 1])
fill(log, b"", lambda i: b"%08d " % i + b"x" * 90 + b"\n")
fill(data, b"id,name,comment,amount\r\n",
     lambda i: b'%d,"Name %d","a comment, with ""quotes""\r\nand a second line",%d.%02d\r\n' % (i, i, i, i % 100))
PY

gnuLines=(split -C 100M -a 3 --numeric-suffixes=1 "$folder/log.txt" "$folder/gnu/log.txt.")
ourLines=("$parcelon" split "$folder/log.txt" --lines-whole -s 100M -d "$folder/ours" -y -q --no-batch --no-script
    --no-checksums)
read -r gnuMs ourMs < <(timePair gnuLines ourLines)
linesOk=PASS
cat "$folder"/ours/log.txt.[0-9]* | cmp -s - "$folder/log.txt" || linesOk=FAIL
for p in "$folder"/ours/log.txt.[0-9]*; do [ -z "$(tail -c 1 "$p")" ] || linesOk=FAIL; done
linesRatio=$(ratio "$ourMs" "$gnuMs")
printf '  --lines-whole -s 100M: parcelon %6d ms   GNU split -C %6d ms   ratio %s   parts %s\n' "$ourMs" "$gnuMs" \
    "$linesRatio" "$linesOk"

gnuCsv=(split -l 1000000 -a 3 --numeric-suffixes=1 "$folder/data.csv" "$folder/gnu/data.csv.")
ourCsv=("$parcelon" split "$folder/data.csv" --csv --rows 1000000 -d "$folder/ours" -y -q --no-batch --no-script
    --no-checksums)
read -r gnuCsvMs ourCsvMs < <(timePair gnuCsv ourCsv)
csvRatio=$(ratio "$ourCsvMs" "$gnuCsvMs")
peak=$(/usr/bin/time -f %M "${ourCsv[@]}" 2>&1 >/dev/null | tail -1)
csvOk=PASS
"$parcelon" split "$folder/data.csv" --csv --rows 1000000 -d "$folder/ours" -y -q --no-batch --checksums >/dev/null 2>&1 &&
    "$parcelon" join "$folder/ours/data-001.csv" -d "$folder/gnu" -y -q >/dev/null 2>&1 &&
    cmp -s "$folder/gnu/data.csv" "$folder/data.csv" || csvOk=FAIL
printf '  --csv --rows 1000000: parcelon %6d ms   GNU split -l %6d ms   ratio %s   peak %s KiB   join %s\n' \
    "$ourCsvMs" "$gnuCsvMs" "$csvRatio" "$peak" "$csvOk"
echo "  bar: --lines-whole <= 1.1 x GNU split -C .. $(verdict "$linesRatio" 1.1) ($linesRatio)"
echo "  bar: --csv --rows <= 1.5 x GNU split -l .. $(verdict "$csvRatio" 1.5) ($csvRatio)"
echo "  (the machine is shared: the ratios move with the other load)"
