/*
 * Checks the size preset table against fixed values: each preset's list index, byte count, lookup
 * name and both captions. It also checks the order the size list shows, lookups by index and by
 * name, and two physical limits. A full FAT32 part, rounded up to any cluster size from 512 bytes
 * to 64 KiB, must stay below 4 GiB. Each disc preset must fit on its disc, which genisoimage
 * checks by reporting how many 2048-byte sectors an image holding one sparse full part needs.
 */
#include "settings/SizePresets.h"
#include "settings/SettingsTexts.h"
#include "settings/SplitSettings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr Language German = Language::German;
constexpr Language English = Language::English;

// The table is in list order, but indexes 6 to 8 belong to the custom units. So from FAT32 on, the
// position in SizePresets and the sizeIndex differ: FAT32 sits at position 6 with index 9.
TEST(SizePresets, EachPresetHasItsIndexBytesNameAndCaptionsInListOrder) {
    const struct {
        int sizeIndex;
        std::int64_t bytes;
        const char* name;
        QString german, english;
    } expected[] = {
        {0, 1457664, "floppy35", "3,5'' Diskette (1.38MB)", "3,5'' Floppy (1.38MB)"},
        {1, 1247899, "floppy525", "5,25'' Diskette (1.18MB)", "5,25'' Floppy (1.18MB)"},
        {2, 100348723, "zip100", "ZIP 100 (95.7MB)", "ZIP 100 (95.7MB)"},
        {3, 257425408, "zip250", "ZIP 250 (245.5MB)", "ZIP 250 (245.5MB)"},
        {4, 679477248, "cd74", "CD-ROM (74 Min)", "CD-ROM (74 min)"},
        {5, 731906048, "cd80", "CD-ROM (80 Min)", "CD-ROM (80 min)"},
        {9, 4290772992, "fat32", "FAT32-Laufwerk (4092 MiB)", "FAT32 drive (4092 MiB)"},
        {10, 4697620480, "dvd", "DVD (einschichtig, 4,7 GB)", "DVD (single layer, 4.7 GB)"},
        {11, 8522825728, "dvd-dl", "DVD (zweischichtig, 8,5 GB)", "DVD (dual layer, 8.5 GB)"},
        {12, 24159191040, "bd", "Blu-ray (25 GB)", "Blu-ray (25 GB)"},
        {13, 18000000, "mail", "E-Mail-Anhang bis 25 MB", "E-mail attachment up to 25 MB"},
        {14, 104857600, "100m", "100 MiB (Code-Hosting)", "100 MiB (code hosting)"},
        {15, 10485760, "10m", "10 MiB (Chat)", "10 MiB (chat)"},
    };
    const auto presets = SizePresets();
    ASSERT_EQ(presets.size(), std::size(expected));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto& c = expected[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(presets[i].sizeIndex, c.sizeIndex);
        EXPECT_EQ(presets[i].bytes, c.bytes);
        EXPECT_EQ(presets[i].name, c.name);
        // Both lookups must return a pointer to the very entry in the table returned by
        // SizePresets.
        EXPECT_EQ(PresetOfSizeIndex(c.sizeIndex), &presets[i]);
        EXPECT_EQ(PresetNamed(c.name), &presets[i]);
        // A preset's size text is its byte count in plain digits, as stored in the Size setting.
        EXPECT_EQ(PresetSizeText(c.sizeIndex), QString::number(c.bytes));
        EXPECT_EQ(SettingsTexts::SizeChoiceText(c.sizeIndex, German), c.german);
        EXPECT_EQ(SettingsTexts::SizeChoiceText(c.sizeIndex, English), c.english);
    }
}

TEST(SizePresets, TheListShowsEveryPresetThenTheCustomUnits) {
    // Presets 9 to 15 are shown before the custom units 6, 7 and 8, even though their indexes are
    // higher.
    EXPECT_EQ(SizeChoiceOrder(), (QList<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 6, 7, 8}));
    for (const int custom : {CustomBytesIndex, CustomKBIndex, CustomMBIndex}) {
        EXPECT_EQ(PresetOfSizeIndex(custom), nullptr) << custom;
        EXPECT_EQ(PresetSizeText(custom), QString()) << custom;
        EXPECT_TRUE(IsCustomSizeIndex(custom)) << custom;
    }
    // Indexes below 0 or at SizeChoiceCount find no preset.
    EXPECT_EQ(PresetOfSizeIndex(-1), nullptr);
    EXPECT_EQ(PresetOfSizeIndex(SizeChoiceCount), nullptr);
}

// Lookup ignores letter case but matches only whole names. A trailing space, a missing hyphen, a
// prefix or an index number finds nothing.
TEST(SizePresets, NamesAreFoundInAnyCaseAndOnlyWhole) {
    EXPECT_EQ(PresetNamed("FAT32")->sizeIndex, 9);
    EXPECT_EQ(PresetNamed("Dvd-DL")->sizeIndex, 11);
    EXPECT_EQ(PresetNamed("100M")->sizeIndex, 14);
    for (const char* unknown : {"", "dvd-", "fat32 ", "cd", "dvddl", "4"})
        EXPECT_EQ(PresetNamed(unknown), nullptr) << "'" << unknown << "'";
}

TEST(SizePresets, AFullFat32PartNeverFillsExactly4GiBOfClusters) {
    // fsck.fat of dosfstools 4.2 truncates such a file to 0 bytes.
    constexpr std::int64_t fourGiB = std::int64_t{1} << 32;
    const std::int64_t bytes = PresetNamed("fat32")->bytes;
    // Each cluster size doubles from 512 to 65536, and the bytes are rounded up to whole clusters.
    // 4290772992 bytes is 4092 MiB, a multiple of 64 KiB, so every rounding stays 4 MiB under 4
    // GiB.
    for (std::int64_t cluster = 512; cluster <= 65536; cluster *= 2) {
        const std::int64_t clustered = (bytes + cluster - 1) / cluster * cluster;
        EXPECT_LT(clustered, fourGiB) << cluster;
    }
}

// A full part of a disc preset is written to its disc as the only file of a UDF/ISO 9660 file system.
TEST(SizePresets, AFullDiscPartFitsOnItsDiscWithAFileSystem) {
    const struct {
        const char* name;
        qint64 sectors; // of 2048 bytes
    } discs[] = {{"dvd", 2295104}, {"dvd-dl", 4171712}, {"bd", 12219392}};
    for (const auto& disc : discs) {
        SCOPED_TRACE(disc.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile part(folder.filePath("X.001"));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        // resize extends the empty file to the preset's byte count without writing any data.
        ASSERT_TRUE(part.resize(PresetNamed(disc.name)->bytes)); // sparse: takes no room
        part.close();
        QProcess image;
        // -print-size makes genisoimage print the number of sectors the image would need instead
        // of writing it. -allow-limited-size admits a single file above 4 GiB into the UDF image.
        image.start("genisoimage", {"-quiet", "-print-size", "-udf", "-allow-limited-size", "-iso-level", "3", "-R",
                                    "-J", folder.path()});
        // waitForFinished returns false both when the tool cannot be started and when it runs past
        // 60 seconds.
        ASSERT_TRUE(image.waitForFinished(60000)) << "genisoimage is missing: make deps";
        ASSERT_EQ(image.exitCode(), 0) << image.readAllStandardError().toStdString();
        bool isNumber = false;
        // The tool prints one number. trimmed drops its line break so toLongLong can parse it.
        const qint64 needed = image.readAllStandardOutput().trimmed().toLongLong(&isNumber);
        ASSERT_TRUE(isNumber);
        EXPECT_LE(needed, disc.sectors);
    }
}

} // namespace
