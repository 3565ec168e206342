#pragma once

#include "engine/integrity/DigestKind.h"
#include "engine/integrity/PartDigests.h"
#include "engine/io/ByteRing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a checksum file (ours or another tool's) says about one run of parts: each part's digests
// and the set's members.
// The order of its lines means nothing: the part numbers give the order. A name may have several
// lines; a file then matches only when it matches every one of them.
struct JoinChecksums {
    std::string checksumPath;
    std::vector<std::string> partPaths; // the run's parts it names, in part-number order
    std::string originalPath;           // empty when no line names the original
    std::vector<std::string> originalDigests;
    std::optional<std::int64_t> originalSize; // when the file gives it (a .crc)
    DigestKind kind = DigestKind::Sha256;
    std::map<std::string, std::vector<std::string>> digestsByPath; // by normalised path

    // Every digest the file gives for `path`; empty when it does not name it.
    std::vector<std::string> digestsOf(const std::string& path) const;
};

// Our checksum file of a join whose first part is `firstPart`: beside it, named after the
// original ("dir/movie.avi.001" gives "dir/movie.avi.sha256").
std::string joinChecksumPathFor(const std::string& firstPart);

// Every checksum file a join of `firstPart` looks for beside it, in the order it prefers them:
// ours, then other tools' ("dir/movie.avi.sha512", … ".md5", ".sfv", ".crc").
std::vector<std::string> joinChecksumPathsFor(const std::string& firstPart);

// The output name of a join of `firstPart` checked against `checksumPath`: the original's name a
// file manager's .crc gives (its parts may lack the original's extension: "movie.001" for
// "movie.avi"), else defaultJoinOutputName. A .crc that cannot be read gives the default; the
// join then says why it cannot use it. The .crc's name is taken only when it is a plain name in
// the folder and none of the set's own files (a part, the checksum file, a companion, a recovery
// file); an existing file of that name is the user's to replace, never a -y's.
struct JoinOutputName {
    std::string name;
    bool fromChecksumFile = false; // the .crc named it
    std::string nameNotTaken;      // what the .crc named instead, when that could not be taken
};
JoinOutputName joinOutputNameChoice(const std::string& firstPart, const std::optional<std::string>& checksumPath);
std::string joinOutputNameFor(const std::string& firstPart, const std::optional<std::string>& checksumPath);

struct JoinChecksumsLoading {
    std::optional<JoinChecksums> checksums;
    int systemError = 0; // why it could not be read; 0 with no checksums: it is no checksum file
};

// Reads the checksum file for the run of `setPath` ("dir/movie.avi": parts "dir/movie.avi.001"
// ...). It must name a part of the run or an original.
[[nodiscard]] JoinChecksumsLoading loadJoinChecksums(const std::string& checksumPath, const std::string& setPath);

// The files of `listed` that the checksum file does not name (not a part, nor the original, nor
// the checksum file itself): they are left out of the join.
std::vector<std::string> filesNotNamed(const std::vector<std::string>& listed, const JoinChecksums& checksums);

// Hashes a join's parts as the copier passes them through its ring, and checks each against the
// digests expected for it, and the output against the original's.
class JoinVerifier {
public:
    // expected[i]: the digests of `kind` part i of the join must match (none: it is not checked);
    // whole: those of the output (none: it is not checked), and its size when one is given.
    JoinVerifier(DigestKind kind, std::vector<std::vector<std::string>> expected, std::vector<std::string> whole,
                 std::optional<std::int64_t> wholeSize = std::nullopt);

    // Every part's bytes go through it, the part a file of it.
    ByteRing& ring() { return m_ring; }
    bool checksWhole() const { return !m_whole.empty(); }
    bool checksAnyPart() const;

    // The bytes of part `index` have all passed (its file of the ring is ended here): true when
    // they match what is expected of them.
    [[nodiscard]] bool partMatches(std::size_t index);

    // A resumed join: the output's first bytes, read from `fd`, hold parts 0 .. ends.size()-1,
    // part i ending at ends[i]. The index of the first part that does not match, or of the part
    // whose bytes could not be read (systemError set); std::nullopt when all match.
    std::optional<std::size_t> checkOutputStart(int fd, const std::vector<std::int64_t>& ends, int& systemError);

    // After the last part: true when everything that passed, `length` bytes, matches the original.
    [[nodiscard]] bool wholeMatches(std::int64_t length);

private:
    std::vector<std::vector<std::string>> m_expected;
    std::vector<std::string> m_whole;
    std::optional<std::int64_t> m_wholeSize;
    PartDigests m_digests;
    ByteRing m_ring; // after the digests, so that its lanes end first
};
