/*
 * Splits at each '\n' into views into `text` itself, valid only while it lives. "a\r\n\nb" gives
 * "a", "", "b", and a final newline adds no empty line.
 */
#include "engine/integrity/TextLines.h"

std::vector<std::string_view> textLines(const std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}
