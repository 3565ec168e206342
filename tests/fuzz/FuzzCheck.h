#pragma once

#include <cstdio>
#include <cstdlib>

// A promise a reader breaks is a finding like a crash: the fuzzer keeps the input that did it.
// (clang 14 has no std::source_location; its builtins give the caller's place.)
inline void fuzzCheck(bool kept, const char* promise, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
    if (kept)
        return;
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}
