/*
 * Tests that a split asked to check what it wrote reads every part back once the last part is
 * written, and that it fails, naming the part, when the bytes on the drive changed. LossyDriveHost
 * wraps ScriptedHost and garbles one chosen part at the moment the split names it for the second
 * time, which is its read-back. The tests then check the outcome, the error's kind and path,
 * whether a checksum file was reported, and which files are left in the folder. Each case runs
 * under SCOPED_TRACE, so a failure says which case it was.
 */
#include "engine/EngineTestSupport.h"

#include "engine/split/SplitFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Stands for a drive that loses bytes: when a part is named the second time (its read-back), its
// byte at `offset` is changed, as a stick that wraps around past its real size would have done.
class LossyDriveHost : public ScriptedHost {
public:
    LossyDriveHost(std::string folder, std::string garbledPart)
        : m_folder(std::move(folder))
        , m_garbledPart(std::move(garbledPart)) {}

    void currentFile(const std::string& text) override {
        ScriptedHost::currentFile(text);
        // m_seen counts how often each name is given: the first time is the write and the second
        // is the read-back. The part is changed only on the second time, and only when it is the
        // chosen part. The base call runs first, so the name is still recorded.
        if (++m_seen[text] == 2 && text == m_garbledPart) {
            std::string bytes = readFile(m_folder + "/" + text);
            // Flips bit 0x20 of the middle byte, so the file on disk differs from what was written
            // by one bit. For a 1000-byte part this is byte 500.
            bytes[bytes.size() / 2] ^= 0x20;
            writeFile(m_folder + "/" + text, bytes);
        }
    }

private:
    std::string m_folder;
    std::string m_garbledPart;
    std::map<std::string, int> m_seen;
};

TEST(WrittenPartCheck, EveryPartIsReadBackAfterTheLastIsWritten) {
    // Runs once without and once with a checksum file, so the read-back is shown not to depend on
    // one.
    for (const bool checksums : {false, true}) {
        SCOPED_TRACE(checksums ? "with checksum file" : "without checksum file");
        TempDir dir;
        // 2500 bytes at 1000 a part makes parts of 1000, 1000 and 500 bytes: name.001 to name.003.
        const std::string source = writeScrambledFile(dir / "name", 2500);
        SplitRequest request = splitRequest(dir / "name", dir.path().string(), 1000, std::nullopt);
        request.checksums = checksums;
        request.verifyWritten = true;
        ScriptedHost host;
        const SplitResult result = splitFile(request, host);
        ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.path << " " << result.error.reason();
        // The three names for writing come first, then the same three in the same order for
        // reading. The read-back therefore starts only after the last part is written.
        EXPECT_EQ(host.currentFiles,
                  (std::vector<std::string>{"name.001", "name.002", "name.003", "name.001", "name.002", "name.003"}));
        EXPECT_EQ(result.checksumFileWritten, checksums);
        EXPECT_EQ(readFile(dir / "name.001") + readFile(dir / "name.002") + readFile(dir / "name.003"), source);
    }
}

TEST(WrittenPartCheck, APartTheDriveChangedFailsTheSplitAndIsNamed) {
    const struct {
        const char* garbled;
        std::int64_t sourceSize;
    } cases[] = {{"name.001", 2500}, {"name.003", 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.garbled);
        TempDir dir;
        const std::string source = writeScrambledFile(dir / "name", c.sourceSize);
        // A batch file is asked for here, unlike the first test, so the failure is seen to leave
        // it out as well.
        SplitRequest request = splitRequest(dir / "name", dir.path().string(), 1000, RejoinBatchOptions{});
        request.checksums = true;
        request.verifyWritten = true;
        LossyDriveHost host(dir.path().string(), c.garbled);
        const SplitResult result = splitFile(request, host);
        EXPECT_EQ(result.outcome, OperationOutcome::Failed);
        EXPECT_EQ(result.error.kind, OperationError::Kind::WrittenPartDiffers);
        EXPECT_EQ(result.error.path, dir / c.garbled);
        // No checksum file or batch file vouches for a set the drive does not hold; the parts stay.
        EXPECT_FALSE(result.checksumFileWritten);
        // Only the source and the three parts are left: no checksum or batch file is written, and
        // the garbled part is not removed.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"name", "name.001", "name.002", "name.003"}));
        EXPECT_EQ(readFile(dir / "name"), source);
    }
}

} // namespace
