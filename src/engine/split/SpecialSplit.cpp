/*
 * Checks a special split request, works out each part's byte range from the listed positions,
 * refuses outputs that are the source or that name one file twice, and then writes each part with
 * PartWriter after seeking past the bytes before the first. The host's byte counter carries the
 * progress: the skipped bytes are stored up front, and the read that reaches the end adds one.
 * cutStarts serves both the request check and the plan made by cutParts.
 */
#include "engine/split/SpecialSplit.h"

#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/io/OutputIdentity.h"
#include "engine/operation/OperationErrors.h"
#include "engine/split/PartWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// Refused when there are no entries, a sum overflows, a position is negative or a name empty, or
// the starts go down. For example, FromStart positions 0, 100, 50 fail is_sorted; FromPreviousPart
// with no negative position always gives sorted starts.
bool isUsable(const SpecialSplitRequest& request) {
    if (request.entries.empty())
        return false;
    const std::optional<std::vector<std::int64_t>> starts = cutStarts(request.entries, request.counting);
    return starts &&
           std::all_of(request.entries.begin(), request.entries.end(),
                       [](const CutEntry& entry) { return entry.position >= 0 && !entry.name.empty(); }) &&
           std::is_sorted(starts->begin(), starts->end());
}

std::vector<std::string> outputPaths(const std::string& folder, const std::vector<CutEntry>& entries) {
    std::vector<std::string> paths;
    for (const CutEntry& entry : entries)
        paths.push_back(folder + entry.name);
    return paths;
}

} // namespace

// FromStart takes each position as it is; FromPreviousPart keeps a running sum, so 10, 5, 0 gives
// starts 10, 15, 15. __builtin_add_overflow reports an overflow instead of wrapping.
std::optional<std::vector<std::int64_t>> cutStarts(const std::vector<CutEntry>& entries, CutCounting counting) {
    std::vector<std::int64_t> starts;
    std::int64_t sum = 0;
    for (const CutEntry& entry : entries) {
        if (counting == CutCounting::FromStart)
            sum = entry.position;
        else if (__builtin_add_overflow(sum, entry.position, &sum))
            return std::nullopt;
        starts.push_back(sum);
    }
    return starts;
}

std::vector<CutPart> cutParts(const std::vector<CutEntry>& entries, CutCounting counting, std::int64_t sourceSize) {
    // If the sums overflowed, every start falls back to sourceSize, which gives no part at all.
    const std::vector<std::int64_t> starts =
        cutStarts(entries, counting).value_or(std::vector<std::int64_t>(entries.size(), sourceSize));
    std::vector<CutPart> parts;
    // The loop stops at the first start at or past the end: starts 0, 40, 120 on 100 bytes give
    // [0, 40) and [40, 100), and the third entry is left out.
    for (std::size_t index = 0; index < entries.size() && starts[index] < sourceSize; ++index) {
        const std::int64_t end = index + 1 < entries.size() ? std::min(starts[index + 1], sourceSize) : sourceSize;
        // max keeps end at least begin when a later start lies below this one.
        parts.push_back({entries[index].name, starts[index], std::max(end, starts[index])});
    }
    return parts;
}

SpecialSplitResult specialSplit(const SpecialSplitRequest& request, OperationHost& host) {
    SpecialSplitResult result;
    if (!isUsable(request)) {
        refuseRequest(result);
        return result;
    }
    FileHandle source;
    InputGuard guard;
    std::int64_t sourceSize = 0;
    if (const int error = openSource(request.sourcePath, source, guard, sourceSize); error != 0) {
        failReading(result, request.sourcePath, error);
        return result;
    }
    const std::string folder = withTrailingSlash(request.destinationFolder);
    const std::vector<std::string> paths = outputPaths(folder, request.entries);
    for (const std::string& path : paths) {
        // Every output path is checked against the source before anything is created.
        if (const std::string* input = guard.inputSameAs(path)) {
            refuseAsInput(result, path, *input);
            return result;
        }
    }
    if (const auto same = firstSameOutput(paths)) {
        refuseAsSameOutput(result, paths[same->second], paths[same->first]);
        return result;
    }

    const std::vector<CutPart> parts = cutParts(request.entries, request.counting, sourceSize);
    // The bytes before the first part are passed over, not read, but count as done.
    const std::int64_t skipped = parts.empty() ? sourceSize : parts.front().begin;
    host.byteCounter().store(skipped);
    if (parts.empty()) {
        host.byteCounter().fetch_add(1); // as a read that finds the end would
        return result;
    }
    // The source is positioned at the first part's start; each fill then continues from where the
    // last one stopped.
    if (::lseek(source.fd(), skipped, SEEK_SET) < 0) {
        failReading(result, request.sourcePath, errno);
        return result;
    }

    PartWriter writer(source, guard, host);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const CutPart& part = parts[index];
        const std::string path = folder + part.name;
        if (!writer.create(path, result))
            return result;
        result.partPaths.push_back(path);
        host.currentFile(path);
        // The last part takes the rest of the source, as far as it goes.
        const bool isLast = index + 1 == parts.size();
        bool reachedEnd = false;
        // A part before the last copies exactly its length; the last one has no limit, so bytes
        // added to the source since it was measured go into it.
        if (!writer.fill(isLast ? std::nullopt : std::optional(part.end - part.begin), result, reachedEnd))
            return result;
        if (reachedEnd && !isLast)
            break; // the source has shrunk since it was measured
    }
    // Every part is written before the source is closed, and a close error is reported as a read
    // failure of the source.
    if (const int error = source.close(); error != 0)
        failReading(result, request.sourcePath, error);
    return result;
}
