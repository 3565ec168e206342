# Sourced by run.sh. Pipes on tmpfs: `cat FILE | parcelon split -` against `cat FILE | split -b`,
# and `parcelon join ... -o - | cat` against `cat parts | cat`, in turn, without checksums (the
# bars) and with them (figures for reading, against the same GNU commands).
#   PARCELON_BENCH_PIPE_SIZE   size of the file (default: PARCELON_BENCH_SIZE)
benchPipes() {
    local psize folder=/dev/shm/parcelon-pipe-bench.$$
    psize=$(numfmt --from=iec "${PARCELON_BENCH_PIPE_SIZE:-$size}") || return
    if [ "$(freeBytes /dev/shm)" -lt $((psize * 3 + 64 * 1024 * 1024)) ]; then
        echo "== pipes (/dev/shm): SKIPPED, needs $(numfmt --to=iec $((psize * 3))) free"
        return
    fi
    mkdir -p "$folder/gnu" "$folder/parcelon" || return
    workFolders+=("$folder")
    echo "== pipes, tmpfs ($folder): $(numfmt --to=iec "$psize") file, parts of $part," \
        "load average $(cut -d' ' -f1 /proc/loadavg)"
    local source="$folder/data.bin"
    head -c "$psize" /dev/urandom >"$source"
    emptyPipeGnu() { rm -f "$folder"/gnu/*; }
    emptyPipeParcelon() { rm -f "$folder"/parcelon/*; }
    nothing() { :; }

    local gnuRun=(emptyPipeGnu sh -c 'cat "$1" | split -b "$2" -a 3 --numeric-suffixes=1 - "$3"' sh "$source" $part
        "$folder/gnu/data.bin.")
    local ourRun=(emptyPipeParcelon sh -c 'cat "$1" | "$2" split - --name data.bin -s "$3" -d "$4" -y -q --no-batch \
        --no-script --no-checksums' sh "$source" "$parcelon" $part "$folder/parcelon")
    local gnuMs ourMs
    read -r gnuMs ourMs < <(timePair gnuRun ourRun)
    local partsOk=PASS
    local parts=("$folder"/parcelon/data.bin.[0-9]*)
    cat "${parts[@]}" | cmp -s - "$source" || partsOk=FAIL

    local catRun=(nothing sh -c 'shift; cat "$@" | cat >/dev/null' sh x "${parts[@]}")
    local joinRun=(nothing sh -c '"$1" join "$2" -o - -q | cat >/dev/null' sh "$parcelon" "${parts[0]}")
    local catMs joinMs
    read -r catMs joinMs < <(timePair catRun joinRun)
    "$parcelon" join "${parts[0]}" -o - -q | cmp -s - "$source" || partsOk=FAIL

    local sumRun=(emptyPipeParcelon sh -c 'cat "$1" | "$2" split - --name data.bin -s "$3" -d "$4" -y -q --no-batch \
        --no-script --checksums' sh "$source" "$parcelon" $part "$folder/parcelon")
    local gnuSumMs sumMs
    read -r gnuSumMs sumMs < <(timePair gnuRun sumRun)
    emptyPipeGnu
    local catSumMs joinSumMs
    read -r catSumMs joinSumMs < <(timePair catRun joinRun)
    local sumsOk=PASS
    (cd "$folder/parcelon" && cp "$source" data.bin && sha256sum --quiet --strict -c data.bin.sha256 >/dev/null 2>&1 &&
        rm data.bin) || sumsOk=FAIL
    "$parcelon" join "${parts[0]}" -o - -q 2>/dev/null | cmp -s - "$source" || sumsOk=FAIL
    rm -rf "$folder"

    local splitRatio joinRatio
    splitRatio=$(ratio "$ourMs" "$gnuMs")
    joinRatio=$(ratio "$joinMs" "$catMs")
    printf '  split from a pipe: parcelon %6d ms   GNU split %6d ms   ratio %s\n' "$ourMs" "$gnuMs" "$splitRatio"
    printf '  join into a pipe:  parcelon %6d ms   cat       %6d ms   ratio %s\n' "$joinMs" "$catMs" "$joinRatio"
    printf '  split from a pipe with checksums: parcelon %6d ms   GNU split %6d ms   ratio %s\n' "$sumMs" \
        "$gnuSumMs" "$(ratio "$sumMs" "$gnuSumMs")"
    printf '  join into a pipe, data.bin.sha256 beside the parts: parcelon %6d ms   cat %6d ms   ratio %s\n' \
        "$joinSumMs" "$catSumMs" "$(ratio "$joinSumMs" "$catSumMs")"
    echo "  bar: split from a pipe <= 1.05 x GNU split .. $(verdict "$splitRatio" 1.05) ($splitRatio)"
    echo "  bar: join into a pipe <= 1.05 x cat ......... $(verdict "$joinRatio" 1.05) ($joinRatio)"
    echo "  bar: parts and joined bytes identical ....... $partsOk"
    echo "  bar: checksums right, verified join identical $sumsOk"
}
