/*
 * Tells from a file's first bytes whether it is a 7z or RAR archive. The file is reached by path
 * but must be the file just written.
 */
#include "engine/join/ArchiveSignature.h"

#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"

#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view SevenZipSignature{"7z\xBC\xAF\x27\x1C", 6};
// RAR 4 follows it with 0x00, RAR 5 with 0x01 0x00.
constexpr std::string_view RarSignature{"Rar!\x1A\x07", 6};

} // namespace

ArchiveKind archiveKindOf(std::string_view head) {
    if (head.starts_with(SevenZipSignature))
        return ArchiveKind::SevenZip;
    if (head.starts_with(RarSignature))
        return ArchiveKind::Rar;
    return ArchiveKind::None;
}

ArchiveKind archiveKindAtStartOf(const std::string& path, const struct stat& written) {
    const int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); });
    if (fd < 0)
        return ArchiveKind::None;
    FileHandle file(fd, path);
    struct stat opened {};
    // A file swapped in at the path since it was written has another device or inode, and is not
    // judged.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != written.st_dev ||
        opened.st_ino != written.st_ino)
        return ArchiveKind::None;
    std::array<char, 8> head{};
    const ssize_t got = retryOnInterrupt([&] { return ::pread(fd, head.data(), head.size(), 0); });
    // On failure or an empty file the answer is None. A short head matches nothing shorter than a
    // signature.
    if (got <= 0)
        return ArchiveKind::None;
    return archiveKindOf(std::string_view(head.data(), static_cast<std::size_t>(got)));
}
