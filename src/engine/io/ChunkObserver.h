#pragma once

#include <cstddef>
#include <string>

// Takes every chunk's bytes as a copy writes them, for work done in the same pass.
class ChunkObserver {
public:
    virtual ~ChunkObserver() = default;
    // 0, or the errno of a failure of the observer's own, on failedPath().
    virtual int take(const char* data, std::size_t size) = 0;
    virtual const std::string& failedPath() const = 0;
};
