// parcelon's command line: the arguments a script or a file manager builds from names of files it
// found. The input is the arguments, each ended by a NUL.
#include "FuzzCheck.h"

#include "cli/CliArguments.h"
#include "settings/SizePresets.h"
#include "settings/SplitSettings.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Starts with one empty argument. Each NUL opens a new one and a trailing empty argument is
// dropped. For example, "a\0b\0" gives {"a","b"}, "a\0\0b" keeps the empty middle argument, and
// empty input gives {""}.
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.back().empty() && args.size() > 1)
        args.pop_back();
    return args;
}

// The bytes of "digits[KMG]" by long multiplication; nothing where they do not fit in 63 bits.
std::optional<std::int64_t> byteCountByHand(std::string_view text) {
    // 128 bits hold a value just under 2^63 times 2^30, and also value * 10 + 9, so no step can
    // overflow before it is compared.
    unsigned __int128 unit = 1;
    if (!text.empty() && std::string_view("kKmMgG").find(text.back()) != std::string_view::npos) {
        // OR-ing 0x20 lowercases the ASCII letter, so 'K' and 'k' both become 'k'.
        const char suffix = static_cast<char>(text.back() | 0x20);
        unit = suffix == 'k' ? 1u << 10 : suffix == 'm' ? 1u << 20 : 1u << 30;
        text.remove_suffix(1);
    }
    // A bare unit such as "k", or an empty argument, is no count.
    if (text.empty())
        return std::nullopt;
    unsigned __int128 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after every digit, so the value stays below 2^63 and the next multiply stays in
        // range. Leading zeros are accepted.
        if (value > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
    }
    // For example, "3G" is 3 × 2^30 = 3221225472. "9223372036854775807k" passes the digit loop but
    // fails the check below.
    value *= unit;
    if (value > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// A name the tool writes under in the folder -d gives: never a path, never the folder itself.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

void checkSplit(const SplitArguments& split) {
    fuzzCheck(!split.file.empty(), "a split has its FILE");
    // int{} turns the first bool into an int so the three flags add up as a count. At most one of
    // size, count and preset may be set.
    fuzzCheck(int{split.partSize.has_value()} + split.partCount.has_value() + split.preset.has_value() <= 1,
              "one part size at most");
    fuzzCheck(!split.partSize || *split.partSize >= 1, "a part size is at least 1");
    fuzzCheck(!split.partCount || *split.partCount >= 1, "a part count is at least 1");
    fuzzCheck(!split.recoveryParts || (*split.recoveryParts >= 0 && *split.recoveryParts <= MaxRecoveryParts),
              "recovery parts in range");
    fuzzCheck(!split.preset || PresetOfSizeIndex(*split.preset) != nullptr, "a preset is one of the presets");
    // Standard input has no name of its own, so its parts take originalName. A FILE's parts take
    // the file's own name, so originalName must stay empty.
    if (split.file == StandardStream)
        fuzzCheck(isPlainName(split.originalName), "standard input's parts are named by a plain name");
    else
        fuzzCheck(split.originalName.empty(), "a FILE's parts take its name");
}

void checkParsed(const CliArguments& arguments) {
    switch (arguments.kind) {
    case CliCommandKind::Split:
        checkSplit(arguments.split);
        break;
    case CliCommandKind::Cut:
        fuzzCheck(!arguments.cut.file.empty() && !arguments.cut.entries.empty(), "a cut has its FILE and a --at");
        for (const CutEntry& entry : arguments.cut.entries)
            fuzzCheck(entry.position >= 0 && isPlainName(entry.name), "a cut writes plain names from position 0 on");
        break;
    case CliCommandKind::Join:
        fuzzCheck(!arguments.join.parts.empty(), "a join has its parts");
        if (arguments.join.outputName && *arguments.join.outputName != StandardStream)
            fuzzCheck(isPlainName(*arguments.join.outputName), "a join writes a plain name");
        // When the output is standard output, deleteParts must be unset or false.
        fuzzCheck(arguments.join.outputName != StandardStream || !arguments.join.deleteParts.value_or(false),
                  "standard output's join deletes no part");
        break;
    case CliCommandKind::Verify:
        fuzzCheck(!arguments.verifyFile.empty(), "a verify has its FILE");
        break;
    case CliCommandKind::Repair:
        fuzzCheck(!arguments.repairFile.empty(), "a repair has its NAME");
        break;
    case CliCommandKind::Help:
    case CliCommandKind::Version:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = argumentsOf(data, size);
    for (const std::string& arg : args)
        fuzzCheck(ParseByteCount(arg) == byteCountByHand(arg), "a byte count is what its digits and unit say");
    const ParsedArguments parsed = ParseArguments(args);
    // Exactly one of arguments and usage error holds. Having both, or neither, aborts.
    fuzzCheck(parsed.arguments.has_value() != !parsed.usageError.empty(), "a command line parses or says why not");
    if (parsed.arguments)
        checkParsed(*parsed.arguments);
    return 0;
}
