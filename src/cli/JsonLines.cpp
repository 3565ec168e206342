#include "cli/JsonLines.h"

#include "cli/ExitCode.h"
#include "cli/ProgressLine.h"
#include "cli/Terminal.h"

#include <algorithm>
#include <csignal>
#include <nlohmann/json.hpp>

namespace {

bool jsonLines = false;

// A file name that is not UTF-8 cannot stand in JSON as it is: its stray bytes show as U+FFFD.
int writeLine(const nlohmann::json& object) {
    return WriteOut(object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

const char* outcomeOf(int exitCode) {
    switch (exitCode) {
    case ExitDone:
        return "done";
    case ExitFailed:
        return "failed";
    case ExitUsage:
        return "usage";
    case ExitRefused:
        return "refused";
    default:
        return "stopped"; // 128 + the stop signal
    }
}

} // namespace

void UseJsonLines() {
    jsonLines = true;
    // A reader that quits must not end the operation half-way; the failed write is told instead.
    ::signal(SIGPIPE, SIG_IGN);
}

bool JsonLinesInUse() {
    return jsonLines;
}

JsonRecord& JsonResultRecord() {
    static JsonRecord record;
    return record;
}

int WriteJsonResult(std::string_view command, int exitCode) {
    const JsonRecord& record = JsonResultRecord();
    nlohmann::json checked = nlohmann::json::array();
    for (const JsonFileCheck& check : record.filesChecked)
        checked.push_back({{"file", check.file}, {"verdict", check.verdict}});
    const nlohmann::json result = {
        {"event", "result"},
        {"command", command},
        {"outcome", outcomeOf(exitCode)},
        {"exitCode", exitCode},
        {"filesWritten", record.filesWritten},
        {"filesChecked", checked},
        {"partsRebuilt", record.partsRebuilt},
    };
    return writeLine(result);
}

JsonProgress::JsonProgress(const std::atomic<std::int64_t>& counter, std::int64_t total, bool enabled)
    : m_counter(counter)
    , m_total(total) {
    if (enabled)
        m_refresh.start();
}

JsonProgress::~JsonProgress() {
    m_refresh.stop();
}

void JsonProgress::setCurrentFile(const std::string& name) {
    std::lock_guard lock(m_refresh.mutex());
    m_currentFile = name;
}

void JsonProgress::refresh() {
    const std::int64_t done = m_counter.load(std::memory_order_relaxed);
    if (done == m_lastDone)
        return;
    m_lastDone = done;
    // The read that finds the end is counted too: the counter may pass the total by one.
    const std::int64_t shown =
        m_total == UnknownTotal ? std::max<std::int64_t>(done, 0) : std::clamp<std::int64_t>(done, 0, m_total);
    nlohmann::json event = {
        {"event", "progress"}, {"bytesDone", shown}, {"bytesTotal", nullptr}, {"file", m_currentFile}};
    if (m_total != UnknownTotal)
        event["bytesTotal"] = m_total;
    writeLine(event);
}
