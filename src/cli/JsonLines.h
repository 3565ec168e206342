#pragma once

#include "cli/RefreshThread.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --json: standard output carries one JSON object per line and nothing else; messages stay on
// standard error. It is a property of the process's stdout, so it is set once, before a command runs.
void UseJsonLines();
bool JsonLinesInUse();

// What a command did, for its result line; the command fills it, RunParcelon writes it.
struct JsonFileCheck {
    std::string file;
    std::string verdict; // "ok", "failed", "missing", "unreadable", "not-named"
};
struct JsonRecord {
    std::vector<std::string> filesWritten;
    std::vector<JsonFileCheck> filesChecked;
    std::vector<std::string> partsRebuilt;
};
JsonRecord& JsonResultRecord();

// {"event":"result","command":…,"outcome":…,"exitCode":…,"filesWritten":[…],"filesChecked":[…],
// "partsRebuilt":[…]} as one line: 0, or the errno of the write that failed.
int WriteJsonResult(std::string_view command, int exitCode);

// While it lives, writes {"event":"progress","bytesDone":…,"bytesTotal":…,"file":…} twice a second
// while the byte counter moves (bytesTotal null when the total shows only at the end). A reader that
// quit does not stop the operation; the result line reports that.
class JsonProgress {
public:
    JsonProgress(const std::atomic<std::int64_t>& counter, std::int64_t total, bool enabled);
    ~JsonProgress();
    JsonProgress(const JsonProgress&) = delete;
    JsonProgress& operator=(const JsonProgress&) = delete;

    void setCurrentFile(const std::string& name);

private:
    void refresh();

    const std::atomic<std::int64_t>& m_counter;
    const std::int64_t m_total;
    std::string m_currentFile;
    std::int64_t m_lastDone = -1;
    RefreshThread m_refresh{[this] { refresh(); }};
};
