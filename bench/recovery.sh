# Recovery files (sourced by run.sh): a split that writes one recovery part in its pass against
# GNU split alone and against GNU split followed by par2 create in its fastest layout (one block
# per part, one recovery block); a join that rebuilds one deleted part against cat of whole parts
# and against par2 repair followed by cat. On tmpfs, `size` bytes in parts of `part`.
#   PARCELON_BENCH_RECOVERY  0 skips it
# The user and system time of one run of "$@" in milliseconds, after `prepare`.
cpuMsOnce() {
    local prepare=$1
    shift
    $prepare
    /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%d", ($1 + $2) * 1000 }'
}

benchRecovery() {
    if [ "${PARCELON_BENCH_RECOVERY:-1}" = 0 ]; then
        echo "== recovery files: SKIPPED (PARCELON_BENCH_RECOVERY=0)"
        return
    fi
    if ! command -v par2 >/dev/null; then
        echo "== recovery files: SKIPPED, par2 is not installed"
        return
    fi
    local folder=/dev/shm/parcelon-recovery.$$
    if [ "$(freeBytes /dev/shm)" -lt $((size * 4 + 256 * 1024 * 1024)) ]; then
        echo "== recovery files (/dev/shm): SKIPPED, not enough room"
        return
    fi
    mkdir -p "$folder/gnu" "$folder/parcelon" "$folder/joined" || return
    workFolders+=("$folder")
    echo "== recovery files, tmpfs ($folder), load average $(cut -d' ' -f1 /proc/loadavg)"
    local source="$folder/data.bin"
    head -c "$size" /dev/urandom >"$source"
    emptyRecGnu() { rm -f "$folder"/gnu/*; }
    emptyRecParcelon() { rm -f "$folder"/parcelon/*; }
    emptyRecJoined() { rm -f "$folder"/joined/*; }

    local gnuSplitRun=(emptyRecGnu split -b $part -a 3 --numeric-suffixes=1 "$source" "$folder/gnu/data.bin.")
    local ourSplitRun=(emptyRecParcelon "$parcelon" split "$source" -s $part -d "$folder/parcelon" -y -q --no-batch
        --checksums --recovery 1)
    local gnuMs ourMs
    read -r gnuMs ourMs < <(timePair gnuSplitRun ourSplitRun)
    # The set's MD5 of the whole file runs on one core whatever the rest does: the floor.
    local md5Run=(: md5sum "$source") md5Ms md5OurMs
    read -r md5Ms md5OurMs < <(timePair md5Run ourSplitRun)
    # Two cores shared with other work make wall times jump; the processor time of one run does not.
    local gnuCpu ourCpu
    gnuCpu=$(cpuSeconds "${gnuSplitRun[@]}")
    ourCpu=$(cpuSeconds "${ourSplitRun[@]}")
    # par2 takes many times longer: one run each.
    local par2Run=(emptyRecGnu sh -c 'split -b "$1" -a 3 --numeric-suffixes=1 "$2" "$3/data.bin." &&
        cd "$3" && par2 create -q -q -s"$4" -c1 data.bin.par2 data.bin.0*' sh $part "$source" "$folder/gnu"
        "$partBytes")
    local par2Ms
    par2Ms=$(timeOnce "${par2Run[@]}")
    local setOk=PASS
    (cd "$folder/parcelon" && par2 verify -q -q data.bin.par2 >/dev/null 2>&1) || setOk=FAIL
    local ourRss
    ourRss=$(peakKiB "$parcelon" split "$source" -s $part -d "$folder/parcelon" -y -q --no-batch --checksums \
        --recovery 1)

    # The join rebuilds data.bin.003, deleted before each run; cat joins the whole parts.
    local ourParts=("$folder"/parcelon/data.bin.[0-9]*)
    cp "$folder/parcelon/data.bin.003" "$folder/kept.003"
    dropOurPart() { emptyRecJoined && rm -f "$folder"/parcelon/data.bin.003*; }
    dropGnuPart() { emptyRecJoined && rm -f "$folder"/gnu/data.bin.003*; }
    local catRun=(emptyRecJoined sh -c 'out=$1; shift; cat "$@" >"$out"' sh "$folder/joined/cat.bin" "${ourParts[@]}")
    local ourJoinRun=(dropOurPart "$parcelon" join "${ourParts[@]}" -d "$folder/joined" -o data.bin -y -q)
    local catMs joinMs
    cp "$folder/kept.003" "$folder/parcelon/data.bin.003"
    read -r catMs joinMs < <(timePair catRun ourJoinRun)
    # On a shared machine the wall times follow the other load; the processor time less so.
    local catCpuMs joinCpuMs
    catCpuMs=$(cpuMsOnce "${catRun[@]}")
    joinCpuMs=$(cpuMsOnce "${ourJoinRun[@]}")
    local joinOk=PASS
    cmp -s "$source" "$folder/joined/data.bin" || joinOk=FAIL
    cmp -s "$folder/kept.003" "$folder/parcelon/data.bin.003" || joinOk=FAIL
    local par2RepairRun=(dropGnuPart sh -c 'cd "$1" && par2 repair -q -q data.bin.par2 && cat data.bin.0* >"$2"' sh
        "$folder/gnu" "$folder/joined/cat.bin")
    local par2RepairMs
    par2RepairMs=$(timeOnce "${par2RepairRun[@]}")
    cmp -s "$source" "$folder/joined/cat.bin" || joinOk=FAIL
    rm -rf "$folder"

    local splitRatio splitPar2Ratio joinRatio joinPar2Ratio
    splitRatio=$(ratio "$ourMs" "$gnuMs")
    local md5Ratio
    md5Ratio=$(ratio "$md5OurMs" "$md5Ms")
    splitPar2Ratio=$(ratio "$ourMs" "$par2Ms")
    joinRatio=$(ratio "$joinMs" "$catMs")
    joinPar2Ratio=$(ratio "$joinMs" "$par2RepairMs")
    printf '  split --recovery 1: parcelon %6d ms   GNU split %6d ms   ratio %s\n' "$ourMs" "$gnuMs" "$splitRatio"
    printf '  split --recovery 1 --checksums: parcelon %6d ms   md5sum of the file %6d ms   ratio %s\n' "$md5OurMs" \
        "$md5Ms" "$md5Ratio"
    printf '  split --recovery 1: parcelon %6d ms   GNU split + par2 create -s%s -c1 %6d ms   ratio %s\n' \
        "$ourMs" "$partBytes" "$par2Ms" "$splitPar2Ratio"
    printf '  join rebuilding a deleted part: parcelon %6d ms   cat %6d ms   ratio %s\n' "$joinMs" "$catMs" "$joinRatio"
    printf '  join rebuilding a deleted part: parcelon %6d ms   par2 repair + cat %6d ms   ratio %s\n' "$joinMs" \
        "$par2RepairMs" "$joinPar2Ratio"
    printf '  join rebuilding a deleted part, user+sys time of one run: parcelon %6d ms   cat %6d ms   ratio %s\n' \
        "$joinCpuMs" "$catCpuMs" "$(ratio "$joinCpuMs" "$catCpuMs")"
    echo "  processor time (user + system) of one split: parcelon $ourCpu s   GNU split $gnuCpu s"
    echo "  peak resident memory of split --recovery 1: ${ourRss} KiB"
    echo "  bar: split --recovery 1 <= 4 x GNU split ..... $(verdict "$splitRatio" 4) ($splitRatio)"
    echo "  bar: split --recovery 1 <= 0.15 x split + par2  $(verdict "$splitPar2Ratio" 0.15) ($splitPar2Ratio)"
    echo "  bar: split --recovery 1 --checksums <= 1.25 x md5sum  $(verdict "$md5Ratio" 1.25) ($md5Ratio)"
    echo "  bar: rebuilding join <= 4 x cat .............. $(verdict "$joinRatio" 4) ($joinRatio)"
    echo "  bar: rebuilding join <= 0.15 x par2 repair + cat $(verdict "$joinPar2Ratio" 0.15) ($joinPar2Ratio)"
    echo "  bar: set accepted by par2, rebuilt join identical $setOk / $joinOk"
    local kernels="" floorMs=""
    if [ -x "$build/bench/recovery_kernels_bench" ]; then
        kernels=$("$build/bench/recovery_kernels_bench")
        echo "$kernels" | sed 's/^/  /'
        # The least time of the sums a repair of 100 lost slices needs, for this size, on two cores.
        floorMs=$(echo "$kernels" | awk -v size="$size" '/^repair floor/ { printf "%d", $(NF - 3) * 1000 * size / 2^30 }')
    fi
    benchFineRecovery "$floorMs"
}

# The peer that makes PAR2 sets fastest, where the machine has it (see ../shared/peers/README.md).
par2Turbo() {
    local root candidate
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    for candidate in "$root/../shared/peers/par2-turbo" "$root/../../shared/peers/par2-turbo"; do
        [ -x "$candidate" ] && { echo "$candidate"; return; }
    done
}

# Fine slices: split --recovery 10% against GNU split followed by par2-turbo's create -b2000 -r10
# and Debian's par2 (it takes about a minute; PARCELON_BENCH_DEBIAN_PAR2=0 leaves it out), one run
# each; the memory beyond a split without recovery; a join that rebuilds 100 damaged slices spread
# over every part against cat of the intact parts, against par2-turbo's repair followed by cat, and
# against the least time its sums take on this machine's fastest kernel (`floorMs`, from the
# kernels' benchmark).
benchFineRecovery() {
    local floorMs=$1
    local turbo
    turbo=$(par2Turbo)
    local folder=/dev/shm/parcelon-fine.$$
    if [ "$(freeBytes /dev/shm)" -lt $((size * 5 + 256 * 1024 * 1024)) ]; then
        echo "== fine-slice recovery files (/dev/shm): SKIPPED, not enough room"
        return
    fi
    mkdir -p "$folder/gnu" "$folder/parcelon" "$folder/damaged" "$folder/joined" || return
    workFolders+=("$folder")
    echo "== fine-slice recovery files (--recovery 10%), tmpfs, load average $(cut -d' ' -f1 /proc/loadavg)"
    local source="$folder/data.bin"
    head -c "$size" /dev/urandom >"$source"
    emptyFineGnu() { rm -f "$folder"/gnu/*; }
    emptyFineParcelon() { rm -f "$folder"/parcelon/*; }
    local ourRun=(emptyFineParcelon "$parcelon" split "$source" -s $part -d "$folder/parcelon" -y -q --no-batch
        --checksums --recovery 10%)
    local ourMs ourCpu
    ourMs=$(timeOnce "${ourRun[@]}")
    ourCpu=$(cpuSeconds "${ourRun[@]}")
    local plainRss fineRss
    plainRss=$(peakKiB "$parcelon" split "$source" -s $part -d "$folder/gnu" -y -q --no-batch --checksums \
        --recovery 0)
    rm -f "$folder"/gnu/*
    fineRss=$(peakKiB "$parcelon" split "$source" -s $part -d "$folder/parcelon" -y -q --no-batch --checksums \
        --recovery 10%)
    local setOk=PASS
    (cd "$folder/parcelon" && par2 verify -q -q data.bin.par2 >/dev/null 2>&1) || setOk=FAIL
    local turboMs="" turboCpu=""
    if [ -n "$turbo" ]; then
        local turboRun=(emptyFineGnu sh -c 'split -b "$1" -a 3 --numeric-suffixes=1 "$2" "$3/data.bin." &&
            cd "$3" && "$4" create -q -q -b2000 -r10 data.bin.par2 data.bin.0* >/dev/null' sh $part "$source"
            "$folder/gnu" "$turbo")
        turboMs=$(timeOnce "${turboRun[@]}")
        turboCpu=$(cpuSeconds "${turboRun[@]}")
    fi
    local debianMs=""
    if [ "${PARCELON_BENCH_DEBIAN_PAR2:-1}" = 1 ]; then
        local debianRun=(emptyFineGnu sh -c 'split -b "$1" -a 3 --numeric-suffixes=1 "$2" "$3/data.bin." &&
            cd "$3" && par2 create -q -q -b2000 -r10 data.bin.par2 data.bin.0*' sh $part "$source" "$folder/gnu")
        debianMs=$(timeOnce "${debianRun[@]}")
    fi

    # 100 bytes flipped, evenly over the source: each in a slice of its own, in every part.
    local parts=("$folder"/parcelon/data.bin.[0-9]*)
    cp "${parts[@]}" "$folder/damaged/"
    python3 - "$folder/damaged" "$size" "$partBytes" <<'PY'
import os, sys
folder, size, part = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for k in range(100):
    at = k * (size // 100) + 12345
    with open(os.path.join(folder, "data.bin.%03d" % (at // part + 1)), "r+b") as f:
        f.seek(at % part)
        byte = f.read(1)
        f.seek(at % part)
        f.write(bytes([byte[0] ^ 0xFF]))
PY
    damageParts() { rm -f "$folder"/joined/* "$folder"/parcelon/*.damaged* && cp "$folder"/damaged/* "$folder/parcelon/"; }
    emptyFineJoined() { rm -f "$folder"/joined/*; }
    local catRun=(emptyFineJoined sh -c 'out=$1; shift; cat "$@" >"$out"' sh "$folder/joined/cat.bin" "${parts[@]}")
    local joinRun=(damageParts "$parcelon" join "${parts[@]}" -d "$folder/joined" -o data.bin -y -q)
    local catMs joinMs
    catMs=$(timeOnce "${catRun[@]}")
    joinMs=$(timeOnce "${joinRun[@]}")
    local joinOk=PASS
    cmp -s "$source" "$folder/joined/data.bin" || joinOk=FAIL
    local repairOk=PASS
    damageParts
    (cd "$folder/parcelon" && par2 repair -q -q data.bin.par2 >/dev/null 2>&1) || repairOk=FAIL
    cat "${parts[@]}" | cmp -s "$source" - || repairOk=FAIL
    # par2-turbo mends the same damage in GNU split's parts with the set it made, then cat joins them.
    local turboRepairMs=""
    if [ -n "$turbo" ]; then
        damageGnuParts() { rm -f "$folder"/joined/* && cp "$folder"/damaged/* "$folder/gnu/"; }
        local turboRepairRun=(damageGnuParts sh -c 'cd "$1" && "$2" repair -q -q data.bin.par2 >/dev/null &&
            cat data.bin.[0-9]* >"$3"' sh "$folder/gnu" "$turbo" "$folder/joined/turbo.bin")
        turboRepairMs=$(timeOnce "${turboRepairRun[@]}")
        cmp -s "$source" "$folder/joined/turbo.bin" || repairOk=FAIL
    fi
    rm -rf "$folder"

    if [ -n "$turboMs" ]; then
        local turboRatio
        turboRatio=$(ratio "$ourMs" "$turboMs")
        printf '  split --recovery 10%%: parcelon %6d ms   GNU split + par2-turbo create -b2000 -r10 %6d ms   ratio %s\n' \
            "$ourMs" "$turboMs" "$turboRatio"
        echo "  processor time (user + system) of one run: parcelon $ourCpu s   GNU split + par2-turbo $turboCpu s"
        echo "  bar: split --recovery 10% <= 1.0 x split + par2-turbo  $(verdict "$turboRatio" 1.0) ($turboRatio)"
    else
        echo "  split --recovery 10%: parcelon $ourMs ms; par2-turbo is not there (../shared/peers/par2-turbo)"
    fi
    if [ -n "$debianMs" ]; then
        local debianRatio
        debianRatio=$(ratio "$ourMs" "$debianMs")
        echo "  bar: split --recovery 10% <= 0.10 x split + Debian's par2  $(verdict "$debianRatio" 0.10) ($debianRatio)"
    fi
    local joinRatio
    joinRatio=$(ratio "$joinMs" "$catMs")
    printf '  join rebuilding 100 damaged slices: parcelon %6d ms   cat of the intact parts %6d ms   ratio %s\n' \
        "$joinMs" "$catMs" "$joinRatio"
    echo "  bar: join rebuilding 100 slices <= 2 x cat ...... $(verdict "$joinRatio" 2) ($joinRatio)"
    if [ -n "$turboRepairMs" ]; then
        printf '  join rebuilding 100 damaged slices: parcelon %6d ms   par2-turbo repair + cat %6d ms   ratio %s\n' \
            "$joinMs" "$turboRepairMs" "$(ratio "$joinMs" "$turboRepairMs")"
    fi
    if [ -n "$floorMs" ] && [ "$floorMs" -gt 0 ]; then
        # PAR2 sums every intact slice into each lost one: no repair of 100 slices is faster.
        printf '  floor of the sums of 100 lost slices on two cores: %6d ms = %s x cat; parcelon %s x that floor\n' \
            "$floorMs" "$(ratio "$floorMs" "$catMs")" "$(ratio "$joinMs" "$floorMs")"
    fi
    local beyond=$(((fineRss - plainRss) / 1024))
    echo "  peak resident memory: split --recovery 10% ${fineRss} KiB, without recovery ${plainRss} KiB"
    echo "  bar: memory beyond the split without recovery <= 64 MiB  $(verdict "$beyond" 64) (${beyond} MiB)"
    echo "  bar: set accepted by par2 verify, joined identical, par2 repair identical $setOk / $joinOk / $repairOk"
}

# User and system seconds of one run of "$@" after its preparation (the first word), as in timeOnce.
cpuSeconds() {
    local prepare=$1
    shift
    $prepare
    /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.2f", $1 + $2 }'
}
