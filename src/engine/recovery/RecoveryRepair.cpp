#include "engine/recovery/RecoveryRepair.h"

#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/NoReplaceRename.h"
#include "engine/io/PathNames.h"
#include "engine/io/PositionedIo.h"
#include "engine/io/StoppableWork.h"
#include "engine/operation/OperationHost.h"
#include "engine/recovery/Gf16.h"
#include "engine/recovery/Md5Lane.h"
#include "engine/recovery/RecoveryCode.h"
#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

// Earlier repairs of the file each kept a damaged copy; past this many names a repair fails
// instead of searching on.
constexpr int DamagedNameAttempts = 1000;
// Whole slices read before they are summed together, each sum's bytes loaded once for all of them.
constexpr std::size_t InputGroup = 32;

// A chunk's bytes in whole blocks of the kernel's plane layout.
std::size_t planeBytes(std::int64_t size) {
    return (static_cast<std::size_t>(size) + Gf16::PlaneBlock - 1) / Gf16::PlaneBlock * Gf16::PlaneBlock;
}
// The part of a chunk summed in one sweep: the group's bytes of it stay in the cache.
constexpr std::size_t SumBlock = std::size_t{4} << 10;

struct SliceAt {
    std::size_t file = 0;
    std::int64_t slice = 0;
    std::size_t constantIndex = 0;
    bool unproven = false; // taken as whole by its file's size: its CRC32 is checked as it is read
};

struct Buffer {
    PageBuffer bytes;
    bool allocate(std::int64_t size) {
        bytes = pageAlignedBuffer(static_cast<std::size_t>(size));
        return bytes != nullptr;
    }
    char* get() const { return bytes.get(); }
};

// The MD5 and length of a whole file: 0 or the errno.
int hashFile(const std::string& path, Md5Digest& digest, std::int64_t& length) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    std::vector<char> buffer(ChunkSize);
    Md5 hash;
    length = 0;
    for (;;) {
        const std::int64_t got = readUpTo(file.fd(), buffer.data(), buffer.size(), length);
        if (got < 0)
            return errno;
        hash.update(buffer.data(), static_cast<std::size_t>(got));
        length += got;
        if (got < static_cast<std::int64_t>(buffer.size()))
            break;
    }
    digest = hash.digest();
    return file.close();
}

// What one thread of the rebuild works with: its share of the slices read, added into sums of
// its own; then its share of the lost slices, made from the sums one at a time.
struct InputLane {
    Buffer input;                    // a group of InputGroup slices' chunks
    std::vector<std::size_t> group;  // the inputs in it
    std::vector<Buffer> sums;        // per recovery slice used
    std::vector<std::uint32_t> crcs; // per whole slice, of those this lane reads
    Buffer output;                   // the chunk of a lost slice
    std::string failedPath;
    int error = 0;
};

class Rebuild {
public:
    Rebuild(const std::string& folder, const RecoverySet& set, const RecoveryCheck& check,
            const RebuiltFileCheck& accept, OperationHost* host, const TemporaryNote& noteTemporary,
            const std::set<std::uint32_t>& damagedExponents, RecoveryRepair& result)
        : m_folder(withTrailingSlash(folder))
        , m_set(set)
        , m_check(check)
        , m_accept(accept)
        , m_host(host)
        , m_noteTemporary(noteTemporary)
        , m_damagedExponents(damagedExponents)
        , m_result(result) {}

    ~Rebuild() {
        for (std::size_t i = 0; i < m_temps.size(); ++i) {
            // Unfinished rebuilds are removed; their close cannot lose anything.
            static_cast<void>(m_temps[i].close());
            if (!m_tempPaths[i].empty())
                ::unlink(m_tempPaths[i].c_str());
        }
    }

    void run();
    // The exponents of the recovery slices used whose bytes failed their packet's MD5.
    const std::vector<std::uint32_t>& damagedSlices() const { return m_damagedSlices; }

private:
    bool fail(const std::string& path, int error, bool writing = false) {
        m_result.status = RecoveryRepair::Status::Failed;
        m_result.path = path;
        m_result.systemError = error;
        m_result.writing = writing || std::find(m_tempPaths.begin(), m_tempPaths.end(), path) != m_tempPaths.end();
        return false;
    }
    bool plan();
    bool solve();
    bool createTemps();
    bool openVolumes();
    bool openInputs();
    bool allocate();
    bool stopping();
    void hashRecoverySlices(std::int64_t size);
    bool recoverySlicesHeld();
    bool computeChunk(std::int64_t offset, std::int64_t size);
    void addShare(std::size_t laneIndex, std::int64_t offset, std::int64_t size);
    bool addInput(InputLane& lane, std::size_t inputIndex, std::int64_t offset, std::int64_t size);
    void sumGroup(InputLane& lane, std::size_t bytes);
    void rebuildShare(std::size_t laneIndex, std::int64_t offset, std::int64_t size);
    // Runs share(0, …) on this thread and share(1, …) beside it when there are two lanes; false
    // when a lane failed or a stop was asked for, the result saying which.
    bool onEveryLane(void (Rebuild::*share)(std::size_t, std::int64_t, std::int64_t), std::int64_t offset,
                     std::int64_t size);
    bool guessedInputsHeld() const;
    int writeSliceBytes(std::size_t file, std::int64_t slice, std::int64_t offset, const char* data, std::int64_t size,
                        std::string& failedPath);
    // Whether rebuilt file `t` is proven by `accept`, or has its length and MD5 and is not
    // refused by it: 0 or the errno.
    int proveRebuilt(std::size_t t, RebuiltVerdict& verdict);
    bool checkRebuilt();
    bool place(std::size_t t);
    bool verifyAndSwap();

    std::string m_folder;
    const RecoverySet& m_set;
    const RecoveryCheck& m_check;
    const RebuiltFileCheck& m_accept;
    OperationHost* m_host;
    const TemporaryNote& m_noteTemporary;
    const std::set<std::uint32_t>& m_damagedExponents;
    RecoveryRepair& m_result;
    std::vector<SliceAt> m_good;
    std::vector<SliceAt> m_lost;
    std::vector<RecoverySet::RecoverySlice> m_used;
    RecoveryCode::Solution m_solution;
    std::vector<Md5> m_usedHashes; // of each used recovery slice's packet, as its bytes are read
    std::vector<std::uint32_t> m_damagedSlices;
    std::vector<FileHandle> m_inputs; // per file of the set: open when it has whole slices
    // Asked of the host by the thread running the operation; the second lane only looks here.
    std::atomic<bool> m_stop{false};
    std::vector<std::size_t> m_toRebuild;    // files
    std::vector<std::ptrdiff_t> m_tempIndex; // per file: its rebuilt file, or -1
    std::vector<FileHandle> m_temps;
    std::vector<std::string> m_tempPaths;
    std::vector<std::uint8_t> m_refusedDescribed; // per rebuilt file: it matched its description, `accept` refused it
    // The MD5 of a rebuilt file of one slice, whose bytes are written in their order.
    std::vector<std::unique_ptr<Md5Lane>> m_tempHashes;
    std::vector<FileHandle> m_volumes;   // per used recovery slice's file
    std::vector<std::size_t> m_volumeOf; // per used recovery slice
    // Two threads share the reading and adding of the slices that are whole; the first lane's
    // sums begin as the recovery slices and end with the second's added in.
    std::vector<InputLane> m_lanes;
    std::int64_t m_chunk = 0;
};

bool Rebuild::plan() {
    std::size_t constantIndex = 0;
    for (std::size_t f = 0; f < m_set.files.size(); ++f) {
        const RecoveryCheck::FileState& state = m_check.files[f];
        for (std::size_t s = 0; s < state.goodSlices.size(); ++s, ++constantIndex)
            (state.goodSlices[s] ? m_good : m_lost)
                .push_back({f, static_cast<std::int64_t>(s), constantIndex, state.sizeOnly});
        // Another file's lost slices are solved for, as their shares are in every recovery slice,
        // but only a wanted file is written.
        m_tempIndex.push_back(state.lost() ? static_cast<std::ptrdiff_t>(m_toRebuild.size()) : -1);
        if (state.lost())
            m_toRebuild.push_back(f);
    }
    for (const RecoverySet::RecoverySlice& slice : m_set.recoverySlices) {
        if (!m_damagedExponents.contains(slice.exponent))
            m_used.push_back(slice);
    }
    if (m_lost.size() > m_used.size()) {
        m_result.status = RecoveryRepair::Status::NotEnough;
        m_result.moreNeeded = static_cast<std::int64_t>(m_lost.size() - m_used.size());
        return false;
    }
    if (m_lost.size() > RecoveryCode::MostLostSlices) {
        m_result.status = RecoveryRepair::Status::TooLarge;
        return false;
    }
    std::sort(m_used.begin(), m_used.end(), [](const auto& a, const auto& b) { return a.exponent < b.exponent; });
    m_used.resize(m_lost.size());
    return true;
}

bool Rebuild::stopping() {
    if (m_host && !m_stop.load(std::memory_order_relaxed) && m_host->stopRequested())
        m_stop.store(true, std::memory_order_relaxed);
    return m_stop.load(std::memory_order_relaxed);
}

bool Rebuild::solve() {
    std::vector<std::size_t> lost;
    for (const SliceAt& slice : m_lost)
        lost.push_back(slice.constantIndex);
    std::vector<std::uint32_t> exponents;
    for (const RecoverySet::RecoverySlice& slice : m_used)
        exponents.push_back(slice.exponent);
    switch (m_solution.solve(lost, exponents, [this] { return stopping(); })) {
    case RecoveryCode::Solution::Outcome::Solved:
        return true;
    case RecoveryCode::Solution::Outcome::Singular:
        m_result.status = RecoveryRepair::Status::Unsolvable;
        return false;
    case RecoveryCode::Solution::Outcome::Stopped:
        m_result.status = RecoveryRepair::Status::Stopped;
        return false;
    }
    return false;
}

bool Rebuild::createTemps() {
    for (const std::size_t f : m_toRebuild) {
        const std::string path = m_folder + m_set.files[f].name;
        FileHandle temp;
        std::string tempPath;
        if (const int error = createFileBeside(path, temp, tempPath); error != 0)
            return fail(path, error, true);
        m_temps.push_back(std::move(temp));
        m_tempPaths.push_back(tempPath);
        std::string failedPath;
        if (m_noteTemporary) {
            if (const int error = m_noteTemporary(tempPath, m_temps.back().fd(), failedPath); error != 0)
                return fail(failedPath, error, true);
        }
        m_tempHashes.push_back(m_set.slicesOf(m_set.files[f]) == 1 ? std::make_unique<Md5Lane>() : nullptr);
        if (retryOnInterrupt([&] { return ::ftruncate(m_temps.back().fd(), m_set.files[f].length); }) != 0)
            return fail(tempPath, errno);
    }
    return true;
}

int Rebuild::writeSliceBytes(std::size_t file, std::int64_t slice, std::int64_t offset, const char* data,
                             std::int64_t size, std::string& failedPath) {
    const std::ptrdiff_t temp = m_tempIndex[file];
    if (temp < 0)
        return 0;
    const std::int64_t at = slice * m_set.sliceSize + offset;
    const std::int64_t length = std::min(size, m_set.files[file].length - at);
    if (length <= 0)
        return 0;
    if (const int error = writeAt(m_temps[temp].fd(), data, static_cast<std::size_t>(length), at); error != 0) {
        failedPath = m_tempPaths[temp];
        return error;
    }
    // Only a file lost whole has a hash made as it is written: no lane writes into it.
    if (m_tempHashes[temp] && !m_tempHashes[temp]->add(data, static_cast<std::size_t>(length))) {
        failedPath = m_tempPaths[temp];
        return ENOMEM;
    }
    return 0;
}

bool Rebuild::openVolumes() {
    std::vector<std::string> paths;
    for (const RecoverySet::RecoverySlice& slice : m_used) {
        auto found = std::find(paths.begin(), paths.end(), slice.path);
        if (found == paths.end()) {
            FileHandle volume;
            if (const int error = openForReading(slice.path, volume); error != 0)
                return fail(slice.path, error);
            m_volumes.push_back(std::move(volume));
            found = paths.insert(paths.end(), slice.path);
        }
        m_volumeOf.push_back(static_cast<std::size_t>(found - paths.begin()));
        m_usedHashes.push_back(RecoveryPackets::recoverySliceHash(m_set.id, slice.exponent));
    }
    return true;
}

// Each file with whole slices is opened once for the whole rebuild.
bool Rebuild::openInputs() {
    m_inputs.resize(m_set.files.size());
    for (const SliceAt& input : m_good) {
        FileHandle& handle = m_inputs[input.file];
        if (handle.isOpen())
            continue;
        const std::string path = m_folder + m_set.files[input.file].name;
        if (const int error = openForReading(path, handle, ReadAhead::Undecided); error != 0)
            return fail(path, error);
    }
    return true;
}

bool Rebuild::allocate() {
    m_lanes.resize(m_good.size() >= 2 ? 2 : 1);
    const auto buffers = static_cast<std::int64_t>(m_lanes.size() * (m_used.size() + InputGroup + 1));
    const auto page = static_cast<std::int64_t>(PageAlignment);
    m_chunk = std::clamp<std::int64_t>(RepairBufferBudget / buffers / page * page, page, ChunkSize);
    m_chunk = std::min(m_chunk, m_set.sliceSize);
    bool allocated = true;
    for (InputLane& lane : m_lanes) {
        lane.sums.resize(m_used.size());
        lane.crcs.assign(m_good.size(), 0);
        allocated = allocated && lane.output.allocate(m_chunk);
        allocated = allocated && lane.input.allocate(static_cast<std::int64_t>(planeBytes(m_chunk) * InputGroup));
        for (Buffer& sum : lane.sums)
            allocated = allocated && sum.allocate(m_chunk);
    }
    return allocated || fail(m_folder + m_set.files[m_toRebuild.front()].name, ENOMEM);
}

// Reads the input's bytes into the lane's group, to be summed with the group.
bool Rebuild::addInput(InputLane& lane, std::size_t inputIndex, std::int64_t offset, std::int64_t size) {
    const SliceAt& input = m_good[inputIndex];
    char* const into = lane.input.get() + lane.group.size() * planeBytes(m_chunk);
    lane.group.push_back(inputIndex);
    const RecoverySet::File& file = m_set.files[input.file];
    const std::int64_t at = input.slice * m_set.sliceSize + offset;
    const std::int64_t wanted = std::clamp<std::int64_t>(file.length - at, 0, size);
    const std::int64_t got = readUpTo(m_inputs[input.file].fd(), into, static_cast<std::size_t>(wanted), at);
    if (got < 0) {
        lane.failedPath = m_folder + file.name;
        lane.error = errno;
        return false;
    }
    // Bytes past the end, the slice's padding or a checked short file's, are zeros.
    std::fill(into + got, into + planeBytes(size), 0);
    if (m_host)
        m_host->byteCounter().fetch_add(got, std::memory_order_relaxed);
    // The padded slice's CRC32, as its offsets come in order.
    if (input.unproven)
        lane.crcs[inputIndex] = crc32Update(lane.crcs[inputIndex], into, static_cast<std::size_t>(size));
    lane.error = writeSliceBytes(input.file, input.slice, offset, into, size, lane.failedPath);
    Gf16::toPlanes(into, planeBytes(size));
    return lane.error == 0;
}

// Adds the group's bytes times their constants into the lane's sums, and empties the group.
void Rebuild::sumGroup(InputLane& lane, std::size_t bytes) {
    const std::size_t count = lane.group.size();
    std::vector<Gf16::PreparedFactor> factors(m_used.size() * count);
    for (std::size_t j = 0; j < m_used.size(); ++j) {
        for (std::size_t g = 0; g < count; ++g)
            factors[j * count + g] =
                Gf16::prepareFactor(RecoveryCode::factor(m_good[lane.group[g]].constantIndex, m_used[j].exponent));
    }
    std::vector<const char*> sources(count);
    for (std::size_t at = 0; at < bytes; at += SumBlock) {
        const std::size_t step = std::min(SumBlock, bytes - at);
        for (std::size_t g = 0; g < count; ++g)
            sources[g] = lane.input.get() + g * planeBytes(m_chunk) + at;
        for (std::size_t j = 0; j < m_used.size(); ++j)
            Gf16::multiplyAddPlanes(&factors[j * count], sources.data(), count, lane.sums[j].get() + at, step);
    }
    lane.group.clear();
}

// The lane takes every other whole slice into sums of its own (the first lane's start as the
// recovery slices).
void Rebuild::addShare(std::size_t laneIndex, std::int64_t offset, std::int64_t size) {
    InputLane& lane = m_lanes[laneIndex];
    lane.group.clear();
    if (laneIndex > 0) {
        for (Buffer& sum : lane.sums)
            std::fill(sum.get(), sum.get() + planeBytes(size), 0);
    }
    for (std::size_t i = laneIndex; i < m_good.size(); i += m_lanes.size()) {
        if (!addInput(lane, i, offset, size))
            return;
        if (lane.group.size() == InputGroup || i + m_lanes.size() >= m_good.size())
            sumGroup(lane, planeBytes(size));
        // Only the first lane runs on the operation's thread, which may ask the host.
        if (laneIndex == 0 ? stopping() : m_stop.load(std::memory_order_relaxed))
            return;
    }
}

void Rebuild::hashRecoverySlices(std::int64_t size) {
    for (std::size_t j = 0; j < m_used.size(); ++j)
        m_usedHashes[j].update(m_lanes.front().sums[j].get(), static_cast<std::size_t>(size));
}

// A recovery slice whose bytes are not the ones its packet was written with is damaged: the
// rebuild is not used, and is done again without it where enough others are left.
bool Rebuild::recoverySlicesHeld() {
    for (std::size_t j = 0; j < m_used.size(); ++j) {
        if (m_usedHashes[j].digest() != m_used[j].packetHash) {
            if (m_damagedSlices.empty())
                m_result.path = m_used[j].path;
            m_damagedSlices.push_back(m_used[j].exponent);
        }
    }
    if (m_damagedSlices.empty())
        return true;
    m_result.status = RecoveryRepair::Status::DamagedRecovery;
    return false;
}

bool Rebuild::computeChunk(std::int64_t offset, std::int64_t size) {
    const auto bytes = static_cast<std::size_t>(size);
    std::vector<Buffer>& sums = m_lanes.front().sums;
    for (std::size_t j = 0; j < m_used.size(); ++j) {
        const int error = readAt(m_volumes[m_volumeOf[j]].fd(), sums[j].get(), bytes, m_used[j].dataOffset + offset);
        if (error != 0)
            return fail(m_used[j].path, error);
    }
    hashRecoverySlices(size);
    // The sums are made in the kernel's layout, whole blocks of it (the buffers are whole pages).
    const std::size_t planes = planeBytes(size);
    for (Buffer& sum : sums)
        Gf16::toPlanes(sum.get(), planes);
    if (!onEveryLane(&Rebuild::addShare, offset, size))
        return false;
    for (std::size_t lane = 1; lane < m_lanes.size(); ++lane) {
        for (std::size_t j = 0; j < m_used.size(); ++j)
            Gf16::multiplyRegion(1, m_lanes[lane].sums[j].get(), sums[j].get(), planes, true);
    }
    return onEveryLane(&Rebuild::rebuildShare, offset, size);
}

bool Rebuild::onEveryLane(void (Rebuild::*share)(std::size_t, std::int64_t, std::int64_t), std::int64_t offset,
                          std::int64_t size) {
    if (m_lanes.size() > 1) {
        std::future<void> second = std::async(std::launch::async, share, this, 1, offset, size);
        (this->*share)(0, offset, size);
        second.get();
    } else {
        (this->*share)(0, offset, size);
    }
    for (const InputLane& lane : m_lanes) {
        if (lane.error != 0)
            return fail(lane.failedPath, lane.error);
    }
    if (m_stop.load(std::memory_order_relaxed)) {
        m_result.status = RecoveryRepair::Status::Stopped;
        return false;
    }
    return true;
}

// What is left of each recovery slice is the lost slices' share; the solution sorts it out. The
// lane makes every other lost slice's chunk, in the kernel's layout from the sums in it.
void Rebuild::rebuildShare(std::size_t laneIndex, std::int64_t offset, std::int64_t size) {
    InputLane& lane = m_lanes[laneIndex];
    const std::vector<Buffer>& sums = m_lanes.front().sums;
    const std::size_t planes = planeBytes(size);
    std::vector<Gf16::PreparedFactor> factors(m_used.size());
    std::vector<const char*> sources(m_used.size());
    for (std::size_t k = laneIndex; k < m_lost.size(); k += m_lanes.size()) {
        if (m_tempIndex[m_lost[k].file] < 0)
            continue; // another file's slice: solved for, never written
        // Only the first lane runs on the operation's thread, which may ask the host.
        if (laneIndex == 0 ? stopping() : m_stop.load(std::memory_order_relaxed))
            return;
        for (std::size_t j = 0; j < m_used.size(); ++j)
            factors[j] = Gf16::prepareFactor(m_solution.at(k, j));
        std::fill(lane.output.get(), lane.output.get() + planes, 0);
        for (std::size_t at = 0; at < planes; at += SumBlock) {
            for (std::size_t j = 0; j < m_used.size(); ++j)
                sources[j] = sums[j].get() + at;
            Gf16::multiplyAddPlanes(factors.data(), sources.data(), m_used.size(), lane.output.get() + at,
                                    std::min(SumBlock, planes - at));
        }
        Gf16::fromPlanes(lane.output.get(), planes);
        lane.error = writeSliceBytes(m_lost[k].file, m_lost[k].slice, offset, lane.output.get(), size, lane.failedPath);
        if (lane.error != 0)
            return;
    }
}

// Every slice taken as whole by its file's size matched its CRC32 as it was read.
bool Rebuild::guessedInputsHeld() const {
    for (std::size_t i = 0; i < m_good.size(); ++i) {
        const SliceAt& input = m_good[i];
        const std::uint32_t crc = m_lanes[i % m_lanes.size()].crcs[i];
        if (input.unproven && crc != m_set.files[input.file].slices[static_cast<std::size_t>(input.slice)].crc)
            return false;
    }
    return true;
}

int Rebuild::proveRebuilt(std::size_t t, RebuiltVerdict& verdict) {
    const RecoverySet::File& file = m_set.files[m_toRebuild[t]];
    if (m_accept) {
        if (const int error = m_accept(m_tempPaths[t], file.name, verdict); error != 0)
            return error;
    }
    // A stronger proof makes the MD5 needless; a refusal needs it to tell a wrong rebuild from
    // recovery files that describe other bytes.
    if (verdict == RebuiltVerdict::Proven)
        return 0;
    Md5Digest digest{};
    std::int64_t length = file.length;
    if (m_tempHashes[t])
        digest = m_tempHashes[t]->digest();
    else if (const int error = hashFile(m_tempPaths[t], digest, length); error != 0)
        return error;
    if (digest != file.hash || length != file.length)
        verdict = RebuiltVerdict::Refused;
    else if (verdict == RebuiltVerdict::Refused)
        m_refusedDescribed[t] = true;
    return 0;
}

bool Rebuild::checkRebuilt() {
    for (std::size_t t = 0; t < m_toRebuild.size(); ++t) {
        // On the disk before anything takes its name.
        if (retryOnInterrupt([&] { return ::fsync(m_temps[t].fd()); }) != 0)
            return fail(m_tempPaths[t], errno);
        if (const int error = m_temps[t].close(); error != 0)
            return fail(m_tempPaths[t], error);
    }
    // Each rebuilt file is read again, two at a time.
    std::vector<RebuiltVerdict> verdicts(m_toRebuild.size(), RebuiltVerdict::NoWord);
    m_refusedDescribed.assign(m_toRebuild.size(), false);
    const ItemsEnd end =
        runStoppableItems(m_toRebuild.size(), m_host, [&](std::size_t t) { return proveRebuilt(t, verdicts[t]); });
    if (end.stopped) {
        m_result.status = RecoveryRepair::Status::Stopped;
        return false;
    }
    if (end.error != 0)
        return fail(m_tempPaths[end.index], end.error);
    for (std::size_t t = 0; t < m_toRebuild.size(); ++t) {
        if (verdicts[t] == RebuiltVerdict::Refused) {
            m_result.status = RecoveryRepair::Status::Mismatch;
            m_result.path = m_folder + m_set.files[m_toRebuild[t]].name;
            m_result.refused = m_refusedDescribed[t];
            return false;
        }
    }
    // The rebuilt files' names are durable before a damaged file is moved aside.
    if (const int error = syncFolder(m_folder); error != 0)
        return fail(folderOf(m_folder + "."), error, true);
    return true;
}

// The damaged file moves aside, the rebuilt one takes its name; a failed move puts the damaged
// file back, or names where both are.
bool Rebuild::place(std::size_t t) {
    const std::size_t f = m_toRebuild[t];
    const std::string& name = m_set.files[f].name;
    const std::string path = m_folder + name;
    RecoveryRepair::Rebuilt rebuilt{name, {}};
    if (m_check.files[f].present) {
        int error = EEXIST;
        for (int attempt = 1; error == EEXIST && attempt < DamagedNameAttempts; ++attempt) {
            rebuilt.damagedKeptAs = damagedFileName(name, attempt);
            error = renameNoReplace(path, m_folder + rebuilt.damagedKeptAs);
        }
        if (error != 0)
            return fail(m_folder + rebuilt.damagedKeptAs, error, true);
    }
    if (const int error = renameNoReplace(m_tempPaths[t], path); error != 0) {
        if (!rebuilt.damagedKeptAs.empty() && renameNoReplace(m_folder + rebuilt.damagedKeptAs, path) != 0) {
            m_result.stranded.push_back({name, fileNameOf(m_tempPaths[t]), rebuilt.damagedKeptAs});
            m_tempPaths[t].clear(); // the checked rebuild stays where the message says
        }
        return fail(path, error, true);
    }
    m_tempPaths[t].clear();
    m_result.rebuilt.push_back(rebuilt);
    return true;
}

bool Rebuild::verifyAndSwap() {
    if (!guessedInputsHeld()) {
        m_result.status = RecoveryRepair::Status::GuessWrong;
        return false;
    }
    if (!checkRebuilt())
        return false;
    for (std::size_t t = 0; t < m_toRebuild.size(); ++t) {
        if (!place(t))
            return false;
    }
    if (const int error = syncFolder(m_folder); error != 0)
        return fail(folderOf(m_folder + "."), error, true);
    return true;
}

void Rebuild::run() {
    if (!plan() || !solve() || !openVolumes() || !openInputs() || !createTemps() || !allocate())
        return;
    if (m_host) {
        m_host->byteCounter().store(0);
        m_host->currentFile(m_set.files[m_toRebuild.front()].name);
    }
    for (std::int64_t offset = 0; offset < m_set.sliceSize; offset += m_chunk) {
        if (!computeChunk(offset, std::min(m_chunk, m_set.sliceSize - offset)))
            return;
        if (stopping()) {
            m_result.status = RecoveryRepair::Status::Stopped;
            return;
        }
    }
    if (recoverySlicesHeld() && verifyAndSwap())
        m_result.status = RecoveryRepair::Status::Repaired;
}

} // namespace

std::string damagedFileName(const std::string& name, int attempt) {
    return name + ".damaged" + (attempt > 1 ? "-" + std::to_string(attempt) : std::string());
}

RecoveryRepair repairRecoverySet(const std::string& folder, const RecoverySet& set, const RecoveryCheck& check,
                                 const RebuiltFileCheck& accept, OperationHost* host,
                                 const TemporaryNote& noteTemporary) {
    RecoveryRepair result;
    if (check.whole())
        return result;
    std::vector<std::string> damaged;
    // Each round that finds damaged recovery slices passes them over, as long as enough are left.
    std::set<std::uint32_t> damagedExponents;
    for (;;) {
        result = {};
        Rebuild rebuild(folder, set, check, accept, host, noteTemporary, damagedExponents, result);
        rebuild.run();
        if (result.status != RecoveryRepair::Status::DamagedRecovery)
            break;
        damagedExponents.insert(rebuild.damagedSlices().begin(), rebuild.damagedSlices().end());
        damaged.push_back(result.path);
        if (check.missingSlices > static_cast<std::int64_t>(set.recoverySlices.size() - damagedExponents.size()))
            break;
    }
    for (const std::string& path : damaged) {
        if (std::find(result.damagedRecoveryFiles.begin(), result.damagedRecoveryFiles.end(), path) ==
            result.damagedRecoveryFiles.end())
            result.damagedRecoveryFiles.push_back(path);
    }
    return result;
}
