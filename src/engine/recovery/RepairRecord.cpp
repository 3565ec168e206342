#include "engine/recovery/RepairRecord.h"

#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/FolderFile.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view Header = "parcelon repair record 1\n";
constexpr std::int64_t LargestRecord = std::int64_t{1} << 20;

std::string textOf(const RepairRecord& record) {
    std::string text(Header);
    text += std::to_string(record.processId) + '\n';
    for (const RepairRecord::Entry& entry : record.entries)
        text += entry.name + '\t' + std::to_string(entry.length) + '\n';
    return text;
}

template <typename Number>
bool numberFrom(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The record's text, or nothing for one that is not ours.
std::optional<RepairRecord> recordFrom(const std::string& text) {
    if (!text.starts_with(Header))
        return std::nullopt;
    std::istringstream lines(text.substr(Header.size()));
    std::string line;
    RepairRecord record;
    if (!std::getline(lines, line) || !numberFrom(line, record.processId) || record.processId <= 0)
        return std::nullopt;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.rfind('\t');
        RepairRecord::Entry entry;
        if (tab == std::string::npos || !numberFrom(std::string_view(line).substr(tab + 1), entry.length))
            return std::nullopt;
        entry.name = line.substr(0, tab);
        record.entries.push_back(entry);
    }
    return record;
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

} // namespace

std::string repairRecordPath(const std::string& folder, const std::string& setName) {
    return withTrailingSlash(folder) + "." + setName + ".parcelon-repair";
}

int writeRepairRecord(const std::string& path, const RepairRecord& record, std::string& failedPath) {
    failedPath = path;
    const int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
    if (fd < 0)
        return errno;
    FileHandle file(fd, path);
    const std::string text = textOf(record);
    int error = writeAll(file.fd(), text.data(), static_cast<std::int64_t>(text.size()));
    if (error == 0 && retryOnInterrupt([&] { return ::fsync(file.fd()); }) != 0)
        error = errno;
    const int closeError = file.close();
    if (error == 0)
        error = closeError;
    if (error == 0 && (error = syncFolder(folderOf(path))) != 0)
        failedPath = folderOf(path);
    if (error != 0)
        ::unlink(path.c_str());
    return error;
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
    const std::optional<RepairRecord> record = recordFrom(text);
    if (!record)
        return cleanup;
    if (stillRunning(record->processId))
        return failed(path, EBUSY);
    const std::string slashed = withTrailingSlash(folder);
    for (const RepairRecord::Entry& entry : record->entries) {
        if (!isPart(entry.name, setName))
            continue;
        for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
            const std::string name =
                entry.name + ".tmp" + std::to_string(record->processId) + "-" + std::to_string(attempt);
            struct stat status {};
            if (::lstat((slashed + name).c_str(), &status) != 0) {
                if (errno == ENOENT)
                    continue;
                return failed(slashed + name, errno);
            }
            // Made by that repair: created empty, then set to the part's length.
            if (!S_ISREG(status.st_mode) || (status.st_size != 0 && status.st_size != entry.length))
                continue;
            if (::unlink((slashed + name).c_str()) != 0 && errno != ENOENT)
                return failed(slashed + name, errno);
            cleanup.removed.push_back(name);
        }
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return failed(path, errno);
    if (const int error = syncFolder(folderOf(path)); error != 0)
        return failed(folderOf(path), error);
    return cleanup;
}
