#include "engine/EngineTestSupport.h"

#include "engine/split/SplitFile.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string Original = "id,v\n1,a\n2,b\n3,c\n4,d\n5,e\n";

// A split of data.csv in `dir`: a CSV one of `rows` records a part, or with 0 an ordinary one of
// `partSize` bytes a part; always with its checksum file, and with recovery files for
// `recoveryParts` lost parts.
SplitResult splitData(const TempDir& dir, std::int64_t rows, std::int64_t partSize, std::int64_t recoveryParts = 0) {
    SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), rows > 0 ? 1 : partSize, std::nullopt);
    if (rows > 0)
        request.lines = LineCutting{true, ',', rows, 0};
    request.checksums = true;
    request.recoveryParts = recoveryParts;
    ScriptedHost host;
    return splitFile(request, host);
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// What a split leaves of an earlier one of the same file, whichever naming either used: only what
// the earlier checksum file lists and matches goes; a user's file named like a part stays.
TEST(EarlierCsvSplit, OnlyTheEarlierChecksumFileProvesAPart) {
    const struct Case {
        const char* label;
        std::int64_t earlierRows; // 0: an ordinary split in parts of 5 bytes (six of them)
        std::function<void(const TempDir&)> change;
        std::int64_t newRows; // 0: an ordinary split in parts of 10 bytes
        std::vector<std::string> removed;
        std::vector<std::string> left;
        std::int64_t earlierRecovery = 0;
    } cases[] = {
        {"fewer CSV parts", 1, [](const TempDir&) {}, 2, {"data-004.csv", "data-005.csv"}, {"data-006.csv"}},
        {"a part changed since",
         1,
         [](const TempDir& dir) { writeFile(dir / "data-005.csv", "id,v\n5,E\n"); },
         2,
         {"data-004.csv"},
         {"data-005.csv", "data-006.csv"}},
        {"a checksum file of another tool",
         1,
         [](const TempDir& dir) {
             const std::string sums = readFile(dir / "data.csv.sha256");
             writeFile(dir / "data.csv.sha256", sums.substr(sums.find('\n') + 1));
         },
         2,
         {},
         {"data-004.csv", "data-005.csv", "data-006.csv"}},
        {"CSV over ordinary",
         0,
         [](const TempDir&) {},
         2,
         {"data.csv.001", "data.csv.002", "data.csv.003", "data.csv.004", "data.csv.005", "data.csv.006"},
         {"data-006.csv"}},
        {"ordinary over CSV",
         1,
         [](const TempDir&) {},
         0,
         {"data-001.csv", "data-002.csv", "data-003.csv", "data-004.csv", "data-005.csv"},
         {"data-006.csv"}},
        {"ordinary over CSV with recovery files",
         1,
         [](const TempDir&) {},
         0,
         {"data-001.csv", "data-002.csv", "data-003.csv", "data-004.csv", "data-005.csv", "data.csv.par2",
          "data.csv.vol00+01.par2"},
         {"data-006.csv"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        writeFile(dir / "data.csv", Original);
        ASSERT_EQ(splitData(dir, c.earlierRows, 5, c.earlierRecovery).outcome, OperationOutcome::Completed);
        writeFile(dir / "data-006.csv", "id,v\n6,the user's own\n");
        c.change(dir);
        const std::vector<std::string> before = namesIn(dir.path());
        const SplitResult result = splitData(dir, c.newRows, 10);
        ASSERT_EQ(result.outcome, OperationOutcome::Completed);
        EXPECT_EQ(sorted(result.earlierFilesRemoved), c.removed);
        EXPECT_EQ(sorted(result.unprovenFilesLeft), c.left);
        for (const std::string& name : before) {
            const bool removed = std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
            EXPECT_EQ(exists(dir / name), !removed) << name;
        }
        EXPECT_EQ(readFile(dir / "data-006.csv"), "id,v\n6,the user's own\n");
    }
}

// A split that writes no checksum file asks about unproven files a later join could take in by
// their names; a file named like a CSV split's part is joined only as a checksum file lists it.
TEST(EarlierCsvSplit, AFileNamedLikeACsvPartAsksNothing) {
    for (const std::int64_t rows : {0, 2}) {
        SCOPED_TRACE(rows > 0 ? "a CSV split" : "an ordinary split");
        TempDir dir;
        writeFile(dir / "data.csv", Original);
        writeFile(dir / "data-006.csv", "mine");
        SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), rows > 0 ? 1 : 10, std::nullopt);
        if (rows > 0)
            request.lines = LineCutting{true, ',', rows, 0};
        ScriptedHost host;
        EXPECT_EQ(splitFile(request, host).outcome, OperationOutcome::Completed);
        EXPECT_TRUE(host.unprovenPartsQuestions.empty());
        EXPECT_EQ(readFile(dir / "data-006.csv"), "mine");
    }
}

} // namespace
