#pragma once

#include "engine/io/FileHandle.h"

#include <functional>
#include <string>

// The SHA-256 of every byte of an open file (64 lowercase hex digits): 0 or the errno; ECANCELED
// when `stop`, asked after each piece, said yes.
[[nodiscard]] int hashAll(const FileHandle& file, std::string& hexDigest, const std::function<bool()>& stop = nullptr);
