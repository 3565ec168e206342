// The names of the files a user hands to a join, one a line: their part numbers (a CSV split's
// too), the order of the join and the output's name come from them alone.
#include "FuzzCheck.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Caps the candidates at 2000; lines past that are dropped.
constexpr std::size_t MostNames = 2000;

std::vector<JoinCandidate> candidatesOf(const std::string& text) {
    std::vector<JoinCandidate> candidates;
    std::size_t start = 0;
    // The <= lets a trailing newline add a last empty name, and empty input gives one empty
    // candidate.
    while (start <= text.size() && candidates.size() < MostNames) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // A leading '*' selects the file; the name's length is its size.
        const bool selected = !line.empty() && line.front() == '*';
        if (selected)
            line.erase(0, 1);
        // For example, "*a.001" becomes a selected candidate "a.001" of size 5.
        candidates.push_back({line, static_cast<std::int64_t>(line.size()), selected});
        start = end + 1;
    }
    return candidates;
}

void checkNumber(const std::string& path) {
    const std::string name = fileNameOf(path);
    if (const std::optional<std::int64_t> number = partNumberOf(name)) {
        fuzzCheck(*number >= 1, "a part number is at least 1");
        fuzzCheck(name.ends_with(PartExtension(*number)), "a part's name ends with its part extension");
        // Reading the name again must give the same part number.
        fuzzCheck(partNumberReading(name) == number, "a part number reads as itself");
    }
}

// A name a CSV split gives stands for its original, and the original's part of that number is it.
void checkCsvName(const std::string& path) {
    const std::string name = fileNameOf(path);
    const std::optional<std::string> original = csvOriginalNameOf(name);
    if (!original)
        return;
    const std::optional<std::int64_t> number = csvPartNumberOf(name, *original);
    fuzzCheck(number && *number >= 1, "a CSV part's name has a part number");
    // Rebuilding the part name from the original and the number must give back the very name.
    fuzzCheck(csvPartName(*original, *number) == name, "a CSV part's name is its original's part of that number");
}

void checkPlan(const std::vector<JoinCandidate>& candidates, JoinOrderPolicy policy) {
    const JoinPlan plan = planJoin(candidates, policy);
    // True when the path is exactly one of the candidates' paths.
    const auto given = [&](const std::string& path) {
        return std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return c.path == path; });
    };
    for (const std::string& path : plan.joinList)
        fuzzCheck(given(path), "only files given are joined");
    for (std::size_t i = 0; i < plan.parts.size(); ++i) {
        fuzzCheck(given(plan.parts[i].path), "a recognised part is a file given");
        fuzzCheck(partNumberOf(fileNameOf(plan.parts[i].path)) == plan.parts[i].number,
                  "a recognised part has its name's number");
        // Equal numbers pass, so a number given twice may appear twice in the plan.
        fuzzCheck(i == 0 || plan.parts[i - 1].number <= plan.parts[i].number, "parts are in part-number order");
    }
    for (const std::string& path : plan.companionsLeftOut)
        fuzzCheck(given(path) && std::find(plan.joinList.begin(), plan.joinList.end(), path) == plan.joinList.end(),
                  "a companion left out is given and not joined");
    if (!plan.joinList.empty()) {
        // The output's name comes from the first file joined and must stay in the same folder.
        const std::string output = defaultJoinOutputName(plan.joinList.front());
        fuzzCheck(output.find('/') == std::string::npos, "the output's name names no other folder");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<JoinCandidate> candidates = candidatesOf(std::string(reinterpret_cast<const char*>(data), size));
    for (const JoinCandidate& candidate : candidates) {
        checkNumber(candidate.path);
        checkCsvName(candidate.path);
    }
    for (const JoinOrderPolicy policy :
         {JoinOrderPolicy::AskWhenUnclear, JoinOrderPolicy::AlwaysAsk, JoinOrderPolicy::NeverAsk})
        checkPlan(candidates, policy);
    return 0;
}
