#include "engine/recovery/RecoveryCheck.h"

#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/FolderFile.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/StoppableWork.h"
#include "engine/operation/OperationHost.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The sums of one file's bytes as they are read: its MD5 unless the check is quick, and each
// slice's CRC32 and, where a file has several slices and the check is strong, MD5.
class FileSums {
public:
    FileSums(const RecoverySet& set, const RecoverySet::File& file, bool quick, RecoveryCheck::FileState& state)
        : m_set(set)
        , m_file(file)
        , m_quick(quick)
        , m_state(state) {
        if (!quick)
            m_whole.emplace();
        if (!quick && state.goodSlices.size() > 1)
            m_sliceHash.emplace();
    }

    void add(const char* data, std::int64_t size) {
        if (m_whole)
            m_whole->update(data, static_cast<std::size_t>(size));
        m_length += size;
        // A strong check of a file of one slice needs only the file's MD5.
        if (!m_quick && !m_sliceHash)
            return;
        for (std::int64_t at = 0; at < size;) {
            const std::int64_t step = std::min<std::int64_t>(size - at, m_set.sliceSize - m_inSlice);
            addToSlice(data + at, step);
            at += step;
            if (m_inSlice == m_set.sliceSize)
                endSlice(nullptr);
        }
    }

    // False when asked to stop.
    bool finish(const WorkControl& control) {
        // A slice checks out when its bytes, padded with zeros, are the described ones, whatever
        // the file's length; slices past the end of a short file stay lost.
        if (m_inSlice > 0 && !endSlice(&control))
            return false;
        std::vector<bool>& good = m_state.goodSlices;
        const bool rightLength = m_length == m_file.length;
        if (m_quick)
            m_state.intact = rightLength && std::find(good.begin(), good.end(), false) == good.end();
        else
            m_state.intact = rightLength && m_whole->digest() == m_file.hash;
        if (m_state.intact || (!m_quick && !m_sliceHash)) {
            std::fill(good.begin(), good.end(), m_state.intact);
            return true;
        }
        // Every slice whole, and yet the file is not: it is too long, and is written again.
        if (!good.empty() && std::find(good.begin(), good.end(), false) == good.end())
            good.back() = false;
        return true;
    }

private:
    void addToSlice(const char* data, std::int64_t size) {
        if (m_sliceHash)
            m_sliceHash->update(data, static_cast<std::size_t>(size));
        m_sliceCrc = crc32Update(m_sliceCrc, data, static_cast<std::size_t>(size));
        m_inSlice += size;
    }

    // The padding's zeros: through the CRC32 without touching them, through the MD5 a chunk at a
    // time (the reader bounds the slice size by the real files' sizes). False when asked to stop.
    bool endSlice(const WorkControl* control) {
        if (m_slice >= m_state.goodSlices.size())
            return true;
        m_sliceCrc = crc32Zeros(m_sliceCrc, m_set.sliceSize - m_inSlice);
        if (m_sliceHash) {
            const std::vector<char> zeros(
                static_cast<std::size_t>(std::min<std::int64_t>(m_set.sliceSize - m_inSlice, ChunkSize)), 0);
            for (std::int64_t left = m_set.sliceSize - m_inSlice; left > 0;) {
                if (control && control->stopping())
                    return false;
                const std::int64_t step = std::min<std::int64_t>(left, ChunkSize);
                m_sliceHash->update(zeros.data(), static_cast<std::size_t>(step));
                left -= step;
            }
        }
        const RecoverySet::SliceCheck& expected = m_file.slices[m_slice];
        m_state.goodSlices[m_slice] =
            m_sliceCrc == expected.crc && (!m_sliceHash || m_sliceHash->digest() == expected.hash);
        ++m_slice;
        m_inSlice = 0;
        m_sliceCrc = 0;
        if (m_sliceHash)
            m_sliceHash->reset();
        return true;
    }

    const RecoverySet& m_set;
    const RecoverySet::File& m_file;
    const bool m_quick;
    RecoveryCheck::FileState& m_state;
    std::optional<Md5> m_whole;
    std::optional<Md5> m_sliceHash;
    std::int64_t m_length = 0;
    std::size_t m_slice = 0;
    std::int64_t m_inSlice = 0;
    std::uint32_t m_sliceCrc = 0;
};

// Checks one file: 0, or the errno of a failed open or read (ECANCELED when asked to stop).
int checkFile(int folderFd, const RecoverySet& set, const RecoverySet::File& file, bool quick,
              RecoveryCheck::FileState& state, const WorkControl& control) {
    state.goodSlices.assign(static_cast<std::size_t>(set.slicesOf(file)), false);
    FileHandle handle;
    const FolderFileOpening opening = openRegularFileIn(folderFd, file.name, handle);
    if (opening.systemError != 0)
        return opening.systemError == ENOENT ? 0 : opening.systemError;
    state.present = true;
    if (!opening.regular)
        return 0;
    FileSums sums(set, file, quick, state);
    std::vector<char> buffer(ChunkSize);
    // A byte past the described length shows the file is too long; more are never needed.
    for (std::int64_t left = file.length + 1; left > 0;) {
        if (control.stopping())
            return ECANCELED;
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(left, ChunkSize));
        const ssize_t got = retryOnInterrupt([&] { return ::read(handle.fd(), buffer.data(), wanted); });
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        sums.add(buffer.data(), got);
        control.done(got);
        left -= got;
    }
    return sums.finish(control) ? 0 : ECANCELED;
}

} // namespace

int checkRecoverySet(const std::string& folder, const RecoverySet& set, RecoveryCheck& check, std::string& failedPath,
                     const ProvenLater& provenLater, OperationHost* host) {
    check = {};
    check.recoverySlices = static_cast<std::int64_t>(set.recoverySlices.size());
    const std::string slashed = withTrailingSlash(folder);
    const int folderFd = retryOnInterrupt([&] { return ::open(slashed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) {
        failedPath = folder;
        return errno;
    }
    const FileHandle folderHandle(folderFd, folder);
    const std::size_t count = set.files.size();
    check.files.resize(count);
    std::vector<int> errors(count, 0);
    const WorkEnd end = runStoppableWork(count, host, [&](std::size_t index, const WorkControl& control) {
        const RecoverySet::File& file = set.files[index];
        const bool quick = provenLater && provenLater(file);
        errors[index] = checkFile(folderFd, set, file, quick, check.files[index], control);
        return errors[index] == 0;
    });
    check.stopped = end == WorkEnd::Stopped;
    if (check.stopped)
        return 0;
    for (std::size_t index = 0; index < count; ++index) {
        // A file left unfinished because another failed says nothing.
        if (errors[index] != 0 && errors[index] != ECANCELED) {
            failedPath = slashed + set.files[index].name;
            return errors[index];
        }
        const std::vector<bool>& good = check.files[index].goodSlices;
        check.missingSlices += std::count(good.begin(), good.end(), false);
    }
    return 0;
}

int guessRecoverySetBySizes(const std::string& folder, const RecoverySet& set, RecoveryCheck& check,
                            std::string& failedPath) {
    check = {};
    check.recoverySlices = static_cast<std::int64_t>(set.recoverySlices.size());
    const std::string slashed = withTrailingSlash(folder);
    for (const RecoverySet::File& file : set.files) {
        RecoveryCheck::FileState state;
        struct stat info {};
        state.present = ::lstat((slashed + file.name).c_str(), &info) == 0;
        if (!state.present && errno != ENOENT) {
            failedPath = slashed + file.name;
            return errno;
        }
        state.sizeOnly = state.present && S_ISREG(info.st_mode) && info.st_size == file.length;
        state.intact = state.sizeOnly;
        state.goodSlices.assign(static_cast<std::size_t>(set.slicesOf(file)), state.sizeOnly);
        check.missingSlices += state.sizeOnly ? 0 : static_cast<std::int64_t>(state.goodSlices.size());
        check.files.push_back(std::move(state));
    }
    return 0;
}

bool RecoveryCheck::whole() const {
    return std::none_of(files.begin(), files.end(), [](const FileState& file) { return file.lost(); });
}
