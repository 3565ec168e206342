#!/bin/sh
# Rebuilds the file below from its parts in this folder (Brimvale Parcelon).
name='movie.avi'
sums='movie.avi.sha256'
temp=
say() { printf '%s\n' "$*"; }
fail() {
    if [ $# -gt 0 ]; then say "$@" >&2; fi
    if [ -n "$temp" ]; then rm -f "$temp"; fi
    say 'Nothing was deleted; the parts are kept.' >&2
    exit 1
}
interrupted() { fail 'Interrupted.'; }
trap interrupted HUP INT TERM
case $0 in
/*) folder=${0%/*}/ ;;
*/*) folder=./${0%/*}/ ;;
*) folder=./ ;;
esac
cd "$folder" || fail 'Cannot change to the folder:' "$folder"
parts() {
    "$1" './movie.avi.001' './movie.avi.002' './movie.avi.003' './movie.avi.004' './movie.avi.005' './movie.avi.006' './movie.avi.007' './movie.avi.008' './movie.avi.009' './movie.avi.010' './movie.avi.011' './movie.avi.012' './movie.avi.013' './movie.avi.014' './movie.avi.015' './movie.avi.016' './movie.avi.017' './movie.avi.018' './movie.avi.019' './movie.avi.020' './movie.avi.021' './movie.avi.022' './movie.avi.023' './movie.avi.024' './movie.avi.025' './movie.avi.026' './movie.avi.027' './movie.avi.028' './movie.avi.029' './movie.avi.030' './movie.avi.031' './movie.avi.032' './movie.avi.033' './movie.avi.034' './movie.avi.035' './movie.avi.036' './movie.avi.037' './movie.avi.038' './movie.avi.039' './movie.avi.040' './movie.avi.041' './movie.avi.042' './movie.avi.043' './movie.avi.044' './movie.avi.045' './movie.avi.046' './movie.avi.047' './movie.avi.048' './movie.avi.049' './movie.avi.050' './movie.avi.051' './movie.avi.052' './movie.avi.053' './movie.avi.054' './movie.avi.055' './movie.avi.056' './movie.avi.057' './movie.avi.058' './movie.avi.059' './movie.avi.060' './movie.avi.061' './movie.avi.062' './movie.avi.063' './movie.avi.064' './movie.avi.065' './movie.avi.066' './movie.avi.067' './movie.avi.068' './movie.avi.069' './movie.avi.070' './movie.avi.071' './movie.avi.072' './movie.avi.073' './movie.avi.074' './movie.avi.075' './movie.avi.076' './movie.avi.077' './movie.avi.078' './movie.avi.079' './movie.avi.080' './movie.avi.081' './movie.avi.082' './movie.avi.083' './movie.avi.084' './movie.avi.085' './movie.avi.086' './movie.avi.087' './movie.avi.088' './movie.avi.089' './movie.avi.090' './movie.avi.091' './movie.avi.092' './movie.avi.093' './movie.avi.094' './movie.avi.095' './movie.avi.096' './movie.avi.097' './movie.avi.098' './movie.avi.099' './movie.avi.100'
    "$1" './movie.avi.101'
}
say 'Rebuilding the file from 101 parts:' "$name"
missing=0
check() {
    for part in "$@"; do
        if [ ! -f "$part" ]; then say 'Part file not found:' "${part#./}" >&2; missing=1; fi
    done
}
parts check
if [ "$missing" != 0 ]; then fail; fi
temp=./.parcelon-rejoin-$$.tmp
if ! (set -C; : >"$temp") 2>/dev/null; then temp=; fail 'Cannot create a temporary file in this folder:' "$PWD"; fi
append() {
    cat "$@" >>"$temp" || fail 'Copying failed (is the disk full?).'
}
parts append
if [ -f "./$sums" ]; then
    if command -v sha256sum >/dev/null 2>&1; then tool=sha256sum
    elif command -v shasum >/dev/null 2>&1; then tool='shasum -a 256'
    else tool=
    fi
    if [ -z "$tool" ]; then
        say 'Neither sha256sum nor shasum was found; the rebuilt file is not checked.'
    else
        say 'Checking the rebuilt file with' "$sums"
        expected=$(tail -n 1 "./$sums") || fail 'The checksum file holds no valid checksum of the file:' "$sums"
        expected=${expected#\\}
        expected=${expected%%[!0123456789abcdefABCDEF]*}
        if [ ${#expected} -ne 64 ]; then fail 'The checksum file holds no valid checksum of the file:' "$sums"; fi
        actual=$($tool <"$temp") || fail 'The checksum could not be computed.'
        actual=${actual%%[!0123456789abcdefABCDEF]*}
        if [ "$actual" != "$expected" ]; then fail 'The rebuilt file does not match its checksum; it was discarded:' "$sums"; fi
        say 'Checksum correct.'
    fi
fi
if [ -d "./$name" ]; then fail 'A folder has the name of the file:' "$name"; fi
mv -f "$temp" "./$name" || fail 'The rebuilt file could not be renamed to:' "$name"
temp=
trap - HUP INT TERM
say 'Rebuilt:' "$name"
status=0
if [ "$status" != 0 ]; then say 'Not every part could be deleted.' >&2; fi
exit "$status"
