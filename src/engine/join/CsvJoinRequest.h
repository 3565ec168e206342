#pragma once

#include <optional>
#include <string>

// How a CSV set is joined (joinCsvSet), and what its part deletion goes by.
struct CsvJoinRequest {
    std::string outputPath; // names the output in messages when it is a descriptor
    // The bytes go to this open descriptor (standard output) instead: nothing is renamed, no
    // journal, and the delete option is refused, since bytes handed on cannot be taken back.
    std::optional<int> outputDescriptor = std::nullopt;
    // Once the output is in place and matched the checksum file, the parts go, as an ordinary
    // join's do: a journal first, then each part that is still the file read and matched.
    bool deleteParts = false;
};
