/*
 * Feeds an open file, piece by piece through readPieces, into one SHA-256. `hexDigest` is set only
 * when the read returned 0.
 */
#include "engine/integrity/WholeFileHash.h"

#include "engine/integrity/Sha256.h"
#include "engine/io/FolderFile.h"

int hashAll(const FileHandle& file, std::string& hexDigest) {
    Sha256 hash;
    const int error = readPieces(file, [&](const char* data, std::size_t size) {
        hash.update(data, size);
        return 0;
    });
    if (error == 0)
        hexDigest = hash.hexDigest();
    return error;
}
