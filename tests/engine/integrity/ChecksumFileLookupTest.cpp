#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/EngineTestSupport.h"
#include "engine/integrity/ChecksumFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

const std::string AnyDigest(64, 'a');

// A checksum file beside part 1 tells the run's members only when it names parts.
TEST(ChecksumFileLookup, TheChecksumFileBesideKnowsTheRunWhenItNamesParts) {
    TempDir dir;
    const struct {
        std::string name;
        std::vector<ChecksumEntry> entries; // none: no checksum file
        bool beside;
        bool namesParts;
    } cases[] = {
        {"none.bin", {}, false, false},
        {"parts.bin",
         {{AnyDigest, "parts.bin.001"}, {AnyDigest, "parts.bin.002"}, {AnyDigest, "parts.bin"}},
         true,
         true},
        {"original.bin", {{AnyDigest, "original.bin"}}, true, false},
        // A gap in what it names is no run: a checksum file never excuses a missing part.
        {"gap.bin", {{AnyDigest, "gap.bin.001"}, {AnyDigest, "gap.bin.003"}}, true, false},
        {"late.bin", {{AnyDigest, "late.bin.002"}, {AnyDigest, "late.bin.003"}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / (c.name + ".001"), "1");
        if (!c.entries.empty()) {
            ASSERT_EQ(writeChecksumFile(dir / (c.name + ".sha256"), c.entries), 0);
        }
        const ChecksumFileLook look = checksumFileBeside(dir / (c.name + ".001"));
        EXPECT_EQ(look.systemError, 0);
        EXPECT_EQ(look.path.has_value(), c.beside);
        EXPECT_EQ(look.path && checksumFileNamesRun(*look.path, dir / (c.name + ".001")).namesRun, c.namesParts);
    }
    // A folder of the checksum file's name is no checksum file; a look that fails is no answer.
    writeFile(dir / "folder.bin.001", "1");
    ASSERT_EQ(::mkdir((dir / "folder.bin.sha256").c_str(), 0700), 0);
    EXPECT_FALSE(checksumFileBeside(dir / "folder.bin.001").path);
    writeFile(dir / "file", "a file where a folder is expected");
    const ChecksumFileLook failed = checksumFileBeside(dir / "file/m.bin.001");
    EXPECT_EQ(failed.systemError, ENOTDIR);
    EXPECT_EQ(failed.path, dir / "file/m.bin.sha256");
}

} // namespace
