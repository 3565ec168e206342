#include "engine/rejoin/RejoinShellScript.h"

#include "engine/rejoin/TextTemplate.h"

namespace {

// The script as it is written; the lines of the optional steps follow below. "sums" names the
// checksum file, whose last line is the original's (a leading backslash marks an escaped name).
constexpr std::string_view ScriptTemplate = R"sh(#!/bin/sh
# Rebuilds the file below from its parts in this folder (Brimvale Parcelon).
name={{name}}
sums={{sums}}
temp=
say() { printf '%s\n' "$*"; }
fail() {
    if [ $# -gt 0 ]; then say "$@" >&2; fi
    if [ -n "$temp" ]; then rm -f "$temp"; fi
    say {{nothingDeleted}} >&2
    exit 1
}
interrupted() { fail {{interrupted}}; }
trap interrupted HUP INT TERM
case $0 in
/*) folder=${0%/*}/ ;;
*/*) folder=./${0%/*}/ ;;
*) folder=./ ;;
esac
cd "$folder" || fail {{cannotEnter}} "$folder"
parts() {
{{partCalls}}
}
say {{rebuilding}} "$name"
missing=0
check() {
    for part in "$@"; do
        if [ ! -f "$part" ]; then say {{missingPart}} "${part#./}" >&2; missing=1; fi
    done
}
parts check
{{repairMissing}}
if [ "$missing" != 0 ]; then fail; fi
temp=./.parcelon-rejoin-$$.tmp
if ! (set -C; : >"$temp") 2>/dev/null; then temp=; fail {{noTemporary}} "$PWD"; fi
{{append}}
parts append
if [ -f "./$sums" ]; then
    if command -v sha256sum >/dev/null 2>&1; then tool=sha256sum
    elif command -v shasum >/dev/null 2>&1; then tool='shasum -a 256'
    else tool=
    fi
    if [ -z "$tool" ]; then
        say {{noChecksumTool}}
    else
        say {{checking}} "$sums"
        expected=$(tail -n 1 "./$sums") || fail {{noChecksum}} "$sums"
        expected=${expected#\\}
        expected=${expected%%[!0123456789abcdefABCDEF]*}
        if [ ${#expected} -ne 64 ]; then fail {{noChecksum}} "$sums"; fi
        actual=$($tool <"$temp") || fail {{hashFailed}}
        actual=${actual%%[!0123456789abcdefABCDEF]*}
{{repairMismatch}}
        if [ "$actual" != "$expected" ]; then fail {{mismatch}} "$sums"; fi
        say {{checksumOk}}
    fi
fi
if [ -d "./$name" ]; then fail {{folderInWay}} "$name"; fi
mv -f "$temp" "./$name" || fail {{renameFailed}} "$name"
temp=
trap - HUP INT TERM
say {{rebuilt}} "$name"
status=0
{{removeParts}}
{{removeItself}}
if [ "$status" != 0 ]; then say {{deleteFailed}} >&2; fi
exit "$status"
)sh";

// With recovery files beside the parts: a missing part is rebuilt by par2 before the copy, once.
constexpr std::string_view RepairMissingTemplate = R"sh(recovery={{recovery}}
repaired=
repair() {
    if [ -n "$repaired" ] || [ ! -f "./$recovery" ]; then return 1; fi
    repaired=1
    if ! command -v par2 >/dev/null 2>&1; then say {{noPar2}} "$recovery" >&2; return 1; fi
    say {{repairing}} "$recovery"
    par2 repair -q "./$recovery" || { say {{repairFailed}} >&2; return 1; }
}
if [ "$missing" != 0 ] && repair; then missing=0; parts check; fi)sh";

// ... and a damaged one, found by the checksum, is repaired and the file copied and checked anew.
constexpr std::string_view RepairMismatchTemplate = R"sh(        if [ "$actual" != "$expected" ] && repair; then
            : >"$temp" || fail {{copyFailed}}
{{firstAgain}}            parts append
            actual=$($tool <"$temp") || fail {{hashFailed}}
            actual=${actual%%[!0123456789abcdefABCDEF]*}
        fi)sh";

// In single quotes every byte stands for itself; a quote ends them, is escaped and they go on.
std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}

std::string withCount(std::string text, std::size_t count) {
    constexpr std::string_view Placeholder = "{count}";
    if (const std::size_t at = text.find(Placeholder); at != std::string::npos)
        text.replace(at, Placeholder.size(), std::to_string(count));
    return text;
}

// The parts are listed once, as calls of the command given to `parts`, a hundred names a call so
// that a set of thousands takes few processes. "./" keeps a name that starts with "-" from being
// read as an option.
std::string partCalls(const std::vector<std::string>& partNames) {
    constexpr std::size_t NamesPerCall = 100;
    std::string text;
    for (std::size_t index = 0; index < partNames.size(); ++index) {
        text += index % NamesPerCall == 0 ? (index == 0 ? "    \"$1\"" : "\n    \"$1\"") : "";
        text += ' ' + shellQuoted("./" + partNames[index]);
    }
    return text;
}

std::string repairMissing(const RejoinScriptTexts& t, const std::string& sourceName) {
    return filledTemplate(RepairMissingTemplate, {{"recovery", shellQuoted(rejoinRecoveryFileName(sourceName))},
                                                  {"noPar2", shellQuoted(t.noPar2)},
                                                  {"repairing", shellQuoted(t.repairing)},
                                                  {"repairFailed", shellQuoted(t.repairFailed)}});
}

// The copy anew keeps the first part's header again.
std::string repairMismatch(const RejoinScriptTexts& t, bool repeatedHeader) {
    return filledTemplate(RepairMismatchTemplate, {{"copyFailed", shellQuoted(t.copyFailed)},
                                                   {"hashFailed", shellQuoted(t.hashFailed)},
                                                   {"firstAgain", repeatedHeader ? "            first=1\n" : ""}});
}

// Every part copied whole; or, with a header repeated in every part, the later parts without it.
std::string appendFunction(std::int64_t repeatedHeaderBytes, const std::string& copyFailed) {
    if (repeatedHeaderBytes <= 0)
        return "append() {\n    cat \"$@\" >>\"$temp\" || fail " + copyFailed + "\n}";
    return filledTemplate(R"sh(first=1
append() {
    for part in "$@"; do
        if [ "$first" = 1 ]; then
            first=0
            cat "$part" >>"$temp" || fail {{copyFailed}}
        else
            tail -c +{{headerEnd}} "$part" >>"$temp" || fail {{copyFailed}}
        fi
    done
})sh",
                          {{"headerEnd", std::to_string(repeatedHeaderBytes + 1)}, {"copyFailed", copyFailed}});
}

} // namespace

std::string rejoinScriptFileName(const std::string& sourceName) {
    return sourceName + ".sh";
}

std::string rejoinRecoveryFileName(const std::string& sourceName) {
    return sourceName + ".par2";
}

std::string rejoinShellScript(const RejoinScriptOptions& options, const std::vector<std::string>& partNames,
                              const std::string& sourceName) {
    const RejoinScriptTexts& t = options.texts;
    const auto q = [](const std::string& text) { return shellQuoted(text); };
    const bool repairs = options.recoveryFiles;
    return filledTemplate(
        ScriptTemplate,
        {
            {"name", q(sourceName)},
            {"sums", q(sourceName + ".sha256")},
            {"partCalls", partCalls(partNames)},
            {"append", appendFunction(options.repeatedHeaderBytes, q(t.copyFailed))},
            {"rebuilding", q(withCount(t.rebuilding, partNames.size()))},
            {"repairMissing", repairs ? repairMissing(t, sourceName) : std::string()},
            {"repairMismatch", repairs ? repairMismatch(t, options.repeatedHeaderBytes > 0) : std::string()},
            {"removeParts", options.deleteParts ? "remove() { rm -f \"$@\" || status=1; }\nparts remove" : ""},
            {"removeItself",
             options.deleteItself ? "rm -f " + q("./" + rejoinScriptFileName(sourceName)) + " || status=1" : ""},
            {"cannotEnter", q(t.cannotEnter)},
            {"missingPart", q(t.missingPart)},
            {"noTemporary", q(t.noTemporary)},
            {"copyFailed", q(t.copyFailed)},
            {"checking", q(t.checking)},
            {"noChecksumTool", q(t.noChecksumTool)},
            {"noChecksum", q(t.noChecksum)},
            {"hashFailed", q(t.hashFailed)},
            {"mismatch", q(t.mismatch)},
            {"checksumOk", q(t.checksumOk)},
            {"folderInWay", q(t.folderInWay)},
            {"renameFailed", q(t.renameFailed)},
            {"rebuilt", q(t.rebuilt)},
            {"deleteFailed", q(t.deleteFailed)},
            {"interrupted", q(t.interrupted)},
            {"nothingDeleted", q(t.nothingDeleted)},
        });
}
