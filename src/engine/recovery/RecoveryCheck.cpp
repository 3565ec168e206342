#include "engine/recovery/RecoveryCheck.h"

#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t ChunkSize = std::size_t{1} << 20;

// Checks one present file slice by slice; 0 or the errno of a failed read.
int checkFile(const FileHandle& handle, const RecoverySet& set, const RecoverySet::File& file,
              RecoveryCheck::FileState& state) {
    std::vector<char> buffer(ChunkSize);
    Md5 whole;
    std::int64_t length = 0;
    std::size_t slice = 0;
    std::int64_t inSlice = 0;
    Md5 sliceHash;
    std::uint32_t sliceCrc = 0;
    const auto endSlice = [&] {
        if (slice >= state.goodSlices.size())
            return;
        // The last slice is checked with the zeros that pad it.
        std::vector<char> zeros(std::min<std::int64_t>(set.sliceSize - inSlice, ChunkSize), 0);
        for (std::int64_t left = set.sliceSize - inSlice; left > 0;) {
            const std::size_t step = static_cast<std::size_t>(std::min<std::int64_t>(left, ChunkSize));
            sliceHash.update(zeros.data(), step);
            sliceCrc = crc32Update(sliceCrc, zeros.data(), step);
            left -= static_cast<std::int64_t>(step);
        }
        state.goodSlices[slice] = sliceHash.digest() == file.slices[slice].hash && sliceCrc == file.slices[slice].crc;
        ++slice;
        inSlice = 0;
        sliceHash.reset();
        sliceCrc = 0;
    };
    for (;;) {
        const ssize_t got = retryOnInterrupt([&] { return ::read(handle.fd(), buffer.data(), buffer.size()); });
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        whole.update(buffer.data(), static_cast<std::size_t>(got));
        length += got;
        for (std::int64_t at = 0; at < got;) {
            const std::int64_t step = std::min<std::int64_t>(got - at, set.sliceSize - inSlice);
            sliceHash.update(buffer.data() + at, static_cast<std::size_t>(step));
            sliceCrc = crc32Update(sliceCrc, buffer.data() + at, static_cast<std::size_t>(step));
            inSlice += step;
            at += step;
            if (inSlice == set.sliceSize)
                endSlice();
        }
    }
    // A slice checks out when its bytes, padded with zeros, are the described ones, whatever the
    // file's length; slices past the end of a short file stay lost.
    if (inSlice > 0)
        endSlice();
    state.intact = length == file.length && whole.digest() == file.hash;
    return 0;
}

} // namespace

int checkRecoverySet(const std::string& folder, const RecoverySet& set, RecoveryCheck& check, std::string& failedPath) {
    check = {};
    check.recoverySlices = static_cast<std::int64_t>(set.recoverySlices.size());
    const std::string slashed = withTrailingSlash(folder);
    for (const RecoverySet::File& file : set.files) {
        RecoveryCheck::FileState state;
        state.goodSlices.assign(static_cast<std::size_t>(set.slicesOf(file)), false);
        FileHandle handle;
        const std::string path = slashed + file.name;
        const int openError = openForReading(path, handle);
        if (openError != 0 && openError != ENOENT) {
            failedPath = path;
            return openError;
        }
        if (openError == 0) {
            state.present = true;
            if (const int error = checkFile(handle, set, file, state); error != 0) {
                failedPath = path;
                return error;
            }
            if (state.intact)
                std::fill(state.goodSlices.begin(), state.goodSlices.end(), true);
        }
        check.missingSlices += std::count(state.goodSlices.begin(), state.goodSlices.end(), false);
        check.files.push_back(std::move(state));
    }
    return 0;
}
