/*
 * Reads what the recovery files of one set in a folder say about it into a RecoverySet.
 * readRecoverySet lists the folder, putting the index file first, and hands the names to a
 * SetReader. The reader opens each file once, walks them in that order until one holds a main
 * packet that passes both its MD5 checks, and takes the set id and file list from it. Only then
 * does it walk every opened file again, keeping descriptions, slice checksums and the positions of
 * recovery slices that carry that set id. Last, it judges the slice size against the real file
 * sizes and lists parts no description names; anything it cannot use is recorded in `passedOver`.
 */
#include "engine/recovery/RecoverySet.h"

#include "engine/io/FolderFile.h"
#include "engine/io/FolderListing.h"
#include "engine/io/InterruptRetry.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/PacketScan.h"
#include "engine/recovery/RecoveryCode.h"
#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <sys/stat.h>

namespace {

using namespace RecoveryPackets;
using Verdict = PacketScan::Verdict;

// Critical packets are small: the largest a set needs is a main packet naming 65,536 files, or
// the slice checksums of every slice a set can have. Anything larger is damaged or hostile, and
// is never read into memory.
constexpr std::uint64_t LargestCriticalBody = (std::uint64_t{1} << 20) + 16;
constexpr std::size_t LongestName = 255; // a file name in a folder, as every name of a set is
// Exponents from 65535 on repeat the factors of smaller ones: such slices add nothing.
constexpr std::uint32_t ExponentLimit = 65535;
// Lengths and slice sizes are read as unsigned 64-bit numbers and refused above this, so the casts
// to std::int64_t that follow never wrap.
constexpr std::uint64_t LargestLength = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Copies one digest's worth of bytes from any position in a packet body; the caller must have
// checked that those bytes lie inside the body.
Md5Digest digestAt(const char* bytes) {
    Md5Digest digest{};
    std::memcpy(digest.data(), bytes, digest.size());
    return digest;
}

// Names of the recovery files of the set in the folder, the index first, and of its parts.
int listRecoveryFiles(const std::string& folder, const std::string& setName, std::vector<std::string>& names,
                      std::vector<std::string>& parts) {
    // A listing failure returns its errno before anything is added; names matching neither test
    // are ignored, and both lists are appended to, not cleared.
    std::vector<FolderEntry> entries;
    if (const int error = listFolder(folder, entries); error != 0)
        return error;
    for (const FolderEntry& entry : entries) {
        if (isRecoveryFileOf(entry.name, setName))
            names.push_back(entry.name);
        else if (isPartOfSet(entry.name, setName))
            parts.push_back(entry.name);
    }
    // The index name sorts before every other name and the rest sort by bytes, so the index's main
    // packet is tried first. For example, {"a.vol01+02.par2", "a.par2"} becomes {"a.par2",
    // "a.vol01+02.par2"}.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const bool aIndex = a == indexFileName(setName);
        const bool bIndex = b == indexFileName(setName);
        return aIndex != bIndex ? aIndex : a < b;
    });
    return 0;
}

// The body of a critical packet, read only when it is of a size a set can need, and taken only
// when its MD5 is the one its header gives.
Verdict readBody(PacketScan& scan, const PacketHeader& header, std::int64_t at, std::string& body, int& error) {
    // A header claiming a larger body is judged Damaged without any read, so a forged size never
    // makes a large allocation.
    if (header.bodySize() > LargestCriticalBody)
        return Verdict::Damaged;
    body.resize(static_cast<std::size_t>(header.bodySize()));
    error = scan.read(at + static_cast<std::int64_t>(HeaderSize), body.data(), body.size());
    // A failed read ends the walk with End and leaves the errno in `error` for the caller to
    // weigh.
    if (error != 0)
        return Verdict::End;
    // The packet hash is recomputed over set id, type and body, in the order the header's hash was
    // made.
    Md5 hash;
    hash.update(header.setId.data(), header.setId.size());
    hash.update(header.type.data(), header.type.size());
    hash.update(body.data(), body.size());
    return hash.digest() == header.packetHash ? Verdict::Taken : Verdict::Damaged;
}

// A recovery file opened for reading.
struct Volume {
    std::string name;
    FileHandle file;
    std::int64_t size = 0;
};

// Holds references to the caller's set and stop function, so both must outlive it; `m_body` is one
// buffer reused for every packet read.
class SetReader {
public:
    SetReader(const std::string& folder, RecoverySet& set, const std::function<bool()>& stop)
        : m_folder(withTrailingSlash(folder))
        , m_set(set)
        , m_stop(stop) {}

    int read(const std::vector<std::string>& names, const std::vector<std::string>& parts, bool& found,
             std::string& failedPath);

private:
    void open(const std::vector<std::string>& names, int folderFd);
    int findMain(Volume& volume, bool& found);
    bool takeMain(const std::string& body);
    int collect(Volume& volume);
    Verdict visit(PacketScan& scan, const Volume& volume, const PacketHeader& header, std::int64_t at, int& error,
                  bool& ofSet);
    Verdict takeDescription(const std::string& body);
    Verdict takeChecksums(const std::string& body);
    Verdict takeSlice(PacketScan& scan, const Volume& volume, const PacketHeader& header, std::int64_t at, int& error);
    RecoverySet::File* fileWithId(const char* id);
    void passOver(const std::string& name, RecoverySet::PassedOver::Why why, int error = 0);
    void judgeSliceSize(int folderFd);
    void findUndescribed(const std::vector<std::string>& parts, int folderFd);

    std::string m_folder;
    RecoverySet& m_set;
    const std::function<bool()>& m_stop;
    std::vector<Volume> m_volumes;
    // Maps each file id from the main packet to its position in `m_set.files`; fileWithId looks
    // ids up through it.
    std::map<Md5Digest, std::size_t> m_fileIndex;
    // One flag per exponent below ExponentLimit, so only the first slice seen for each exponent is
    // kept.
    std::vector<bool> m_exponentTaken;
    std::int64_t m_checkEntries = 0; // slice checksums taken, of every file
    std::string m_body;
};

void SetReader::passOver(const std::string& name, RecoverySet::PassedOver::Why why, int error) {
    m_set.passedOver.push_back({name, why, error});
}

void SetReader::open(const std::vector<std::string>& names, int folderFd) {
    for (const std::string& name : names) {
        Volume volume;
        // Opening failures are recorded as Unreadable and non-regular files as NotRegularFile;
        // only a file left open is kept for reading.
        const FolderFileOpening opening = openRegularFileIn(folderFd, name, volume.file);
        if (opening.systemError != 0)
            passOver(name, RecoverySet::PassedOver::Why::Unreadable, opening.systemError);
        else if (!opening.regular)
            passOver(name, RecoverySet::PassedOver::Why::NotRegularFile);
        if (!volume.file.isOpen())
            continue;
        volume.name = name;
        // The size taken at opening bounds every later scan of this file.
        volume.size = opening.identity.size;
        m_volumes.push_back(std::move(volume));
    }
}

// The body is an 8-byte slice size, a 4-byte count, then one 16-byte id per file. The count is
// checked against the room the body has, so no id is read past its end: a 44-byte body holds at
// most (44 - 12) / 16 = 2 ids. On failure the set keeps no files, so complete() is false.
bool SetReader::takeMain(const std::string& body) {
    if (body.size() < 12)
        return false;
    const std::uint64_t sliceSize = readNumber(body.data(), 8);
    const std::uint64_t count = readNumber(body.data() + 8, 4);
    if (sliceSize == 0 || sliceSize % 4 != 0 || sliceSize > LargestLength || count == 0 ||
        count > (body.size() - 12) / 16)
        return false;
    m_set.sliceSize = static_cast<std::int64_t>(sliceSize);
    for (std::uint64_t i = 0; i < count; ++i) {
        RecoverySet::File file;
        file.id = digestAt(body.data() + 12 + i * 16);
        // The same file twice makes the set's order, and with it every constant, ambiguous.
        if (!m_fileIndex.emplace(file.id, m_set.files.size()).second) {
            // Clearing files and slice size leaves the found set unusable rather than
            // half-ordered.
            m_set.files.clear();
            m_set.sliceSize = 0;
            return false;
        }
        m_set.files.push_back(file);
    }
    return true;
}

// The set is the one whose main packet comes first, the index's before the volumes'. One whose
// main packet is whole but describes no usable set is found, and unusable.
int SetReader::findMain(Volume& volume, bool& found) {
    // Packets other than the main one are skipped. A main packet is taken only when its body
    // matches the header's hash and the body's own MD5 equals the set id, because the set id is
    // defined as the MD5 of the main body. Taking one returns End, so the walk stops at the first
    // good main packet.
    PacketScan scan(volume.file.fd(), volume.size);
    bool damaged = false;
    const int error = scan.walk(
        [&](const PacketHeader& header, std::int64_t at, int& readError) {
            if (!header.is(MainType))
                return Verdict::Skipped;
            const Verdict verdict = readBody(scan, header, at, m_body, readError);
            if (verdict != Verdict::Taken || Md5::of(m_body.data(), m_body.size()) != header.setId)
                return verdict == Verdict::End ? verdict : Verdict::Damaged;
            found = true;
            m_set.id = header.setId;
            takeMain(m_body);
            return Verdict::End;
        },
        m_stop, damaged);
    // A failed read is told when the file is read for the set's packets.
    return error == ECANCELED ? error : 0;
}

// Reads 16 bytes at `id`; an id the main packet did not list yields nullptr.
RecoverySet::File* SetReader::fileWithId(const char* id) {
    const auto found = m_fileIndex.find(digestAt(id));
    return found == m_fileIndex.end() ? nullptr : &m_set.files[found->second];
}

// The body is the file id at 0, the file's MD5 at 16, its first-16k MD5 at 32, the length at 48,
// and the name from 56 up to the end or the first zero byte, so padding zeros are trimmed.
Verdict SetReader::takeDescription(const std::string& body) {
    if (body.size() < 56)
        return Verdict::Damaged;
    RecoverySet::File* file = fileWithId(body.data());
    if (!file)
        return Verdict::Damaged;
    const std::uint64_t length = readNumber(body.data() + 48, 8);
    const std::string name(body.data() + 56, strnlen(body.data() + 56, body.size() - 56));
    const Md5Digest hash16k = digestAt(body.data() + 32);
    // The id is made of the other fields: a description that does not give it back is not this file's.
    if (length > LargestLength || name.size() > LongestName || fileId(hash16k, length, name) != file->id)
        return Verdict::Damaged;
    file->hash = digestAt(body.data() + 16);
    file->hash16k = hash16k;
    file->length = static_cast<std::int64_t>(length);
    file->name = name;
    return Verdict::Taken;
}

Verdict SetReader::takeChecksums(const std::string& body) {
    // After the 16-byte file id, each entry is 20 bytes: a 16-byte MD5 and a 4-byte CRC. A 76-byte
    // body therefore gives (76 - 16) / 20 = 3 entries, and a body with any remainder is Damaged.
    RecoverySet::File* file = body.size() >= 16 ? fileWithId(body.data()) : nullptr;
    if (!file || (body.size() - 16) % 20 != 0)
        return Verdict::Damaged;
    const auto entries = static_cast<std::int64_t>((body.size() - 16) / 20);
    // The running total across all files is capped at MostInputSlices, so memory for checksums
    // stays bounded whatever the packets claim.
    if (m_checkEntries + entries > static_cast<std::int64_t>(RecoveryCode::MostInputSlices))
        return Verdict::Damaged;
    m_checkEntries += entries;
    for (std::size_t at = 16; at + 20 <= body.size(); at += 20)
        file->slices.push_back(
            {digestAt(body.data() + at), static_cast<std::uint32_t>(readNumber(body.data() + at + 16, 4))});
    return Verdict::Taken;
}

// A recovery slice is taken by its header alone: its bytes are proven by its MD5 as a repair
// reads them. One of another size than the set's is damaged.
Verdict SetReader::takeSlice(PacketScan& scan, const Volume& volume, const PacketHeader& header, std::int64_t at,
                             int& error) {
    // The body must be a 4-byte exponent plus exactly one slice, and a slice size must already be
    // known from the main packet; only the exponent is read here.
    if (m_set.sliceSize <= 0 || header.bodySize() != 4 + static_cast<std::uint64_t>(m_set.sliceSize))
        return Verdict::Damaged;
    char exponentBytes[4];
    error = scan.read(at + static_cast<std::int64_t>(HeaderSize), exponentBytes, 4);
    if (error != 0)
        return Verdict::End;
    const auto exponent = static_cast<std::uint32_t>(readNumber(exponentBytes, 4));
    if (exponent >= ExponentLimit)
        return Verdict::Damaged;
    // A second slice with an exponent already taken is Skipped rather than Damaged. The kept one
    // is the first in file order, index first.
    if (m_exponentTaken[exponent])
        return Verdict::Skipped;
    m_exponentTaken[exponent] = true;
    // The recorded offset points past header and exponent to the slice's data.
    m_set.recoverySlices.push_back({m_folder + volume.name, at + static_cast<std::int64_t>(HeaderSize) + 4,
                                    m_set.sliceSize, exponent, header.packetHash});
    return Verdict::Taken;
}

Verdict SetReader::visit(PacketScan& scan, const Volume& volume, const PacketHeader& header, std::int64_t at,
                         int& error, bool& ofSet) {
    // Packets of other sets are skipped without marking the file as of this set; a damaged
    // recovery slice does not mark it either.
    if (header.setId != m_set.id)
        return Verdict::Skipped;
    if (header.is(RecoverySliceType)) {
        const Verdict verdict = takeSlice(scan, volume, header, at, error);
        ofSet = ofSet || verdict != Verdict::Damaged;
        return verdict;
    }
    const bool description = header.is(FileDescriptionType);
    const bool checksums = header.is(SliceChecksumType);
    if (!description && !checksums && !header.is(MainType))
        return Verdict::Skipped;
    // A copy of a packet already taken is not read again.
    if (header.bodySize() >= 16 && (description || checksums)) {
        char id[16];
        error = scan.read(at + static_cast<std::int64_t>(HeaderSize), id, 16);
        if (error != 0)
            return Verdict::End;
        const RecoverySet::File* file = fileWithId(id);
        if (file && (description ? !file->name.empty() : !file->slices.empty())) {
            ofSet = true;
            return Verdict::Skipped;
        }
    }
    // Copies of the main packet are verified like any other packet and are simply Taken.
    const Verdict verdict = readBody(scan, header, at, m_body, error);
    if (verdict != Verdict::Taken)
        return verdict;
    ofSet = true;
    if (description)
        return takeDescription(m_body);
    if (checksums)
        return takeChecksums(m_body);
    return Verdict::Taken;
}

int SetReader::collect(Volume& volume) {
    PacketScan scan(volume.file.fd(), volume.size);
    bool damaged = false;
    bool ofSet = false;
    const int error = scan.walk([&](const PacketHeader& header, std::int64_t at,
                                    int& readError) { return visit(scan, volume, header, at, readError, ofSet); },
                                m_stop, damaged);
    if (error == ECANCELED)
        return error;
    // A file that fails to read loses every recovery slice already recorded from it, and is passed
    // over as Unreadable rather than ending the read.
    if (error != 0) {
        // Its slices would fail the repair that reads them.
        const std::string path = m_folder + volume.name;
        std::erase_if(m_set.recoverySlices,
                      [&](const RecoverySet::RecoverySlice& slice) { return slice.path == path; });
        passOver(volume.name, RecoverySet::PassedOver::Why::Unreadable, error);
        return 0;
    }
    // A file with damaged packets but some of the set is both passed over as Damaged and listed in
    // recoveryFiles.
    if (damaged)
        passOver(volume.name, RecoverySet::PassedOver::Why::Damaged);
    else if (!ofSet)
        passOver(volume.name, RecoverySet::PassedOver::Why::Foreign);
    if (ofSet)
        m_set.recoveryFiles.push_back(volume.name);
    return 0;
}

// The largest size is taken from the opened recovery files and from each described file present
// beside them as a regular file; names containing '/' are not looked up.
void SetReader::judgeSliceSize(int folderFd) {
    std::int64_t largest = 0;
    for (const Volume& volume : m_volumes)
        largest = std::max(largest, volume.size);
    for (const RecoverySet::File& file : m_set.files) {
        struct stat status {};
        if (!file.name.empty() && file.name.find('/') == std::string::npos &&
            ::fstatat(folderFd, file.name.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode))
            largest = std::max<std::int64_t>(largest, status.st_size);
    }
    // The largest size is rounded up to a multiple of 4 before comparing: a largest size of 10
    // rounds to 12, so a slice size of 12 fits and 16 does not.
    m_set.sliceSizeFitsFiles = m_set.sliceSize <= (largest + 3) / 4 * 4;
}

// An empty part past the described ones is what a split of a multiple of the part size writes.
void SetReader::findUndescribed(const std::vector<std::string>& parts, int folderFd) {
    // The views point into the names in `m_set.files`, which are not changed while the set is in
    // use.
    std::set<std::string_view> described;
    for (const RecoverySet::File& file : m_set.files)
        described.insert(file.name);
    for (const std::string& part : parts) {
        struct stat status {};
        // A part no description names is listed unless it is an empty regular file. A part that
        // cannot be inspected, is not regular (a link counts, as links are not followed), or holds
        // bytes is listed.
        if (!described.contains(part) && (::fstatat(folderFd, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                                          !S_ISREG(status.st_mode) || status.st_size > 0))
            m_set.undescribedParts.push_back(part);
    }
    std::sort(m_set.undescribedParts.begin(), m_set.undescribedParts.end());
}

int SetReader::read(const std::vector<std::string>& names, const std::vector<std::string>& parts, bool& found,
                    std::string& failedPath) {
    const std::string folder = m_folder;
    FileHandle folderHandle;
    // The folder is opened once, and every later open and fstatat is made relative to this
    // descriptor; the handle closes it on return.
    const int folderFd = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) {
        failedPath = folder;
        return errno;
    }
    folderHandle = FileHandle(folderFd, folder);
    open(names, folderFd);
    // The search stops at the first file holding a usable main packet; only a stop request returns
    // early.
    for (Volume& volume : m_volumes) {
        if (const int error = findMain(volume, found); error != 0)
            return error;
        if (found)
            break;
    }
    if (!found)
        return 0;
    // The exponent flags are only allocated once a set is known.
    m_exponentTaken.assign(ExponentLimit, false);
    for (Volume& volume : m_volumes) {
        if (const int error = collect(volume); error != 0)
            return error;
    }
    // `described` follows from whether a description was taken; complete() checks the checksum
    // count separately.
    for (RecoverySet::File& file : m_set.files)
        file.described = !file.name.empty();
    judgeSliceSize(folderFd);
    findUndescribed(parts, folderFd);
    return 0;
}

} // namespace

// Apart from the index, a name needs the set name plus ".vol" in front, ".par2" at the end, and at
// least one character between them: "x.vol.par2" is refused (10 is not > 5 + 5), while
// "x.vol0.par2" is taken.
bool isRecoveryFileOf(const std::string& name, const std::string& setName) {
    if (name == indexFileName(setName))
        return true;
    const std::string prefix = setName + ".vol";
    return name.size() > prefix.size() + 5 && name.starts_with(prefix) && name.ends_with(".par2");
}

bool isPartOfSet(const std::string& fileName, const std::string& setName) {
    // A numbered name counts only when it is exactly the set name plus that number's extension;
    // otherwise the CSV part naming decides.
    const std::optional<std::int64_t> number = partNumberOf(fileName);
    return (number && fileName == setName + PartExtension(*number)) || csvPartNumberOf(fileName, setName).has_value();
}

// Rounds up: a length of 10 with slices of 4 gives 2 + 1 = 3. A file with no bytes, or an unknown
// slice size, has no slices.
std::int64_t RecoverySet::slicesOf(const File& file) const {
    if (sliceSize <= 0 || file.length <= 0)
        return 0;
    return file.length / sliceSize + (file.length % sliceSize != 0 ? 1 : 0);
}

// Adding stops once the total passes MostInputSlices, so huge claimed lengths cannot overflow the
// sum; a result above the limit only means too many.
std::int64_t RecoverySet::inputSlices() const {
    std::int64_t count = 0;
    for (const File& file : files) {
        count += slicesOf(file);
        if (count > static_cast<std::int64_t>(RecoveryCode::MostInputSlices))
            break;
    }
    return count;
}

bool RecoverySet::complete() const {
    if (sliceSize <= 0 || files.empty() || !sliceSizeFitsFiles ||
        inputSlices() > static_cast<std::int64_t>(RecoveryCode::MostInputSlices))
        return false;
    return std::all_of(files.begin(), files.end(), [&](const File& file) {
        return file.described && !file.name.empty() && file.name.find('/') == std::string::npos &&
               static_cast<std::int64_t>(file.slices.size()) == slicesOf(file);
    });
}

int readRecoverySet(const std::string& folder, const std::string& setName, RecoverySet& set, bool& found,
                    std::string& failedPath, const std::function<bool()>& stop) {
    // The set and `found` are reset first, so a failure leaves nothing from an earlier read.
    set = {};
    found = false;
    std::vector<std::string> names;
    std::vector<std::string> parts;
    if (const int error = listRecoveryFiles(withTrailingSlash(folder), setName, names, parts); error != 0) {
        failedPath = folder;
        return error;
    }
    return SetReader(folder, set, stop).read(names, parts, found, failedPath);
}
