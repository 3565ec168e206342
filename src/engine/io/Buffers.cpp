/*
 * Allocates page-aligned memory in whole pages, since aligned_alloc takes only multiples of its
 * alignment.
 */
#include "engine/io/Buffers.h"

#include <algorithm>
#include <cstdint>

PageBuffer pageAlignedBuffer(std::size_t size) {
    if (size > SIZE_MAX - PageAlignment)
        return {};
    // 5000 bytes round up to 2 pages (8192). A size of 0 still gets one page.
    const std::size_t pages = std::max<std::size_t>((size + PageAlignment - 1) / PageAlignment, 1);
    return PageBuffer(static_cast<char*>(std::aligned_alloc(PageAlignment, pages * PageAlignment)));
}
