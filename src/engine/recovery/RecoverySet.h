#pragma once

#include "engine/recovery/Md5.h"

#include <cstdint>
#include <string>
#include <vector>

// What the recovery files of a set tell about it, read from NAME.par2 and NAME.vol*.par2.
struct RecoverySet {
    struct SliceCheck {
        Md5Digest hash{};
        std::uint32_t crc = 0;
    };
    struct File {
        Md5Digest id{};
        Md5Digest hash{};
        Md5Digest hash16k{};
        std::int64_t length = 0;
        std::string name;
        std::vector<SliceCheck> slices;
        bool described = false; // its description and slice checksums were found
    };
    struct RecoverySlice {
        std::string path; // the volume holding it
        std::int64_t dataOffset = 0;
        std::int64_t dataSize = 0;
        std::uint32_t exponent = 0;
        Md5Digest packetHash{};
    };

    Md5Digest id{};
    std::int64_t sliceSize = 0;
    std::vector<File> files;                   // in the set's order, which gives each slice its constant
    std::vector<RecoverySlice> recoverySlices; // one per exponent
    std::vector<std::string> recoveryFiles;    // every file read for the set, names without folder

    bool complete() const; // every file described, a usable slice size
    std::int64_t slicesOf(const File& file) const;
};

// Reads the recovery files of `setName` in `folder`. `found` tells whether there are any; a file
// that cannot be listed or read ends it with the errno and `failedPath`. Packets that fail their
// own checksum are passed over, as are packets of other sets.
int readRecoverySet(const std::string& folder, const std::string& setName, RecoverySet& set, bool& found,
                    std::string& failedPath);

// The names of the recovery files of `setName` among `names`.
bool isRecoveryFileOf(const std::string& name, const std::string& setName);
