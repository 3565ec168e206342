#pragma once

#include "engine/operation/Language.h"
#include "engine/operation/OperationResult.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class CliHost;

// Tells the user how an operation ended (messages in the stored language, the system's reason
// where there is one) and gives the exit code.
int ReportOutcome(CliHost& host, const OperationResult& result, Language language);

// "path: reason" for a file that could not even be looked at.
QString SystemFailure(const std::string& path, int systemError, Language language);

// The size of a file, or nothing (with errno set) when it cannot be looked at.
std::optional<std::int64_t> FileSize(const std::string& path);

// What is left to read of standard input when it is a regular file; nothing for a pipe, a
// terminal or a device, whose end only a read can tell.
std::optional<std::int64_t> StandardInputSize();

// The -d folder, or the current folder when none was given.
std::string DestinationFolder(const std::string& directoryArgument);
