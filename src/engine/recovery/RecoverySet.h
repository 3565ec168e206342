#pragma once

#include "engine/integrity/Md5.h"

#include <cstdint>
#include <functional>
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
    // A recovery file that was not used, or not all of it.
    struct PassedOver {
        enum class Why {
            NotRegularFile, // a folder, FIFO, device or link under a recovery file's name
            Unreadable,     // opening or reading it failed with systemError
            Damaged,        // some of its packets fail their checks; the whole ones were used
            Foreign,        // it holds no packet of this set
        };
        std::string name;
        Why why = Why::Damaged;
        int systemError = 0;
    };

    Md5Digest id{};
    std::int64_t sliceSize = 0;
    std::vector<File> files;                   // in the set's order, which gives each slice its constant
    std::vector<RecoverySlice> recoverySlices; // one per exponent
    std::vector<std::string> recoveryFiles;    // every file read for the set, names without folder
    std::vector<PassedOver> passedOver;
    // The set's parts in the folder (NAME.001 ...) that hold bytes and that no packet describes:
    // nothing here can vouch for them.
    std::vector<std::string> undescribedParts;
    // The slice size is no larger than the largest real file of the set or recovery file: a
    // larger one would have every check pad slices with more zeros than there are bytes.
    bool sliceSizeFitsFiles = false;

    bool complete() const; // every file described once, a usable slice size, not too many slices
    std::int64_t slicesOf(const File& file) const;
    std::int64_t inputSlices() const;
};

// Reads the recovery files of `setName` in `folder`. `found` tells whether there are any with
// the packet that defines a set. A folder that cannot be listed ends it with the errno and
// `failedPath`; a recovery file that is no regular file, cannot be read, is damaged or belongs to
// another set is passed over (`passedOver`), as are packets that fail their own checks. Every
// length is checked against the real size of its file, and what is kept in memory is bounded
// whatever the files claim. ECANCELED when `stop` says so.
int readRecoverySet(const std::string& folder, const std::string& setName, RecoverySet& set, bool& found,
                    std::string& failedPath, const std::function<bool()>& stop = {});

// The names of the recovery files of `setName` among `names`.
bool isRecoveryFileOf(const std::string& name, const std::string& setName);

// Whether a file a set describes is one of the set's own parts (NAME.001 ...): only those are
// rebuilt; a set that also covers the original or other files serves the parts it covers.
bool isPartOfSet(const std::string& fileName, const std::string& setName);
