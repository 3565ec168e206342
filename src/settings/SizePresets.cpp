#include "settings/SizePresets.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<SizePreset, 13> Presets{{
    {0, 1457664, "floppy35"},
    {1, 1247899, "floppy525"},
    {2, 100348723, "zip100"},
    {3, 257425408, "zip250"},
    {4, 679477248, "cd74"},
    {5, 731906048, "cd80"},
    // 4092 MiB, not the 4 GiB less one byte FAT32 allows: dosfstools' fsck.fat up to 4.2 empties a file
    // whose clusters add up to exactly 4 GiB, which every such part is on clusters of 32 KiB or less.
    {9, 4290772992, "fat32"},
    // The discs' raw capacity less what a UDF/ISO 9660 file system takes, so that a part burns.
    {10, 4697620480, "dvd"},    // 4480 MiB of 2,295,104 sectors
    {11, 8522825728, "dvd-dl"}, // 8128 MiB of 4,171,712 sectors
    {12, 24159191040, "bd"},    // 23040 MiB of 12,219,392 sectors
    {13, 18000000, "mail"},     // base64 makes 18 MB into the 24 MB that a 25 MB limit lets through
    {14, 104857600, "100m"},
    {15, 10485760, "10m"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::span<const SizePreset> SizePresets() {
    return Presets;
}

const SizePreset* PresetOfSizeIndex(int sizeIndex) {
    const auto found = std::ranges::find(Presets, sizeIndex, &SizePreset::sizeIndex);
    return found == Presets.end() ? nullptr : &*found;
}

const SizePreset* PresetNamed(std::string_view name) {
    const auto found =
        std::ranges::find_if(Presets, [name](const SizePreset& preset) { return SameIgnoringCase(preset.name, name); });
    return found == Presets.end() ? nullptr : &*found;
}
