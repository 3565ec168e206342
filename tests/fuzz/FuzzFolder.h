#pragma once

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The folder of the harnesses that read what they are given from a file: one of their own under
// TMPDIR (in memory where run-fuzzers.sh can), removed when the fuzzer ends.
inline std::string& fuzzFolder() {
    static std::string path;
    return path;
}

// Makes fuzzFolder(), named after the harness; for LLVMFuzzerInitialize.
inline void makeFuzzFolder(const char* harness) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + harness + "-XXXXXX";
    fuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a folder of its own");
    fuzzFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzFolder(), ignored);
    });
}

inline void writeFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    fuzzCheck(file != nullptr, "a file can be written into the fuzzer's folder");
    fuzzCheck(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "the file was written whole");
}
