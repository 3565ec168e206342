/*
 * Provides the program's English usage text, which the -h option lists as "this text". It covers
 * each command with its options, the part-size presets, the JSON lines, the exit codes, the files
 * kept and examples. The text describes behaviour carried out elsewhere, so a change to an option,
 * a preset size or an exit code needs the matching change here.
 */
#include "cli/help/HelpText.h"

// Returns a new string on each call. Because the text is a raw string literal, quotes and line
// breaks stay as written, and the column alignment rests on the spaces in the source.
std::string EnglishHelpText() {
    // The signal exit codes follow 128 plus the signal number: 129 for SIGHUP (1), 130 for SIGINT
    // (2) and 143 for SIGTERM (15). By the text, -n rounds down and puts the remainder in one more
    // part, so 10 bytes split 3 ways give three parts of 3 bytes and one of 1. Likewise --recovery
    // 10% over about 2,000 slices means about 200 recovery slices.
    return R"(Usage:
  parcelon split FILE [-s SIZE | -n PARTS | -p PRESET] [-d DIR] [--batch | --no-batch]
                 [--batch-delete-parts | --batch-keep-parts] [--batch-delete-self | --batch-keep-self]
                 [--script | --no-script] [--checksums | --no-checksums] [--recovery N|P%] [-y] [-q]
                 [--verify-written] [--json]
  parcelon split - --name NAME [-s SIZE | -p PRESET] [-d DIR] [options as above]
  parcelon cut   FILE --at POS=NAME [--at POS=NAME ...] [--relative] [-d DIR] [-y] [-q]
  parcelon join  PART... [-d DIR] [-o NAME | -o -] [--order auto|listed] [--delete-parts | --keep-parts] [-y] [-q]
                 [--json]
  parcelon verify FILE [--json]
  parcelon repair NAME [--json]
  parcelon --help | --version

split   Cuts FILE into parts named FILE.001, FILE.002, ... in DIR. Every part but the last holds
        the part size; when the size of FILE is a multiple of it, the last part is empty.
        Options not given come from the settings the window stores, so "parcelon split FILE"
        splits exactly as the window would.
        FILE "-" is standard input, read to its end: "tar c dir | parcelon split - --name
        dir.tar -s 1G". It needs --name and a part size (-s or -p, or the settings' size):
        its size shows only at its end. Empty input writes nothing (exit 3).
  --name NAME           with "-": the name the parts take (NAME.001, ...) and the name the
                        checksum file, batch file and script rebuild
  -s, --size SIZE       part size in bytes, or a number with K, M or G (1024-based): 100M;
                        or a preset's name: -s dvd
  -n, --parts PARTS     split into PARTS parts of FILE's size / PARTS bytes (rounded down;
                        a remainder goes into one more part)
  -p, --preset PRESET   one of the window's part sizes, by number or name:
                           0  floppy35   3,5'' floppy                 1457664 bytes
                           1  floppy525  5,25'' floppy                1247899 bytes
                           2  zip100     ZIP 100                    100348723 bytes
                           3  zip250     ZIP 250                    257425408 bytes
                           4  cd74       CD-ROM 74 min              679477248 bytes
                           5  cd80       CD-ROM 80 min              731906048 bytes
                           6  fat32      FAT32 drive               4290772992 bytes
                           7  dvd        DVD, single layer         4697620480 bytes
                           8  dvd-dl     DVD, dual layer           8522825728 bytes
                           9  bd         Blu-ray 25 GB            24159191040 bytes
                          10  mail       e-mail (25 MB limit)        18000000 bytes
                          11  100m       100 MiB                    104857600 bytes
                          12  10m        10 MiB                      10485760 bytes
  --batch, --no-batch   write (or not) FILE.bat next to the parts; it rebuilds FILE with
                        "copy /b" on a machine without this program, checked by certutil
                        against FILE.sha256 before it takes its name
  --batch-delete-parts, --batch-keep-parts
                        the batch file and the script delete (or keep) the parts after
                        rebuilding FILE
  --batch-delete-self, --batch-keep-self
                        the batch file and the script delete (or keep) themselves at their end
  --script, --no-script write (or not) FILE.sh next to the parts, a sh script that rebuilds
                        FILE on Linux and macOS, checks it against FILE.sha256 when that is
                        there, and deletes the parts and itself as the two options above say;
                        default: with the batch file, when the settings ask for the script
  --checksums, --no-checksums
                        write (or not) FILE.sha256 next to the parts: the SHA-256 of every
                        part and of FILE, which "sha256sum -c" checks on any Linux machine
  --recovery N          write recovery files next to the parts (FILE.par2, FILE.vol00+01.par2,
                        ... in the PAR2 format) from which any N lost or damaged parts can be
                        rebuilt; 0 writes none; default: the setting "RecoveryParts". Parts
                        that end at lines or come from "-" are read once more for them
                        once they are written
  --recovery P%         recovery files of fine slices (about 2,000 in the set) with P % of
                        them (1 to 100) as recovery slices: damage spread over every part is
                        rebuilt as long as it hits no more slices than that; default: the
                        setting "RecoveryPercent" when above 0
  --lines-whole, --no-lines-whole
                        parts end only where lines end (LF; a CR LF stays whole); no part is
                        larger than the size, but a line longer than it gets a part of its
                        own, and you are told which; with -n the parts are as even as whole
                        lines allow; default: the setting "LinesWhole"
  --rows N              N lines per part (N records with --csv); default: the settings
                        "SplitMode" (3: by rows) and "RowsPerPart"
  --csv                 FILE is CSV (RFC 4180): a record, line breaks inside quotes and all,
                        is never cut, and the first record, the header, starts every part;
                        the parts are named NAME-001.csv, NAME-002.csv, ... for FILE
                        NAME.csv; no batch file; goes with a part size, -n or --rows;
                        default: the setting "CsvParts"; --no-lines-whole sets it and the
                        rows aside
  --csv-delimiter D     the CSV delimiter: ",", ";" or "tab"; default: the setting
                        "CsvDelimiter" (1 comma, 2 semicolon, 3 tab)
  --verify-written      read every part back from the drive once it is written (its cached
                        pages dropped first) and compare it with the digest made while
                        writing; a part that differs fails the split (exit 1) and is named.
                        It catches a drive that loses or garbles what it took, such as a
                        stick that claims more room than it has. Costs one more read;
                        default: the setting "VerifyWritten"
  An existing FILE.bat, FILE.sh or FILE.sha256 is asked about like an existing part.
  A split into fewer than 2 parts is refused. What an earlier split of FILE left beyond the new
  set (higher parts; a FILE.bat, FILE.sh or FILE.sha256 not written anew) is removed only where
  that split's FILE.sha256 proves this program wrote it (each part matches its line); the rest
  is left and named. Files named like higher parts that nothing proves make a split without
  --checksums refuse (exit 3, also with -y): add --checksums or move them.

cut     Cuts FILE at byte positions of your choice; each --at names the part that begins at POS.
        The bytes before the first position are in no part; the last part runs to the end.
  --at POS=NAME         POS in bytes (K, M and G allowed), NAME a file name in DIR;
                        give one --at per part, in the order of the parts
  --relative            from the second --at on, POS is the length of the part before it,
                        instead of a position counted from the start of FILE

join    Puts PARTs back together into one file in DIR. A single PART that is part 1
        (movie.avi.001), or a name whose part 1 exists while the name itself does not
        (movie.avi), or the output of an interrupted join, stands for every part of that
        name in its folder: .001 to the last. Any other single file that is no part is
        refused. The files a split writes beside its parts (NAME.bat, NAME.sh, NAME.sha256)
        are never joined as parts; parcelon says which it left out. With NAME.sha256 beside
        the parts (lines of sha256sum, also its tagged lines), every part it names is checked
        while it is copied, and the joined file at the end; it names the parts, never their
        order, and never excuses a gap: one that names fewer or other parts than are given
        refuses the join (exit 3). The name a .crc gives is taken only when it is plain and
        none of the set's files; a file of that name is replaced only on -o or an answer.
  -o, --output NAME     name of the joined file; default: the first part's name without its
                        part number (movie.avi.001 gives movie.avi)
  -o -                  write the joined bytes to standard output, checked against the
                        checksum file as they pass; a mismatch ends with exit 1 and says
                        that the bytes already written are wrong. The parts are kept;
                        --delete-parts is refused. Messages go to stderr. A closed
                        standard output is refused; a failed write fails the join
  --order auto          (default) join in the order of the part numbers. Files without a
                        part number, a part number missing from a set (no .001, or .001 and
                        .003 without .002) and, with --delete-parts, two files of one number
                        refuse the join
  --order listed        join exactly the PARTs given, in the order given; a checksum file
                        checks each part it names, and the joined file only when the PARTs
                        are its whole set in order; parcelon says which it checked
  --delete-parts        delete each part once its bytes are safely on disk; a missing part
                        ends the join. A journal file beside the output records the
                        progress; repeat the same command to resume an interrupted join, or
                        to delete the parts a complete join could not delete
  --keep-parts          keep the parts. Without either option, the window's setting decides

verify  Checks the parts and the original against their checksum file. FILE is the checksum
        file (movie.avi.sha256, or any name), one of the parts or the original's name. Prints
        one line per file: OK, FAILED or missing. Exit code 0 when no file that is there fails
        and every part is there and right, or the original is there and right; 1 otherwise;
        3 when there is no checksum file or FILE is none. With recovery files beside a
        failing set, says whether they can repair it. Parts the file does not name fail the
        set. A file naming only the original (sha256sum movie.avi >movie.avi.sha256, .md5,
        .crc) checks the parts read in order as one file when the original is not there or
        FILE is a part, and says whether they join into a file that matches. Writes nothing.

repair  Rebuilds lost or damaged parts in place from the recovery files beside them, without
        joining. NAME is a part, the original's name or NAME.par2. A damaged part is kept
        as NAME.003.damaged. Exit code 0 when every part is whole afterwards; 3 when the
        recovery files are missing or not enough (parcelon says how many more are needed).
        A join repairs the same way before it begins. Stopped (Ctrl+C), it replaces nothing
        and removes what it had rebuilt so far.

Common options:
  -d, --directory DIR   folder the parts or the joined file are written to; default: the
                        current folder
  -y, --yes             overwrite existing files without asking. Without -y, parcelon asks
                        when its input is a terminal and otherwise refuses
  -q, --quiet           no progress line (it is shown only when stderr is a terminal)
  --json                (split, join, verify, repair) standard output carries one JSON object
                        per line and nothing else: progress events, at most two a second
                        ({"event":"progress","bytesDone":...,"bytesTotal":...,"file":...};
                        bytesTotal null while unknown), then one result ({"event":"result",
                        "command","outcome":"done|failed|usage|refused|stopped","exitCode",
                        "filesWritten":[...],"filesChecked":[{"file","verdict":"ok|failed|
                        missing|unreadable|not-named"}],"partsRebuilt":[...]}). Messages stay on
                        stderr. Not with "join -o -" (exit 2)
  -h, --help            this text
  --version             the program's name and version

Ctrl+C, SIGTERM and SIGHUP stop the operation, also while a read or write is blocked; the
files written so far are closed and kept.

Exit codes:
  0    done
  1    failed: an I/O error, a checksum that does not match, a join that skipped a missing
       part, a part that the delete option could not delete (the output is kept), or a part
       that differs when read back (--verify-written)
  2    the command line is wrong
  3    refused: fewer than 2 parts, an existing file without -y, an output that is an input,
       a single file that is no part, files without a part number among parts, a part number
       missing, two parts of one number with --delete-parts, an interrupted join that cannot
       be resumed safely, a checksum file that does not describe the parts, a closed
       standard output, or no checksum file to verify
  129  stopped by SIGHUP
  130  interrupted by Ctrl+C
  143  stopped by SIGTERM

Files: the parts, FILE.bat, FILE.sh, FILE.sha256, the join journal; the settings, shared with
the window, in ~/.config/Brimvale/Parcelon.conf.

Examples:
  parcelon split movie.avi                      split as the window's settings say
  parcelon split movie.avi -s 100M -d /media/usb --no-batch
  parcelon split backup.tar -n 4 -y -q
  parcelon split image.iso -p 4
  parcelon split backup.tar -s fat32 -d /media/usb
  parcelon cut   recording.wav --at 44=body.raw --at 1000000=tail.raw
  parcelon cut   data.bin --relative --at 0=first.bin --at 512=second.bin --at 512=rest.bin
  tar c photos | parcelon split - --name photos.tar -s dvd --checksums
  parcelon join  movie.avi.001                  join movie.avi.001, .002, ... to the last part
  parcelon join  photos.tar.001 -o - | tar x
  parcelon join  movie.avi.001 movie.avi.002 -o film.avi -d ~/videos --delete-parts
  parcelon join  b.part a.part --order listed -o whole.bin
  parcelon verify movie.avi.sha256
  parcelon split movie.avi --recovery 2          any 2 parts can be lost and rebuilt
  parcelon split movie.avi --recovery 10%        damage in every part can be rebuilt
  parcelon repair movie.avi.par2
)";
}
