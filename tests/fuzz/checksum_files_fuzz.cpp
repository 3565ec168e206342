// The checksum files other people hand over: sha256sum's text and its kin's, .sfv and .crc.
#include "FuzzCheck.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/CrcListText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Also true for the empty string; the length check in checkEntry rules that case out.
bool isLowercaseHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A name a join looks up in the folder: one that holds NUL would name another file.
void checkEntry(const ChecksumEntry& entry, DigestKind kind) {
    fuzzCheck(entry.hexDigest.size() == hexDigestLength(kind) && isLowercaseHex(entry.hexDigest),
              "a digest is as many lowercase hex digits as its kind has");
    fuzzCheck(!entry.fileName.empty() && entry.fileName.find('\0') == std::string::npos,
              "a name is not empty and holds no NUL");
}

// What we write for an entry reads back as that entry.
void checkWrittenBack(const ChecksumEntry& entry, DigestKind kind) {
    // checksumLine writes the entry as one line. Parsing that line under the same kind must give
    // exactly one entry, with the same digest and the same name.
    const auto again = parseChecksumText(checksumLine(entry), kind);
    fuzzCheck(again && again->size() == 1 && (*again)[0].hexDigest == entry.hexDigest &&
                  (*again)[0].fileName == entry.fileName,
              "an entry's line reads back as the entry");
}

void readAsSums(const std::string& text, DigestKind kind) {
    // Text that does not parse as sums of this kind is no finding. Only what the parser accepts is
    // held to its promises.
    const auto entries = parseChecksumText(text, kind);
    if (!entries)
        return;
    for (const ChecksumEntry& entry : *entries) {
        checkEntry(entry, kind);
        checkWrittenBack(entry, kind);
    }
    const auto named = [&](const std::string& name) {
        return std::any_of(entries->begin(), entries->end(),
                           [&](const ChecksumEntry& e) { return e.fileName == name; });
    };
    // Whatever original the listed names point to must be one of those names, or empty when none
    // is found.
    const std::string original = originalNameAmong(*entries, runNameAmong(*entries));
    fuzzCheck(original.empty() || named(original), "the original is one of the names listed");
}

void readAsSfv(const std::string& text) {
    const auto entries = parseSfvText(text);
    if (!entries)
        return;
    for (const ChecksumEntry& entry : *entries) {
        checkEntry(entry, DigestKind::Crc32);
        // front() and back() are reached only after checkEntry has aborted on an empty name.
        fuzzCheck(entry.fileName.front() != ' ' && entry.fileName.back() != ' ', "an SFV name is trimmed");
    }
}

void readAsCrcFile(const std::string& text) {
    const auto content = parseCrcFileText(text);
    if (!content)
        return;
    checkEntry(content->original, DigestKind::Crc32);
    const std::string& name = content->original.fileName;
    // A .crc's original is looked up beside it, so its name may neither climb out of the folder
    // nor go into another one.
    fuzzCheck(name != "." && name != ".." && name.find('/') == std::string::npos,
              "a .crc names a file in its own folder");
    // An absent size passes. A size that is given must be 0 or more.
    fuzzCheck(!content->size || *content->size >= 0, "a size is not negative");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same bytes are tried as each of four digest kinds, then as .sfv text and as a .crc file,
    // so one input exercises every reader.
    for (const DigestKind kind : {DigestKind::Sha256, DigestKind::Sha512, DigestKind::Sha1, DigestKind::Md5})
        readAsSums(text, kind);
    readAsSfv(text);
    readAsCrcFile(text);
    return 0;
}
