#pragma once

#include "engine/io/FileHandle.h"
#include "engine/operation/SystemError.h"

#include <string>
#include <sys/types.h>

// Why a file of this mode cannot be read as a file's bytes: 0 for a regular file, EISDIR for a
// folder, NotRegularFile for a FIFO, a device or a socket.
int notRegularFileError(mode_t mode);

// Opens `path` for reading when it is a regular file: 0, notRegularFileError() for another kind of
// file, or the errno. A FIFO is opened without waiting for a writer and refused.
[[nodiscard]] int openRegularForReading(const std::string& path, FileHandle& handle);
