#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A ready-made part size. Its size index is what the settings store keeps as "SizeIndex"; 6 to 8
// there are the custom units, so the presets that came after them take 9 and up and every stored
// index keeps its meaning.
struct SizePreset {
    int sizeIndex;
    std::int64_t bytes;
    std::string_view name; // how `parcelon split` names it
};

// Every preset in the order the size list shows them; the command line numbers them in this order.
std::span<const SizePreset> SizePresets();

// The preset of a size index; nullptr for a custom unit or an index that is no size choice.
const SizePreset* PresetOfSizeIndex(int sizeIndex);

// The preset of a name, in any case ("FAT32" is "fat32"); nullptr when no preset has that name.
const SizePreset* PresetNamed(std::string_view name);
