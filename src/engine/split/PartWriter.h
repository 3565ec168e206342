#pragma once

#include "engine/integrity/PartDigests.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"

#include <cstdint>
#include <optional>
#include <string>

// Writes the parts of a split or special split from one open source, one after the other.
class PartWriter {
public:
    PartWriter(const FileHandle& source, const InputGuard& guard, OperationHost& host);

    // Asks before overwriting an existing file (until the first Yes of the operation) and creates
    // the part; a part that turns out to be one written before is refused untouched. False ends
    // the operation, with `result` telling why.
    [[nodiscard]] bool create(const std::string& path, OperationResult& result);

    // The overwrite question alone, for another file the operation writes: true when `path` does
    // not exist or may be overwritten. False ends the operation, with `result` telling why.
    [[nodiscard]] bool mayOverwrite(const std::string& path, OperationResult& result);

    // A byte already read from the source: the next fill() writes it first.
    void pushBack(char byte) { m_copier.pushBack(byte); }

    // The parts written from now on are hashed by `digests`, each part ended by its fill().
    void setDigests(PartDigests* digests);

    // The bytes of the parts written from now on are shown to `observer` too.
    void setObserver(ChunkObserver* observer);

    // Copies `limit` bytes, or the rest of the source, into the part just created and closes it.
    // `reachedEnd` tells whether the source ended; that final read counts one byte. False ends the
    // operation, with `result` telling why.
    [[nodiscard]] bool fill(std::optional<std::int64_t> limit, OperationResult& result, bool& reachedEnd);

    // Writes `size` bytes into the part just created, for a split that reads the source itself;
    // with `fromSource` false they are not the source's (a repeated header) and the whole's digest
    // leaves them out. False ends the operation, with `result` telling why.
    [[nodiscard]] bool write(const char* data, std::size_t size, bool fromSource, OperationResult& result);

    // Closes the part filled with write(). False ends the operation, with `result` telling why.
    [[nodiscard]] bool close(OperationResult& result);

    // The user allowed an existing part to be overwritten.
    bool overwroteAPart() const { return !m_askBeforeOverwriting; }

private:
    // The one overwrite question of the operation; false ends it (Declined).
    bool askToOverwrite(const std::string& path, OperationResult& result);

    const FileHandle& m_source;
    const InputGuard& m_guard;
    OperationHost& m_host;
    ChunkCopier m_copier;
    FileHandle m_part;
    InputGuard m_written; // the parts created so far
    PartDigests* m_digests = nullptr;
    ChunkObserver* m_observer = nullptr;
    bool m_askBeforeOverwriting = true;
};
