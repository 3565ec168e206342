#pragma once

#include <cstddef>
#include <string>

// Bytes as lowercase hexadecimal text, two digits a byte, as digests are written.
std::string hexText(const unsigned char* bytes, std::size_t length);
