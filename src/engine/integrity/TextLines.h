#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a text, without their "\n" or "\r\n"; a last line without an end counts too.
std::vector<std::string_view> textLines(const std::string& text);
