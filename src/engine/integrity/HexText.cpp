/*
 * Writes each byte high nibble first from a lowercase table: 0xAB gives "ab".
 */
#include "engine/integrity/HexText.h"

std::string hexText(const unsigned char* bytes, std::size_t length) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0f];
    }
    return text;
}
