/*
 * Turns a list of command-line words, the command first, into a CliArguments value or one error
 * text. ParseArguments builds a Parser that reads the command word, then walks the remaining words
 * once, giving each to operand or option; an option that needs a value may take the following
 * word. The first error stored in m_error stops the walk, and checkComplete then applies the rules
 * that need the whole line, such as a required FILE or options that exclude each other.
 * ParseByteCount reads the numbers of -s and --at, with an optional K, M or G suffix.
 */
#include "cli/CliArguments.h"

#include "cli/CliOptions.h"

#include "engine/naming/NumberText.h"
#include "settings/SizePresets.h"
#include "settings/SplitSettings.h"

#include <limits>

namespace {

// A name in the folder -d gives: "." and ".." are that folder and the one above it.
bool isPlainFileName(const std::string& name) {
    // Rejects a slash anywhere, so "sub/a" and "/a" both fail.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// One pass over the words. m_next is the index of the next unread word, and value() advances it
// too; m_error keeps the first error found, and once it is set no later word is read.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args)
        : m_args(args) {}

    ParsedArguments parse() {
        // The first word must be the command; help and version end the parse there, whatever
        // follows.
        if (m_args.empty())
            return fail("no command given");
        const std::string& command = m_args.front();
        if (command == "--help" || command == "-h")
            return done(CliCommandKind::Help);
        if (command == "--version")
            return done(CliCommandKind::Version);
        if (command == "split")
            m_result.kind = CliCommandKind::Split;
        else if (command == "cut")
            m_result.kind = CliCommandKind::Cut;
        else if (command == "join")
            m_result.kind = CliCommandKind::Join;
        else if (command == "verify")
            m_result.kind = CliCommandKind::Verify;
        else if (command == "repair")
            m_result.kind = CliCommandKind::Repair;
        else
            return fail("unknown command '" + command + "'");

        bool optionsEnded = false;
        // The loop ends at the last word or at the first error.
        for (m_next = 1; m_next < m_args.size() && m_error.empty();) {
            const std::string& arg = m_args[m_next++];
            // After "--" every word is an operand, so "-x" then names a file; a lone "-", an empty
            // word and any word not starting with '-' are operands at any point.
            if (optionsEnded || arg == "-" || arg.empty() || arg.front() != '-') {
                operand(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                // A help option after the command answers with help and drops what was parsed,
                // unless an earlier word already failed.
                return done(CliCommandKind::Help);
            } else {
                option(arg);
            }
        }
        if (m_error.empty())
            checkComplete();
        if (!m_error.empty())
            return fail(m_error);
        // Success is a result with an empty error text.
        return {m_result, {}};
    }

private:
    // Only the kind is set; the other fields stay at their defaults.
    ParsedArguments done(CliCommandKind kind) {
        m_result.kind = kind;
        return {m_result, {}};
    }

    ParsedArguments fail(const std::string& error) { return {std::nullopt, error}; }

    bool is(CliCommandKind kind) const { return m_result.kind == kind; }

    // A join collects every operand as a part in the order given; split, cut, repair and verify
    // take exactly one, and verify is what remains since the kind is one of these five here.
    void operand(const std::string& arg) {
        if (is(CliCommandKind::Join)) {
            m_result.join.parts.push_back(arg);
            return;
        }
        std::string& file = is(CliCommandKind::Split)    ? m_result.split.file
                            : is(CliCommandKind::Cut)    ? m_result.cut.file
                            : is(CliCommandKind::Repair) ? m_result.repairFile
                                                         : m_result.verifyFile;
        if (!file.empty()) {
            m_error = "only one FILE can be given, but '" + arg + "' follows '" + file + "'";
            return;
        }
        file = arg;
    }

    // "--name=value" carries its value; otherwise it is the next argument.
    std::optional<std::string> value(const std::string& name, const std::optional<std::string>& attached) {
        // "--name=" attaches an empty value, which counts as given and takes no following word.
        if (attached)
            return attached;
        if (m_next >= m_args.size()) {
            m_error = "option " + name + " needs a value";
            return std::nullopt;
        }
        // Consumes the next word whatever it is, even one starting with '-'.
        return m_args[m_next++];
    }

    void option(const std::string& arg) {
        std::string name = arg;
        std::optional<std::string> attached;
        // Long options split at the first '='; a short option longer than two characters keeps its
        // first two as the name, so "-s100M" is -s with "100M". A long option without '=' stays
        // whole, and "-yq" becomes -y with the value "q".
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            attached = arg.substr(equals + 1);
        } else if (!arg.starts_with("--") && arg.size() > 2) {
            name = arg.substr(0, 2); // "-s100M"
            attached = arg.substr(2);
        }

        const CliOption* option = FindCliOption(name);
        if (!option) {
            m_error = "unknown option '" + arg + "'";
            return;
        }
        // Known options that another command uses are refused with their own message.
        if (!OptionBelongsTo(*option, m_result.kind)) {
            notFor(name);
            return;
        }
        // A flag with an attached value is refused, as is any word of joined short flags.
        if (!option->takesValue) {
            if (attached)
                m_error = "option " + name + " takes no value";
            else
                flag(option->id);
            return;
        }
        // Size, part count and preset go through one path so that only one of them can be given.
        if (option->id == CliOptionId::Size || option->id == CliOptionId::Parts || option->id == CliOptionId::Preset) {
            sizeChoice(option->id, name, attached);
            return;
        }
        if (const std::optional<std::string> text = value(name, attached))
            valueOption(option->id, *text);
    }

    // Opposite flags write one optional<bool> through exclusive(); ids with no case here are
    // ignored.
    void flag(CliOptionId id) {
        SplitArguments& split = m_result.split;
        switch (id) {
        case CliOptionId::Yes:
            m_result.assumeYes = true;
            break;
        case CliOptionId::Quiet:
            m_result.quiet = true;
            break;
        case CliOptionId::Batch:
        case CliOptionId::NoBatch:
            exclusive(split.batch, id == CliOptionId::Batch, "--batch", "--no-batch");
            break;
        case CliOptionId::BatchDeleteParts:
        case CliOptionId::BatchKeepParts:
            exclusive(split.batchDeleteParts, id == CliOptionId::BatchDeleteParts, "--batch-delete-parts",
                      "--batch-keep-parts");
            break;
        case CliOptionId::BatchDeleteSelf:
        case CliOptionId::BatchKeepSelf:
            exclusive(split.batchDeleteSelf, id == CliOptionId::BatchDeleteSelf, "--batch-delete-self",
                      "--batch-keep-self");
            break;
        case CliOptionId::Script:
        case CliOptionId::NoScript:
            exclusive(split.script, id == CliOptionId::Script, "--script", "--no-script");
            break;
        case CliOptionId::Checksums:
        case CliOptionId::NoChecksums:
            exclusive(split.checksums, id == CliOptionId::Checksums, "--checksums", "--no-checksums");
            break;
        case CliOptionId::Relative:
            m_result.cut.relative = true;
            break;
        case CliOptionId::LinesWhole:
        case CliOptionId::NoLinesWhole:
            exclusive(split.linesWhole, id == CliOptionId::LinesWhole, "--lines-whole", "--no-lines-whole");
            break;
        case CliOptionId::Csv:
            split.csv = true;
            break;
        case CliOptionId::Json:
            m_result.json = true;
            break;
        case CliOptionId::VerifyWritten:
            split.verifyWritten = true;
            break;
        case CliOptionId::DeleteParts:
        case CliOptionId::KeepParts:
            exclusive(m_result.join.deleteParts, id == CliOptionId::DeleteParts, "--delete-parts", "--keep-parts");
            break;
        default:
            break;
        }
    }

    void valueOption(CliOptionId id, const std::string& text) {
        switch (id) {
        case CliOptionId::Directory:
            m_result.directory = text;
            break;
        case CliOptionId::Name:
            originalName(text);
            break;
        case CliOptionId::At:
            cutEntry(text);
            break;
        case CliOptionId::Output:
            outputName(text);
            break;
        case CliOptionId::Order:
            order(text);
            break;
        case CliOptionId::Recovery:
            recoveryParts(text);
            break;
        case CliOptionId::Rows:
            rows(text);
            break;
        case CliOptionId::CsvDelimiter:
            csvDelimiter(text);
            break;
        default:
            break;
        }
    }

    void notFor(const std::string& name) {
        m_error = "option " + name + " does not belong to '" + m_args.front() + "'";
    }

    // An empty target means neither flag was given yet. The same flag twice is accepted; --batch
    // after --no-batch is an error.
    void exclusive(std::optional<bool>& target, bool value, const char* on, const char* off) {
        if (target && *target != value) {
            m_error = std::string("options ") + on + " and " + off + " exclude each other";
            return;
        }
        target = value;
    }

    void sizeChoice(CliOptionId id, const std::string& name, const std::optional<std::string>& attached) {
        SplitArguments& split = m_result.split;
        // Checked before the value is read, so even "-s 1M -s 1M" is refused.
        if (split.partSize || split.partCount || split.preset) {
            m_error = "only one of -s, -n and -p can be given";
            return;
        }
        const auto text = value(name, attached);
        if (!text)
            return;
        if (id == CliOptionId::Size) {
            partSizeOrPresetName(*text);
        } else if (id == CliOptionId::Parts) {
            // A count of 0, or text that is not a whole number, is an error.
            split.partCount = wholeNumber(*text);
            if (!split.partCount || *split.partCount < 1)
                m_error = "PARTS '" + *text + "' is not a whole number of at least 1";
        } else {
            presetByNumberOrName(*text);
        }
    }

    // A size of bytes, or a preset's name: no name reads as a number.
    void partSizeOrPresetName(const std::string& text) {
        SplitArguments& split = m_result.split;
        // The number is tried first: "100M" gives 104857600 bytes. Text that fails as a count of
        // at least 1 is then tried as a preset name before it is an error.
        if (const std::optional<std::int64_t> bytes = ParseByteCount(text); bytes && *bytes >= 1)
            split.partSize = bytes;
        else if (const SizePreset* preset = PresetNamed(text))
            split.preset = preset->sizeIndex;
        else
            m_error =
                "SIZE '" + text + "' is not a number of bytes of at least 1 (K, M and G allowed) nor a preset's name";
    }

    // The presets are numbered in the order the window lists them.
    void presetByNumberOrName(const std::string& text) {
        const std::span<const SizePreset> presets = SizePresets();
        const std::optional<std::int64_t> number = wholeNumber(text);
        const SizePreset* preset = nullptr;
        // A text that reads as a number is used only as an index and never looked up as a name; an
        // index at or above the preset count is an error.
        if (!number)
            preset = PresetNamed(text);
        else if (*number < static_cast<std::int64_t>(presets.size()))
            preset = &presets[static_cast<std::size_t>(*number)];
        if (preset)
            m_result.split.preset = preset->sizeIndex;
        else
            m_error = "PRESET '" + text + "' is not one of 0 to " + std::to_string(presets.size() - 1) +
                      " nor a preset's name";
    }

    void recoveryParts(const std::string& text) {
        // "10%" sets the percentage to 10 and the part count to 0; a plain count sets the
        // percentage to 0. Each form clears the other, so the last --recovery given decides.
        if (!text.empty() && text.back() == '%') {
            const std::optional<std::int64_t> percent = wholeNumber(text.substr(0, text.size() - 1));
            if (!percent || *percent < 1 || *percent > 100)
                m_error = "--recovery '" + text + "' is not a percentage from 1% to 100%";
            m_result.split.recoveryPercent = percent;
            m_result.split.recoveryParts = 0;
            return;
        }
        const std::optional<std::int64_t> count = wholeNumber(text);
        // A count above MaxRecoveryParts is an error; 0 is accepted.
        if (!count || *count > MaxRecoveryParts)
            m_error = "--recovery '" + text + "' is not a whole number from 0 to " + std::to_string(MaxRecoveryParts) +
                      " nor a percentage from 1% to 100%";
        else
            m_result.split.recoveryParts = count;
        m_result.split.recoveryPercent = 0;
    }

    void rows(const std::string& text) {
        m_result.split.rows = wholeNumber(text);
        if (!m_result.split.rows || *m_result.split.rows < 1)
            m_error = "--rows '" + text + "' is not a whole number of at least 1";
    }

    // One byte that cannot be part of a record's syntax; "tab" and "\t" for the tab.
    void csvDelimiter(const std::string& text) {
        // "\t" here is the two characters backslash and t as typed; a character of more than one
        // byte in UTF-8 fails the size check.
        const std::string delimiter = text == "tab" || text == "\\t" ? std::string("\t") : text;
        if (delimiter.size() != 1 || delimiter == "\"" || delimiter == "\n" || delimiter == "\r")
            m_error = "--csv-delimiter '" + text + "' is not one character other than a quote or a line break";
        else
            m_result.split.csvDelimiter = delimiter.front();
    }

    void cutEntry(const std::string& text) {
        // Splits at the first '=', so "1M=a=b" is position 1048576 with the name "a=b"; a word
        // with no '=' has no position and is an error.
        const std::size_t equals = text.find('=');
        const std::optional<std::int64_t> position =
            equals == std::string::npos ? std::nullopt : ParseByteCount(std::string_view(text).substr(0, equals));
        if (!position) {
            m_error = "--at '" + text + "' is not POS=NAME with POS a number of bytes";
            return;
        }
        const std::string name = text.substr(equals + 1);
        // A name of only whitespace counts as no name.
        if (name.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
            m_error = "--at '" + text + "' has no file name";
            return;
        }
        // As for -o: the parts go into the one folder -d names, never beside or above it.
        if (!isPlainFileName(name)) {
            m_error = "--at '" + text + "' names a folder; NAME must be a file name, and -d gives the folder";
            return;
        }
        // Entries keep the order they were given in.
        m_result.cut.entries.push_back({*position, name});
    }

    void outputName(const std::string& text) {
        if (!isPlainFileName(text))
            m_error = "-o NAME must be a file name without a folder ('" + text + "'); use -d for the folder";
        else
            m_result.join.outputName = text;
    }

    void originalName(const std::string& text) {
        if (!isPlainFileName(text))
            m_error = "--name NAME must be a file name without a folder ('" + text + "'); use -d for the folder";
        else
            m_result.split.originalName = text;
    }

    // Only the exact words "auto" and "listed" are accepted.
    void order(const std::string& text) {
        if (text == "auto")
            m_result.join.order = JoinOrderMode::Auto;
        else if (text == "listed")
            m_result.join.order = JoinOrderMode::Listed;
        else
            m_error = "--order takes 'auto' or 'listed', not '" + text + "'";
    }

    void checkLineOptions(const SplitArguments& split) {
        // --rows takes the place of every size choice.
        if (split.rows && (split.partSize || split.partCount || split.preset))
            m_error = "--rows and -s, -n, -p exclude each other: the rows decide where the parts end";
        else if (split.rows && split.linesWhole == false)
            m_error = "options --rows and --no-lines-whole exclude each other";
        else if (split.csv && split.linesWhole == false)
            m_error = "options --csv and --no-lines-whole exclude each other";
        else if (split.csvDelimiter && !split.csv)
            m_error = "--csv-delimiter goes with --csv only";
    }

    // Runs once, after every word has been read without error; for each command the first rule
    // that fails sets the error.
    void checkComplete() {
        switch (m_result.kind) {
        case CliCommandKind::Split:
            // A split reading StandardStream must have --name, and only that split may have it.
            if (m_result.split.file.empty())
                m_error = "split needs the FILE to split";
            else if (m_result.split.file != StandardStream && !m_result.split.originalName.empty())
                m_error = "--name goes with '-' only: the parts of FILE take its name";
            else if (m_result.split.file == StandardStream && m_result.split.originalName.empty())
                m_error = "split - needs --name NAME, the name the parts take";
            else if (m_result.split.file == StandardStream && m_result.split.partCount)
                m_error =
                    "split - needs a part size (-s or -p): the size of standard input is not known before its end";
            else
                checkLineOptions(m_result.split);
            break;
        case CliCommandKind::Cut:
            if (m_result.cut.file.empty())
                m_error = "cut needs the FILE to cut";
            else if (m_result.cut.entries.empty())
                m_error = "cut needs at least one --at POS=NAME";
            break;
        case CliCommandKind::Join:
            if (m_result.join.parts.empty())
                m_error = "join needs the PARTs to join";
            else if (m_result.join.outputName == StandardStream && m_result.join.deleteParts.value_or(false))
                m_error = "--delete-parts cannot go with -o -: bytes handed to standard output cannot be taken back";
            else if (m_result.join.outputName == StandardStream && m_result.json)
                m_error = "--json cannot go with -o -: standard output carries the joined bytes";
            break;
        case CliCommandKind::Verify:
            if (m_result.verifyFile.empty())
                m_error = "verify needs the FILE to check";
            break;
        case CliCommandKind::Repair:
            if (m_result.repairFile.empty())
                m_error = "repair needs the NAME of the set to repair";
            break;
        default:
            break;
        }
    }

    const std::vector<std::string>& m_args;
    std::size_t m_next = 0;
    CliArguments m_result;
    std::string m_error;
};

} // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    // A fresh parser for each call, so no state carries over between calls.
    return Parser(args).parse();
}

std::optional<std::int64_t> ParseByteCount(std::string_view text) {
    // One trailing K, M or G in either case is a power-of-two unit: "2G" is 2 x 2^30 = 2147483648
    // bytes. No suffix means bytes.
    std::int64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
        case 'k':
            unit = std::int64_t(1) << 10;
            break;
        case 'M':
        case 'm':
            unit = std::int64_t(1) << 20;
            break;
        case 'G':
        case 'g':
            unit = std::int64_t(1) << 30;
            break;
        default:
            break;
        }
        if (unit != 1)
            text.remove_suffix(1);
    }
    const std::optional<std::int64_t> number = wholeNumber(text);
    // Refuses a product that would pass the int64 limit instead of letting it wrap.
    if (!number || *number > std::numeric_limits<std::int64_t>::max() / unit)
        return std::nullopt;
    return *number * unit;
}
