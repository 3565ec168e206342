#pragma once

#include "engine/io/FileHandle.h"

#include <string>

// The SHA-256 of every byte of an open file (64 lowercase hex digits): 0 or the errno.
[[nodiscard]] int hashAll(const FileHandle& file, std::string& hexDigest);
