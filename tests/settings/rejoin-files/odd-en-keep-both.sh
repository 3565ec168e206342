#!/bin/sh
# Rebuilds the file below from its parts in this folder (Brimvale Parcelon).
name='Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin'
sums='Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.sha256'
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
    "$1" './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.001' './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.002' './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.003'
}
say 'Rebuilding the file from 3 parts:' "$name"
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
