#include "engine/join/JoinRecovery.h"

#include "engine/integrity/Sha256.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// The SHA-256 of a file as hex: 0 or the errno.
int fileSha256(const std::string& path, std::string& digest) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    std::vector<char> buffer(std::size_t{1} << 20);
    Sha256 hash;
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

} // namespace

SetRepair rebuildLostParts(const std::string& folder, const std::string& setName, const JoinChecksums* checksums,
                           OperationHost& host) {
    const std::string slashed = withTrailingSlash(folder);
    const RebuiltFileCheck matchesChecksumFile = [&](const std::string& tempPath, const std::string& name,
                                                     bool& accepted) {
        const std::vector<std::string> expected = checksums->digestsOf(slashed + name);
        if (expected.empty())
            return 0;
        std::string digest;
        if (const int error = fileSha256(tempPath, digest); error != 0)
            return error;
        accepted = std::find(expected.begin(), expected.end(), digest) != expected.end();
        return 0;
    };
    // A CRC32 line proves nothing against a deliberate or unlucky change; the other digests do.
    const ProvenLater checkedWhileJoined = [&](const RecoverySet::File& file) {
        return checksums->kind != DigestKind::Crc32 && !checksums->digestsOf(slashed + file.name).empty();
    };
    SetRepairOptions options;
    options.host = &host;
    if (checksums) {
        options.accept = matchesChecksumFile;
        options.provenLater = checkedWhileJoined;
    }
    return repairSet(folder, setName, options);
}
