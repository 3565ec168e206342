/*
 * Connects the set-repair machinery to a join's checksum file. The checksum file's digests become
 * the evidence that decides, part by part, whether a file on disk matches. For rebuildLostParts
 * they also decide which parts the join itself will prove later. fileDigest streams a file through
 * StreamHash, checksumEvidence wraps it in the callback that repairSet calls, and the two public
 * functions fill SetRepairOptions with these before handing off to repairSet.
 */
#include "engine/join/JoinRecovery.h"

#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/integrity/StreamHash.h"
#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// The digest of a file, of the kind the checksum file gives, as hex: 0 or the errno.
int fileDigest(const std::string& path, DigestKind kind, std::string& digest) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    std::vector<char> buffer(ChunkSize);
    StreamHash hash(kind);
    // Reads to the end of the file in ChunkSize pieces. An interrupted read is retried; any other
    // failure returns its errno and leaves the digest unset.
    for (;;) {
        const ssize_t got = retryOnInterrupt([&] { return ::read(file.fd(), buffer.data(), buffer.size()); });
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        hash.update(buffer.data(), static_cast<std::size_t>(got));
    }
    digest = hash.hexDigest();
    return file.close();
}

// The returned check holds a reference to `checksums`, so it must not outlive it; the folder is
// copied in. A name is looked up as folder/name. A name with several lines matches when any of its
// digests equals the file's. A name with none is NotListed and the file is not read.
EvidenceCheck checksumEvidence(const JoinChecksums& checksums, const std::string& folder) {
    const std::string slashed = withTrailingSlash(folder);
    return [&checksums, slashed](const std::string& path, const std::string& name, Evidence& verdict) {
        const std::vector<std::string> expected = checksums.digestsOf(slashed + name);
        verdict = Evidence::NotListed;
        if (expected.empty())
            return 0;
        std::string digest;
        if (const int error = fileDigest(path, checksums.kind, digest); error != 0)
            return error;
        verdict = std::find(expected.begin(), expected.end(), digest) != expected.end() ? Evidence::Matches
                                                                                        : Evidence::Differs;
        return 0;
    };
}

} // namespace

SetRepair rebuildLostParts(const std::string& folder, const std::string& setName, const JoinChecksums* checksums,
                           OperationHost& host) {
    const std::string slashed = withTrailingSlash(folder);
    // A CRC32 line proves nothing against a deliberate or unlucky change; the other digests do.
    const ProvenLater checkedWhileJoined = [&](const RecoverySet::File& file) {
        return checksums->kind != DigestKind::Crc32 && !checksums->digestsOf(slashed + file.name).empty();
    };
    SetRepairOptions options;
    options.host = &host;
    if (checksums) {
        options.evidence = checksumEvidence(*checksums, folder);
        options.provenLater = checkedWhileJoined;
    }
    return repairSet(folder, setName, options);
}

SetRepair repairAgainstChecksumFile(const std::string& folder, const std::string& setName, SetRepairOptions options) {
    const std::string setPath = withTrailingSlash(folder) + setName;
    // The checksum file is searched for beside part 1 of the set. Finding none does not fail: the
    // repair simply runs without checksum evidence.
    const ChecksumFileLook look = checksumFileBeside(setPath + PartExtension(1));
    SetRepair failed;
    failed.status = SetRepair::Status::Failed;
    if (look.systemError != 0) {
        failed.path = *look.path;
        failed.systemError = look.systemError;
        return failed;
    }
    std::optional<JoinChecksums> checksums;
    if (look.path) {
        JoinChecksumsLoading loading = loadJoinChecksums(*look.path, setPath);
        if (loading.systemError != 0) {
            failed.path = *look.path;
            failed.systemError = loading.systemError;
            return failed;
        }
        checksums = std::move(loading.checksums);
    }
    if (checksums)
        options.evidence = checksumEvidence(*checksums, folder);
    return repairSet(folder, setName, options);
}
