#pragma once

#include "engine/io/FileHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

// Keeps an operation from writing over one of its inputs. Files are compared by device and inode,
// so a symlink or a hard link to an input is caught as well as the input's own path. A look-up
// costs the same however many files the guard holds, so a split into 100,000 parts can check each
// part against every one before it.
class InputGuard {
public:
    // A file of a device and inode the guard holds already keeps its first path.
    void addInput(const std::string& path, const struct stat& status);

    // As addInput, but the file takes the place of one of its device and inode: for outputs just
    // written, whose inode may have been freed and given to them since the earlier one was written.
    void replaceInput(const std::string& path, const struct stat& status);

    // The input that `status` describes, or nullptr.
    const std::string* inputSameAs(const struct stat& status) const;

    // The input that `path` (links followed) is, or nullptr; also nullptr when `path` does not exist.
    const std::string* inputSameAs(const std::string& path) const;

    // As inputSameAs(status), but only while the input's path still names that file. For inputs
    // that are not held open: once one is deleted, the file system may give its inode to another
    // file (another program's, writing into the same folder at the same time).
    const std::string* inputStillSameAs(const struct stat& status) const;

private:
    struct FileKey {
        dev_t device;
        ino_t inode;
        bool operator==(const FileKey&) const = default;
    };
    struct FileKeyHash {
        std::size_t operator()(const FileKey& key) const;
    };
    std::unordered_map<FileKey, std::string, FileKeyHash> m_inputs;
};

// Result of opening an output under the guard.
struct OutputOpening {
    int systemError = 0;                        // errno when open, fstat or truncate failed
    const std::string* sameAsInput = nullptr;   // the input the output turned out to be
    const std::string* sameAsWritten = nullptr; // the earlier output of `written` it turned out to be
    struct stat status {};                      // the opened file's, once fstat succeeded
};

enum class OutputCreation {
    CreateOrReuse, // an existing file of that name is opened (and truncated once found safe)
    NewOnly,       // an existing name (a dangling link too) fails with EEXIST, untouched
};

// Opens `path` for writing, creating it, and truncates it only once it is known to be neither an
// input nor one of the outputs in `written`, so that not a byte of them is lost even when a link
// appears after the early checks, or the file system takes two names for one ("A" and "a").
[[nodiscard]] OutputOpening openOutput(const std::string& path, const InputGuard& guard, FileHandle& handle,
                                       const InputGuard* written = nullptr,
                                       OutputCreation creation = OutputCreation::CreateOrReuse);

// Opens the source of a split for reading and makes it the guard's input. Returns 0 or the errno
// (EISDIR for a folder); `size` receives its length.
[[nodiscard]] int openSource(const std::string& path, FileHandle& source, InputGuard& guard, std::int64_t& size);

// As openSource, for a source that is open already (standard input), named `label` in messages; it
// is read from where it stands. `size` receives what is left of a regular file, and nothing for a
// pipe or a device, whose end only a read can tell.
[[nodiscard]] int adoptSource(int fd, const std::string& label, FileHandle& source, InputGuard& guard,
                              std::optional<std::int64_t>& size);
