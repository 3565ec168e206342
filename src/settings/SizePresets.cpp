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
    {9, 4294967295, "fat32"}, // the largest file FAT32 holds: 4 GiB less one byte
    {10, 4700372992, "dvd"},
    {11, 8543666176, "dvd-dl"},
    {12, 25025314816, "bd"},
    {13, 18000000, "mail"}, // base64 makes 18 MB into the 24 MB that a 25 MB limit lets through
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
