#include "engine/EngineTestSupport.h"

#include "engine/io/PendingFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Written whole, the file replaces what had the name; given up, it leaves nothing in the folder,
// and the file that had the name stays as it was.
TEST(PendingFile, TakesTheNameOnlyWhenPutInPlace) {
    for (const bool putInPlace : {true, false}) {
        SCOPED_TRACE(putInPlace ? "put in place" : "given up");
        TempDir dir;
        writeFile(dir / "out.csv", "the earlier file");
        {
            PendingFile file;
            ASSERT_EQ(file.create(dir / "out.csv"), 0);
            ASSERT_EQ(::write(file.fd(), "new bytes", 9), 9);
            if (putInPlace) {
                ASSERT_EQ(file.putInPlace(), 0);
            }
            EXPECT_EQ(file.close(), 0);
        }
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.csv"});
        EXPECT_EQ(readFile(dir / "out.csv"), putInPlace ? "new bytes" : "the earlier file");
    }
}

} // namespace
