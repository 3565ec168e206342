#include "engine/recovery/RepairRecord.h"

#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/FolderFile.h"
#include "engine/io/FolderListing.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"
#include "engine/io/TemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <linux/fs.h>
#include <map>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// Records of the first version proved their temporaries by name and size alone: read as no record
// of ours, their files are left where they are.
constexpr std::string_view Header = "parcelon repair record 2\n";
// Begins the line of a temporary: no file name holds it, so no part's line begins with it.
constexpr char TemporaryMark = '/';
constexpr std::int64_t LargestRecord = std::int64_t{1} << 20;

template <typename Number>
bool numberFrom(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

std::string lineOf(const RepairRecord::Temporary& temporary) {
    return TemporaryMark + temporary.name + '\t' + std::to_string(temporary.device) + '\t' +
           std::to_string(temporary.inode) + '\t' + std::to_string(temporary.birthSeconds) + '\t' +
           std::to_string(temporary.birthNanoseconds) + '\t' + std::to_string(temporary.generation) + '\n';
}

// "/NAME\tDEVICE\tINODE\tBIRTH\tNANOSECONDS\tGENERATION" without its mark.
bool temporaryFrom(std::string_view line, RepairRecord::Temporary& temporary) {
    std::string_view fields[5];
    for (int field = 4; field >= 0; --field) {
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string_view::npos)
            return false;
        fields[field] = line.substr(tab + 1);
        line = line.substr(0, tab);
    }
    temporary.name = line;
    return numberFrom(fields[0], temporary.device) && numberFrom(fields[1], temporary.inode) &&
           numberFrom(fields[2], temporary.birthSeconds) && numberFrom(fields[3], temporary.birthNanoseconds) &&
           numberFrom(fields[4], temporary.generation);
}

// Opens `path` for writing with `flags` added, writes `text`, syncs and closes it: 0 or the errno.
// `opened` says whether it got as far as opening it.
int writeSynced(const std::string& path, int flags, const std::string& text, bool& opened) {
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644); });
    opened = fd >= 0;
    if (!opened)
        return errno;
    FileHandle file(fd, path);
    int error = writeAll(file.fd(), text.data(), static_cast<std::int64_t>(text.size()));
    if (error == 0 && retryOnInterrupt([&] { return ::fsync(file.fd()); }) != 0)
        error = errno;
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

// The identity of the file open as `fd`: 0 or the errno.
int identityOf(int fd, RepairRecord::Temporary& identity, struct statx& status) {
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_SIZE | STATX_INO | STATX_BTIME, &status) != 0)
        return errno;
    identity.device = (std::uint64_t{status.stx_dev_major} << 32) | status.stx_dev_minor;
    identity.inode = status.stx_ino;
    const bool born = (status.stx_mask & STATX_BTIME) != 0;
    identity.birthSeconds = born ? status.stx_btime.tv_sec : 0;
    identity.birthNanoseconds = born ? status.stx_btime.tv_nsec : 0;
    int generation = 0;
    identity.generation = ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0 ? static_cast<std::uint32_t>(generation) : 0;
    return 0;
}

std::string programOf(const std::string& process) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(("/proc/" + process + "/exe").c_str(), target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return target;
}

// The repair that wrote the record is still at work: its process is there and runs this program
// (a process id taken over by another program since does not count).
bool stillRunning(long processId) {
    if (processId == ::getpid() || (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM))
        return false;
    const std::string other = programOf(std::to_string(processId));
    return other.empty() || other == programOf("self");
}

enum class Candidate { Gone, Proven, Unproven, Failed };

// Whether the file at `path` is a temporary the record proves: the very file the repair noted
// (its identity taken from the open file, so that it cannot change between look and proof),
// created empty, then set to the part's `length`. Only a regular file is opened.
Candidate lookAtTemporary(const std::string& path, std::int64_t length, const RepairRecord& record, int& error) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) != 0) {
        error = errno;
        return error == ENOENT ? Candidate::Gone : Candidate::Failed;
    }
    if (!S_ISREG(status.stx_mode))
        return Candidate::Unproven;
    const int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0) {
        error = errno;
        if (error == ENOENT)
            return Candidate::Gone;
        return error == EACCES || error == ELOOP ? Candidate::Unproven : Candidate::Failed;
    }
    const FileHandle file(fd, path);
    RepairRecord::Temporary found;
    if ((error = identityOf(fd, found, status)) != 0)
        return Candidate::Failed;
    found.name = fileNameOf(path);
    const bool proven =
        S_ISREG(status.stx_mode) && (status.stx_size == 0 || static_cast<std::int64_t>(status.stx_size) == length) &&
        std::find(record.temporaries.begin(), record.temporaries.end(), found) != record.temporaries.end();
    return proven ? Candidate::Proven : Candidate::Unproven;
}

// A file in the record's folder named as a temporary of the record's process for one of the parts
// it names.
struct NamedTemporary {
    std::size_t entry; // in the record
    int attempt;
    std::string name;
};

// The temporaries the folder holds by name, in the record's order: the folder is listed once, so
// that a record of many entries costs no look-up for each name its process might have given. The
// first entry of a part counts. 0 or the errno of the listing.
int temporariesByName(const std::string& folder, const RepairRecord& record, const std::string& setName,
                      bool (*isPart)(const std::string& name, const std::string& setName),
                      std::vector<NamedTemporary>& found) {
    std::map<std::string, std::size_t> parts;
    for (std::size_t index = 0; index < record.entries.size(); ++index) {
        if (isPart(record.entries[index].name, setName))
            parts.emplace(record.entries[index].name, index);
    }
    std::vector<FolderEntry> entries;
    if (const int error = listFolder(folder, entries); error != 0)
        return error;
    const std::string mark = ".tmp" + std::to_string(record.processId) + "-";
    for (const FolderEntry& entry : entries) {
        const std::size_t at = entry.name.rfind(mark);
        const auto part = at == std::string::npos ? parts.end() : parts.find(entry.name.substr(0, at));
        int attempt = 0;
        if (part == parts.end() || !numberFrom(std::string_view(entry.name).substr(at + mark.size()), attempt) ||
            attempt < 0 || attempt >= TempNameAttempts ||
            temporaryNameFor(part->first, record.processId, attempt) != entry.name)
            continue;
        found.push_back({part->second, attempt, entry.name});
    }
    std::sort(found.begin(), found.end(), [](const NamedTemporary& a, const NamedTemporary& b) {
        return std::tie(a.entry, a.attempt) < std::tie(b.entry, b.attempt);
    });
    return 0;
}

} // namespace

std::string repairRecordPath(const std::string& folder, const std::string& setName) {
    return withTrailingSlash(folder) + "." + setName + ".parcelon-repair";
}

std::string repairRecordText(const RepairRecord& record) {
    std::string text(Header);
    text += std::to_string(record.processId) + '\n';
    for (const RepairRecord::Entry& entry : record.entries)
        text += entry.name + '\t' + std::to_string(entry.length) + '\n';
    for (const RepairRecord::Temporary& temporary : record.temporaries)
        text += lineOf(temporary);
    return text;
}

std::optional<RepairRecord> repairRecordFrom(const std::string& text) {
    if (!text.starts_with(Header))
        return std::nullopt;
    std::istringstream lines(text.substr(Header.size()));
    std::string line;
    RepairRecord record;
    // A number no process can have would be cut to another process's id when it is looked up.
    if (!std::getline(lines, line) || !numberFrom(line, record.processId) || record.processId <= 0 ||
        record.processId > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    while (std::getline(lines, line)) {
        if (line.starts_with(TemporaryMark)) {
            RepairRecord::Temporary temporary;
            if (!temporaryFrom(std::string_view(line).substr(1), temporary))
                return std::nullopt;
            record.temporaries.push_back(temporary);
            continue;
        }
        const std::size_t tab = line.rfind('\t');
        RepairRecord::Entry entry;
        if (tab == std::string::npos || !numberFrom(std::string_view(line).substr(tab + 1), entry.length))
            return std::nullopt;
        entry.name = line.substr(0, tab);
        record.entries.push_back(entry);
    }
    return record;
}

int writeRepairRecord(const std::string& path, const RepairRecord& record, std::string& failedPath) {
    failedPath = path;
    bool opened = false;
    int error = writeSynced(path, O_CREAT | O_EXCL, repairRecordText(record), opened);
    if (!opened)
        return error;
    if (error == 0 && (error = syncFolder(folderOf(path))) != 0)
        failedPath = folderOf(path);
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

int noteRepairTemporary(const std::string& recordPath, const std::string& tempPath, int fd, std::string& failedPath) {
    RepairRecord::Temporary temporary;
    struct statx status {};
    failedPath = tempPath;
    if (const int error = identityOf(fd, temporary, status); error != 0)
        return error;
    temporary.name = fileNameOf(tempPath);
    failedPath = recordPath;
    bool opened = false;
    return writeSynced(recordPath, O_APPEND | O_NOFOLLOW, lineOf(temporary), opened);
}

EarlierRepairCleanup removeEarlierRepair(const std::string& folder, const std::string& setName,
                                         bool (*isPart)(const std::string& name, const std::string& setName)) {
    EarlierRepairCleanup cleanup;
    const std::string path = repairRecordPath(folder, setName);
    const auto failed = [&](const std::string& where, int error) {
        cleanup.failedPath = where;
        cleanup.systemError = error;
        return cleanup;
    };
    FileHandle file;
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0)
        return errno == ENOENT ? cleanup : failed(path, errno);
    file = FileHandle(fd, path);
    std::string text;
    if (const int error = readAll(file, LargestRecord, text); error != 0)
        return error == EFBIG ? cleanup : failed(path, error);
    const std::optional<RepairRecord> record = repairRecordFrom(text);
    if (!record)
        return cleanup;
    if (stillRunning(record->processId))
        return failed(path, EBUSY);
    std::vector<NamedTemporary> temporaries;
    if (const int error = temporariesByName(folder, *record, setName, isPart, temporaries); error != 0)
        return failed(folder, error);
    const std::string slashed = withTrailingSlash(folder);
    for (const NamedTemporary& temporary : temporaries) {
        const std::string path = slashed + temporary.name;
        int error = 0;
        const Candidate candidate = lookAtTemporary(path, record->entries[temporary.entry].length, *record, error);
        if (candidate == Candidate::Failed)
            return failed(path, error);
        if (candidate == Candidate::Gone)
            continue;
        if (candidate == Candidate::Unproven) {
            cleanup.kept.push_back(temporary.name);
            continue;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return failed(path, errno);
        cleanup.removed.push_back(temporary.name);
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return failed(path, errno);
    if (const int error = syncFolder(folderOf(path)); error != 0)
        return failed(folderOf(path), error);
    return cleanup;
}
