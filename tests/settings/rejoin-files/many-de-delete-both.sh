#!/bin/sh
# Rebuilds the file below from its parts in this folder (Brimvale Parcelon).
name='movie.avi'
sums='movie.avi.sha256'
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
    "$1" './movie.avi.001' './movie.avi.002' './movie.avi.003' './movie.avi.004' './movie.avi.005' './movie.avi.006' './movie.avi.007' './movie.avi.008' './movie.avi.009' './movie.avi.010' './movie.avi.011' './movie.avi.012' './movie.avi.013' './movie.avi.014' './movie.avi.015' './movie.avi.016' './movie.avi.017' './movie.avi.018' './movie.avi.019' './movie.avi.020' './movie.avi.021' './movie.avi.022' './movie.avi.023' './movie.avi.024' './movie.avi.025' './movie.avi.026' './movie.avi.027' './movie.avi.028' './movie.avi.029' './movie.avi.030' './movie.avi.031' './movie.avi.032' './movie.avi.033' './movie.avi.034' './movie.avi.035' './movie.avi.036' './movie.avi.037' './movie.avi.038' './movie.avi.039' './movie.avi.040' './movie.avi.041' './movie.avi.042' './movie.avi.043' './movie.avi.044' './movie.avi.045' './movie.avi.046' './movie.avi.047' './movie.avi.048' './movie.avi.049' './movie.avi.050' './movie.avi.051' './movie.avi.052' './movie.avi.053' './movie.avi.054' './movie.avi.055' './movie.avi.056' './movie.avi.057' './movie.avi.058' './movie.avi.059' './movie.avi.060' './movie.avi.061' './movie.avi.062' './movie.avi.063' './movie.avi.064' './movie.avi.065' './movie.avi.066' './movie.avi.067' './movie.avi.068' './movie.avi.069' './movie.avi.070' './movie.avi.071' './movie.avi.072' './movie.avi.073' './movie.avi.074' './movie.avi.075' './movie.avi.076' './movie.avi.077' './movie.avi.078' './movie.avi.079' './movie.avi.080' './movie.avi.081' './movie.avi.082' './movie.avi.083' './movie.avi.084' './movie.avi.085' './movie.avi.086' './movie.avi.087' './movie.avi.088' './movie.avi.089' './movie.avi.090' './movie.avi.091' './movie.avi.092' './movie.avi.093' './movie.avi.094' './movie.avi.095' './movie.avi.096' './movie.avi.097' './movie.avi.098' './movie.avi.099' './movie.avi.100'
    "$1" './movie.avi.101'
}
say 'Setze die Datei aus 101 Teildateien zusammen:' "$name"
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
rm -f './movie.avi.sh' || status=1
if [ "$status" != 0 ]; then say 'Nicht jede Teildatei konnte gelöscht werden.' >&2; fi
exit "$status"
