#include "engine/EngineTestSupport.h"

#include "engine/io/FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace {

std::vector<std::tuple<std::string, bool, bool>> sortedEntries(std::vector<FolderEntry> entries) {
    std::vector<std::tuple<std::string, bool, bool>> facts;
    for (const FolderEntry& entry : entries)
        facts.emplace_back(entry.name, entry.plainFile, entry.folder);
    std::sort(facts.begin(), facts.end());
    return facts;
}

// The listing names every entry once, with what it is as far as the listing tells; a link is
// neither a plain file nor a folder, whatever it leads to.
TEST(FolderListing, NamesEveryEntryButTheFolderAndItsParent) {
    TempDir dir;
    writeFile(dir / "movie.avi.001", "part");
    writeFile(dir / "name with blanks & $", "");
    std::filesystem::create_directory(dir / "movie.avi.002");
    std::filesystem::create_symlink("movie.avi.001", dir / "movie.avi.003");

    std::vector<FolderEntry> entries;
    ASSERT_EQ(listFolder(dir.path().string(), entries), 0);

    const std::vector<std::tuple<std::string, bool, bool>> expected = {
        {"movie.avi.001", true, false},
        {"movie.avi.002", false, true},
        {"movie.avi.003", false, false},
        {"name with blanks & $", true, false},
    };
    EXPECT_EQ(sortedEntries(entries), expected);
}

// A folder that cannot be listed ends with the system's reason, never as an empty folder, and
// leaves nothing from an earlier listing behind.
TEST(FolderListing, AFolderThatCannotBeListedIsAnErrorNotAnEmptyFolder) {
    TempDir dir;
    writeFile(dir / "file", "not a folder");
    const struct {
        const char* name;
        std::string folder;
        int error;
    } cases[] = {
        {"missing", dir / "missing", ENOENT},
        {"a file", dir / "file", ENOTDIR},
        {"below a file", dir / "file/below", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FolderEntry> entries = {{"left from before", true, false}};
        EXPECT_EQ(listFolder(c.folder, entries), c.error);
        EXPECT_TRUE(entries.empty());
    }
}

} // namespace
