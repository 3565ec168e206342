/*
 * Holds the German help screen as one raw string literal: the usage lines for split, cut, join,
 * verify and repair, each command's options, the shared options, the exit codes, the files it
 * names and examples. HelpText returns it when the language is German. Its placeholder words
 * (DATEI, GRÖSSE, ANZAHL, VORGABE, TEIL, ORDNER) are the same words the German usage errors in
 * UsageErrorText.cpp use, so a change to one belongs in the other too. Option names such as
 * --batch or -s keep their English spelling because the usage errors quote them as the command
 * line takes them.
 */
#include "cli/help/HelpText.h"

// Builds a new std::string from the literal on every call and returns it by value; it reads no
// state, so it can be called any number of times and in any order.
std::string GermanHelpText() {
    // The literal begins right after the opening delimiter with "Aufruf:" and ends with the
    // newline before the closing delimiter, so the text has no leading blank line but one trailing
    // newline. Nothing inside is escaped: quotes, the doubled apostrophes in 3,5'' and percent
    // signs print as written, and the only sequence that may not appear is a closing parenthesis
    // directly followed by a double quote. Leading spaces make the columns: option descriptions
    // start in a fixed column and the preset byte counts are right-aligned, so keep that padding
    // when editing.
    return R"(Aufruf:
  parcelon split DATEI [-s GRÖSSE | -n ANZAHL | -p VORGABE] [-d ORDNER] [--batch | --no-batch]
                 [--batch-delete-parts | --batch-keep-parts] [--batch-delete-self | --batch-keep-self]
                 [--script | --no-script] [--checksums | --no-checksums] [--recovery N|P%] [-y] [-q]
                 [--verify-written] [--json]
  parcelon split - --name NAME [-s GRÖSSE | -p VORGABE] [-d ORDNER] [Optionen wie oben]
  parcelon cut   DATEI --at POS=NAME [--at POS=NAME ...] [--relative] [-d ORDNER] [-y] [-q]
  parcelon join  TEIL... [-d ORDNER] [-o NAME | -o -] [--order auto|listed] [--delete-parts | --keep-parts] [-y] [-q]
                 [--json]
  parcelon verify DATEI [--json]
  parcelon repair NAME [--json]
  parcelon --help | --version

split   Trennt DATEI in Teile namens DATEI.001, DATEI.002, ... im ORDNER. Jeder Teil außer dem
        letzten hat die Teilgröße; ist die Größe von DATEI ein Vielfaches davon, ist der letzte
        Teil leer. Nicht angegebene Optionen kommen aus den Einstellungen des Fensters; so
        trennt "parcelon split DATEI" genau wie das Fenster.
        DATEI "-" ist die Standardeingabe, bis zu ihrem Ende gelesen: "tar c ordner |
        parcelon split - --name ordner.tar -s 1G". Sie braucht --name und eine Teilgröße
        (-s oder -p, oder die der Einstellungen): ihre Größe zeigt sich erst an ihrem Ende.
        Leere Eingabe schreibt nichts (Rückgabewert 3).
  --name NAME           mit "-": der Name der Teile (NAME.001, ...) und der Name, den
                        Prüfsummendatei, Stapeldatei und Skript wiederherstellen
  -s, --size GRÖSSE     Teilgröße in Bytes, oder eine Zahl mit K, M oder G (Basis 1024): 100M;
                        oder der Name einer Vorgabe: -s dvd
  -n, --parts ANZAHL    in ANZAHL Teile der Größe von DATEI / ANZAHL Bytes trennen
                        (abgerundet; ein Rest kommt in einen weiteren Teil)
  -p, --preset VORGABE  eine der Teilgrößen des Fensters, nach Nummer oder Name:
                           0  floppy35   3,5''-Diskette                1457664 Bytes
                           1  floppy525  5,25''-Diskette               1247899 Bytes
                           2  zip100     ZIP 100                     100348723 Bytes
                           3  zip250     ZIP 250                     257425408 Bytes
                           4  cd74       CD-ROM 74 min               679477248 Bytes
                           5  cd80       CD-ROM 80 min               731906048 Bytes
                           6  fat32      FAT32-Laufwerk             4290772992 Bytes
                           7  dvd        DVD, einschichtig          4697620480 Bytes
                           8  dvd-dl     DVD, zweischichtig         8522825728 Bytes
                           9  bd         Blu-ray 25 GB             24159191040 Bytes
                          10  mail       E-Mail-Anhang bis 25 MB      18000000 Bytes
                          11  100m       100 MiB                     104857600 Bytes
                          12  10m        10 MiB                       10485760 Bytes
  --batch, --no-batch   DATEI.bat neben die Teile schreiben (oder nicht); sie stellt DATEI
                        mit "copy /b" auf einem Rechner ohne dieses Programm wieder her,
                        von certutil mit DATEI.sha256 verglichen, bevor sie ihren Namen erhält
  --batch-delete-parts, --batch-keep-parts
                        die Stapeldatei und das Skript löschen (oder behalten) die Teile,
                        nachdem sie DATEI wiederhergestellt haben
  --batch-delete-self, --batch-keep-self
                        die Stapeldatei und das Skript löschen (oder behalten) sich am Ende
  --script, --no-script mit der Stapeldatei auch DATEI.sh schreiben (oder nicht); es stellt
                        DATEI mit "sh" auf einem Rechner ohne dieses Programm wieder her
                        und prüft sie
  --checksums, --no-checksums
                        DATEI.sha256 neben die Teile schreiben (oder nicht), im Format von
                        sha256sum: eine Zeile je Teil, dann eine für DATEI
  --recovery N          Wiederherstellungsdateien neben die Teile schreiben (DATEI.par2,
                        DATEI.vol00+01.par2, ... im PAR2-Format), aus denen sich beliebige N
                        verlorene oder beschädigte Teile neu berechnen lassen; 0 schreibt
                        keine; ohne Angabe gilt die Einstellung "RecoveryParts". Teile, die
                        an Zeilen enden oder aus "-" kommen, werden dafür nach dem Schreiben
                        noch einmal gelesen
  --recovery P%         Wiederherstellungsdateien aus feinen Blöcken (etwa 2.000 im Satz),
                        P % davon (1 bis 100) als Wiederherstellungsblöcke: Schäden über alle
                        Teile verteilt lassen sich beheben, solange sie nicht mehr Blöcke
                        treffen; ohne Angabe gilt die Einstellung "RecoveryPercent", wenn
                        sie über 0 liegt
  --lines-whole, --no-lines-whole
                        Teile enden nur an Zeilenenden (LF; ein CR LF bleibt ganz); kein
                        Teil ist größer als die Teilgröße, doch eine längere Zeile erhält
                        einen Teil für sich, und Sie erfahren, welchen; mit -n werden die
                        Teile so gleich, wie ganze Zeilen es zulassen; ohne Angabe gilt die
                        Einstellung "LinesWhole"
  --rows N              N Zeilen je Teil (N Datensätze mit --csv); ohne Angabe gelten die
                        Einstellungen "SplitMode" (3: nach Zeilen) und "RowsPerPart"
  --csv                 DATEI ist CSV (RFC 4180): ein Datensatz wird nie getrennt, auch mit
                        Zeilenumbrüchen in Anführungszeichen, und der erste, die Kopfzeile,
                        beginnt jeden Teil; die Teile heißen NAME-001.csv, NAME-002.csv, ...
                        zu DATEI NAME.csv; keine Stapeldatei; mit Teilgröße, -n oder --rows;
                        ohne Angabe gilt die Einstellung "CsvParts"; --no-lines-whole setzt
                        sie und die Zeilen beiseite
  --csv-delimiter D     das CSV-Trennzeichen: ",", ";" oder "tab"; ohne Angabe gilt die
                        Einstellung "CsvDelimiter" (1 Komma, 2 Semikolon, 3 Tabulator)
  --verify-written      jeden Teil nach dem Schreiben vom Laufwerk zurücklesen (seine Seiten
                        im Zwischenspeicher zuvor verworfen) und mit der beim Schreiben
                        gebildeten Prüfsumme vergleichen; ein abweichender Teil wird genannt
                        und lässt die Trennung scheitern (Rückgabewert 1). So fällt ein
                        Laufwerk auf, das Geschriebenes verliert oder verfälscht, etwa ein
                        Stick, der mehr Platz angibt, als er hat. Kostet ein Lesen mehr;
                        ohne Angabe gilt die Einstellung "VerifyWritten"
  Eine vorhandene DATEI.bat, DATEI.sh oder DATEI.sha256 wird wie ein vorhandener Teil erfragt.
  Eine Trennung in weniger als 2 Teile wird abgelehnt. Was eine frühere Trennung von DATEI
  hinter dem neuen Satz hinterließ (höhere Teile; DATEI.bat, DATEI.sh oder DATEI.sha256, die
  nicht neu geschrieben werden), wird nur entfernt, wo deren DATEI.sha256 belegt, dass dieses
  Programm es schrieb (jeder Teil passt zu seiner Zeile); der Rest bleibt und wird genannt.
  Unbelegte Dateien mit Namen höherer Teile lassen eine Trennung ohne --checksums ablehnen
  (Rückgabewert 3, auch mit -y): --checksums angeben oder die Dateien verschieben.

cut     Schneidet DATEI an frei gewählten Bytepositionen; jedes --at benennt den Teil, der
        bei POS beginnt. Die Bytes vor der ersten Position gehören zu keinem Teil; der letzte
        Teil reicht bis zum Ende.
  --at POS=NAME         POS in Bytes (K, M und G erlaubt), NAME ein Dateiname im ORDNER;
                        ein --at je Teil, in der Reihenfolge der Teile
  --relative            ab dem zweiten --at ist POS die Länge des Teils davor, statt einer
                        Position ab dem Anfang von DATEI

join    Setzt die TEILe zu einer Datei im ORDNER zusammen. Ein einzelner TEIL, der Teil 1 ist
        (film.avi.001), oder die Ausgabe einer unterbrochenen Verbindung, verbindet die ganze
        Folge daneben; jede andere einzelne Datei ohne Teilnummer wird abgelehnt. Die Dateien,
        die eine Trennung neben die Teile schreibt (NAME.bat, NAME.sh, NAME.sha256), werden
        nie als Teile verbunden; parcelon sagt, welche es ausließ. Teilnummern mit einer Lücke
        werden abgelehnt, außer mit --order listed. Liegt DATEI.sha256 bei den Teilen
        (Zeilen von sha256sum, auch seine Zeilen mit Kennung), wird jeder Teil, den sie
        nennt, beim Kopieren geprüft und am Ende die verbundene Datei; sie nennt die Teile,
        nie ihre Reihenfolge, und entschuldigt keine Lücke: Nennt sie weniger oder andere
        Teile als angegeben, wird abgelehnt (3). Den Namen aus einer .crc erhält die Datei nur,
        wenn er einfach ist und keiner Datei des Satzes gehört; eine Datei dieses Namens wird
        nur mit -o oder auf eine Antwort hin ersetzt.
  -o, --output NAME     Name der verbundenen Datei; ohne Angabe der Name des ersten Teils
                        ohne seine Teilnummer (film.avi.001 ergibt film.avi)
  -o -                  die verbundenen Bytes auf die Standardausgabe schreiben, beim
                        Durchlaufen gegen die Prüfsummendatei geprüft; eine Abweichung endet
                        mit Rückgabewert 1 und sagt, dass die schon geschriebenen Bytes falsch
                        sind. Die Teile bleiben; --delete-parts wird abgelehnt. Meldungen
                        gehen auf stderr. Eine geschlossene Standardausgabe wird abgelehnt;
                        ein misslungenes Schreiben lässt die Verbindung misslingen
  --order auto          (Vorgabe) in der Reihenfolge der Teilnummern verbinden. Dateien ohne
                        Teilnummer und, mit --delete-parts, zwei Dateien einer Nummer
                        lehnen die Verbindung ab
  --order listed        genau die angegebenen Dateien in der angegebenen Reihenfolge
                        verbinden; eine Prüfsummendatei prüft jeden Teil, den sie nennt, und
                        die verbundene Datei nur, wenn die TEILe ihr ganzer Satz in Folge sind
  --delete-parts        jeden Teil löschen, sobald seine Bytes sicher gespeichert sind; ein
                        fehlender Teil beendet die Verbindung. Eine Protokolldatei neben der Ausgabe
                        hält den Fortschritt fest; derselbe Befehl setzt eine unterbrochene
                        Verbindung fort oder löscht die Teile, die eine vollständige
                        Verbindung nicht löschen konnte
  --keep-parts          die Teile behalten. Ohne eine der beiden Optionen entscheidet die
                        Einstellung des Fensters

verify  Prüft die Teile, und das Original, wenn es da ist, gegen NAME.sha256. DATEI ist die
        Prüfsummendatei (unter jedem Namen), ein Teil oder der Name des Originals. Gibt je
        Datei OK, FAILED oder missing aus und endet nur mit 0, wenn keine vorhandene Datei
        falsch ist und jeder Teil oder das Original da ist und stimmt; mit 3, wenn es keine
        Prüfsummendatei gibt oder DATEI keine ist. Liegen Wiederherstellungsdateien neben
        einem fehlerhaften Satz, sagt es, ob sie ihn reparieren können. Teile, die die Datei
        nicht nennt, lassen den Satz durchfallen. Nennt sie nur das Original (sha256sum
        film.avi >film.avi.sha256, .md5, .crc), prüft es die Teile der Reihe nach als eine
        Datei, wenn das Original fehlt oder DATEI ein Teil ist, und sagt, ob sie verbunden
        eine passende Datei ergeben. Schreibt nichts.

repair  Berechnet verlorene oder beschädigte Teile aus den Wiederherstellungsdateien neben
        ihnen neu, an ihrem Platz, ohne sie zu verbinden. NAME ist ein Teil, der Name des
        Originals oder NAME.par2. Ein beschädigter Teil bleibt als NAME.003.damaged erhalten.
        Rückgabewert 0, wenn danach jeder Teil unversehrt ist; 3, wenn die
        Wiederherstellungsdateien fehlen oder nicht reichen (parcelon sagt, wie viele fehlen).
        Ein Verbinden repariert ebenso, bevor es beginnt. Angehalten (Strg+C), ersetzt es
        nichts und entfernt, was es bis dahin neu berechnet hatte.

Gemeinsame Optionen:
  -d, --directory ORDNER
                        Ordner, in den die Teile oder die verbundene Datei geschrieben
                        werden; ohne Angabe der aktuelle Ordner
  -y, --yes             vorhandene Dateien ohne Nachfrage überschreiben. Ohne -y fragt
                        parcelon nach, wenn die Eingabe ein Terminal ist, und lehnt sonst ab
  -q, --quiet           keine Fortschrittszeile (sie erscheint nur, wenn stderr ein Terminal ist)
  --json                (split, join, verify, repair) die Standardausgabe trägt ein JSON-Objekt
                        je Zeile und sonst nichts: Fortschrittsereignisse, höchstens zwei je
                        Sekunde ({"event":"progress","bytesDone":...,"bytesTotal":...,"file":...};
                        bytesTotal null, solange unbekannt), dann ein Ergebnis ({"event":"result",
                        "command","outcome":"done|failed|usage|refused|stopped","exitCode",
                        "filesWritten":[...],"filesChecked":[{"file","verdict":"ok|failed|
                        missing|unreadable|not-named"}],"partsRebuilt":[...]}). Meldungen bleiben auf
                        stderr. Nicht mit "join -o -" (Rückgabewert 2)
  -h, --help            dieser Text
  --version             Name und Version des Programms

Strg+C, SIGTERM und SIGHUP brechen den Vorgang ab; die bis dahin geschriebenen Dateien werden
geschlossen und behalten.

Rückgabewerte:
  0    erledigt
  1    fehlgeschlagen: ein Ein-/Ausgabefehler, eine falsche Prüfsumme, ein fehlender Teil, eine
       Verbindung, die einen fehlenden Teil übersprungen hat (die Ausgabe bleibt), oder ein
       Teil, der beim Zurücklesen abweicht (--verify-written)
  2    die Befehlszeile ist falsch
  3    abgelehnt: weniger als 2 Teile, eine vorhandene Datei ohne -y, eine Ausgabe, die
       zugleich Eingabe ist, eine einzelne Datei, die kein Teil ist, Dateien ohne Teilnummer
       unter Teilen, Teilnummern mit einer Lücke, zwei Teile einer Nummer mit --delete-parts,
       eine unterbrochene Verbindung, die nicht sicher fortgesetzt werden kann, eine
       Prüfsummendatei, die die Teile nicht beschreibt, eine geschlossene Standardausgabe
       oder keine Prüfsummendatei zum Prüfen
  129  durch SIGHUP beendet
  130  mit Strg+C abgebrochen
  143  durch SIGTERM beendet

Dateien: die Teile, DATEI.bat, DATEI.sh, DATEI.sha256, das Verbindungsprotokoll; die
Einstellungen, gemeinsam mit dem Fenster, in ~/.config/Brimvale/Parcelon.conf.

Beispiele:
  parcelon split film.avi                       trennen, wie es die Einstellungen sagen
  parcelon split film.avi -s 100M -d /media/usb --no-batch
  parcelon split sicherung.tar -n 4 -y -q
  parcelon split abbild.iso -p 4
  parcelon split sicherung.tar -s fat32 -d /media/usb
  parcelon cut   aufnahme.wav --at 44=daten.raw --at 1000000=rest.raw
  parcelon cut   daten.bin --relative --at 0=erster.bin --at 512=zweiter.bin --at 512=rest.bin
  tar c fotos | parcelon split - --name fotos.tar -s dvd --checksums
  parcelon join  film.avi.001                   alle Teile von film.avi verbinden
  parcelon join  fotos.tar.001 -o - | tar x
  parcelon join  film.avi.001 film.avi.002 -o video.avi -d ~/videos --delete-parts
  parcelon join  b.teil a.teil --order listed -o ganz.bin
  parcelon verify film.avi.sha256
  parcelon split film.avi --recovery 2           zwei beliebige Teile dürfen verloren gehen
  parcelon split film.avi --recovery 10%         Schäden in jedem Teil lassen sich beheben
  parcelon repair film.avi.par2
)";
}
