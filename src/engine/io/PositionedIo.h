#pragma once

#include <cstddef>
#include <cstdint>

// Reads exactly `size` bytes at `offset`: 0 or the errno (EIO for a file that ends early).
int readAt(int fd, char* buffer, std::size_t size, std::int64_t offset);
// Reads up to `size` bytes at `offset`, fewer only where the file ends: the count, or -1 (errno).
std::int64_t readUpTo(int fd, char* buffer, std::size_t size, std::int64_t offset);
// Writes all of `size` bytes at `offset`: 0 or the errno.
int writeAt(int fd, const char* data, std::size_t size, std::int64_t offset);
