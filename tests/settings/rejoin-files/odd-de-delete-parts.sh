#!/bin/sh
# Rebuilds the file below from its parts in this folder (Brimvale Parcelon).
name='Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin'
sums='Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.sha256'
temp=
say() { printf '%s\n' "$*"; }
fail() {
    if [ $# -gt 0 ]; then say "$@" >&2; fi
    if [ -n "$temp" ]; then rm -f "$temp"; fi
    say 'Es wurde nichts gelöscht; die Teildateien bleiben erhalten.' >&2
    exit 1
}
interrupted() { fail 'Abgebrochen.'; }
trap interrupted HUP INT TERM
case $0 in
/*) folder=${0%/*}/ ;;
*/*) folder=./${0%/*}/ ;;
*) folder=./ ;;
esac
cd "$folder" || fail 'Kann nicht in den Ordner wechseln:' "$folder"
parts() {
    "$1" './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.001' './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.002' './Grüße & 100% $HOME '\''it'\''s'\'' ~x.bin.003'
}
say 'Setze die Datei aus 3 Teildateien zusammen:' "$name"
missing=0
check() {
    for part in "$@"; do
        if [ ! -f "$part" ]; then say 'Teildatei nicht gefunden:' "${part#./}" >&2; missing=1; fi
    done
}
parts check
if [ "$missing" != 0 ]; then fail; fi
temp=./.parcelon-rejoin-$$.tmp
if ! (set -C; : >"$temp") 2>/dev/null; then temp=; fail 'In diesem Ordner kann keine temporäre Datei angelegt werden:' "$PWD"; fi
append() {
    cat "$@" >>"$temp" || fail 'Kopieren fehlgeschlagen (ist der Datenträger voll?).'
}
parts append
if [ -f "./$sums" ]; then
    if command -v sha256sum >/dev/null 2>&1; then tool=sha256sum
    elif command -v shasum >/dev/null 2>&1; then tool='shasum -a 256'
    else tool=
    fi
    if [ -z "$tool" ]; then
        say 'Weder sha256sum noch shasum wurde gefunden; die zusammengesetzte Datei wird nicht geprüft.'
    else
        say 'Prüfe die zusammengesetzte Datei mit' "$sums"
        expected=$(tail -n 1 "./$sums") || fail 'Die Prüfsummendatei enthält keine gültige Prüfsumme der Datei:' "$sums"
        expected=${expected#\\}
        expected=${expected%%[!0123456789abcdefABCDEF]*}
        if [ ${#expected} -ne 64 ]; then fail 'Die Prüfsummendatei enthält keine gültige Prüfsumme der Datei:' "$sums"; fi
        actual=$($tool <"$temp") || fail 'Die Prüfsumme konnte nicht berechnet werden.'
        actual=${actual%%[!0123456789abcdefABCDEF]*}
        if [ "$actual" != "$expected" ]; then fail 'Die zusammengesetzte Datei stimmt nicht mit der Prüfsumme überein; sie wurde verworfen:' "$sums"; fi
        say 'Prüfsumme stimmt.'
    fi
fi
if [ -d "./$name" ]; then fail 'Ein Ordner trägt den Namen der Datei:' "$name"; fi
mv -f "$temp" "./$name" || fail 'Die zusammengesetzte Datei konnte nicht umbenannt werden in:' "$name"
temp=
trap - HUP INT TERM
say 'Zusammengesetzt:' "$name"
status=0
remove() { rm -f "$@" || status=1; }
parts remove
if [ "$status" != 0 ]; then say 'Nicht jede Teildatei konnte gelöscht werden.' >&2; fi
exit "$status"
