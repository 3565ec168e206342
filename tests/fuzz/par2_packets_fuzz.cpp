// The recovery-file reader, check and repair on any bytes: the input is a set's recovery file
// (NAME.par2) beside three parts of fixed bytes. The seed corpus holds sets made for those parts.
#include "engine/recovery/SetRepair.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* SetName = "f";
constexpr std::size_t PartSize = 400;
constexpr int Parts = 3;

// The parts' bytes: the same in every run, so that the seed sets describe them.
std::string partBytes(int number) {
    std::string bytes(number == Parts ? PartSize / 2 : PartSize, '\0');
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(number);
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

void writeFile(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

char folderName[] = "/tmp/par2-packets-fuzz-XXXXXX";

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        if (!::mkdtemp(folderName))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(folderName); });
        return std::filesystem::path(folderName);
    }();
    return path;
}

// The folder as each run starts: the parts, the second one missing so that a repair runs.
void resetFolder() {
    // A cleaner of /tmp may have taken it.
    std::filesystem::create_directories(folder());
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove_all(entry.path());
    for (int number = 1; number <= Parts; ++number) {
        if (number == 2)
            continue;
        const std::string bytes = partBytes(number);
        writeFile(folder() / (std::string(SetName) + ".00" + std::to_string(number)), bytes.data(), bytes.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // With PAR2_FUZZ_PARTS=FOLDER, writes the parts there whole, for making seed sets.
    if (const char* out = std::getenv("PAR2_FUZZ_PARTS")) {
        for (int number = 1; number <= Parts; ++number) {
            const std::string bytes = partBytes(number);
            writeFile(std::filesystem::path(out) / (std::string(SetName) + ".00" + std::to_string(number)),
                      bytes.data(), bytes.size());
        }
        std::exit(0);
    }
    (void)argc;
    (void)argv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resetFolder();
    writeFile(folder() / (std::string(SetName) + ".par2"), reinterpret_cast<const char*>(data), size);
    SetRepair look = repairSet(folder().string(), SetName, {true, {}, {}, nullptr});
    if (look.status == SetRepair::Status::Repairable)
        repairSet(folder().string(), SetName);
    return 0;
}
