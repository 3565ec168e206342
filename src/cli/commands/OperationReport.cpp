/*
 * Helpers shared by the command runners. ReportOutcome turns an OperationResult into a message and
 * an exit code, and SystemFailure builds a "path: reason" line. FileSize and StandardInputSize
 * give byte counts for planning parts and for progress, and DestinationFolder picks the output
 * folder. None keeps state of its own; the stop-signal state is read through StopSignalled.
 */
#include "cli/commands/OperationReport.h"

#include "cli/CliHost.h"
#include "cli/ExitCode.h"
#include "cli/StopSignal.h"
#include "texts/MainTexts.h"
#include "texts/OperationTexts.h"
#include "texts/SystemReasonText.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

int ReportOutcome(CliHost& host, const OperationResult& result, Language language) {
    switch (result.outcome) {
    case OperationOutcome::Completed:
        return ExitDone;
    case OperationOutcome::Stopped:
        host.tell(TextById(MainText::Cancelled, language));
        return StopSignalExitCode();
    case OperationOutcome::Declined:
        if (host.refusalTold())
            return ExitRefused; // the refusal has been told already
        host.tell(TextById(MainText::Cancelled, language));
        // A decline with no refusal told yet is reported as a stop when a stop signal arrived
        // meanwhile, so the exit code is the signal's rather than the refusal's.
        return StopSignalled() ? StopSignalExitCode() : ExitRefused;
    case OperationOutcome::Failed:
        // A stop signal that cut a system call short ended the operation, not a fault of the file.
        if (result.error.systemError == EINTR && StopSignalled()) {
            host.tell(TextById(MainText::Cancelled, language));
            return StopSignalExitCode();
        }
        host.tell(OperationFailureText(result.error, language));
        return ExitFailed;
    case OperationOutcome::Refused:
        host.tell(OperationRefusalText(result.error, language));
        return ExitRefused;
    }
    // Reached only when outcome holds a value outside the listed enumerators; it counts as a
    // failure.
    return ExitFailed;
}

QString SystemFailure(const std::string& path, int systemError, Language language) {
    return QString::fromStdString(path) + QStringLiteral(": ") + SystemReasonText(systemError, language);
}

std::optional<std::int64_t> FileSize(const std::string& path) {
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::int64_t> StandardInputSize() {
    struct stat info = {};
    if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const off_t offset = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    // The current offset is subtracted because standard input may already be partly read: a
    // 1000-byte file read up to 200 leaves 800. The result is clamped at 0 when the offset lies
    // past the end, and a failed lseek gives nothing, as a pipe does.
    return offset < 0 ? std::nullopt : std::optional<std::int64_t>(std::max<std::int64_t>(0, info.st_size - offset));
}

std::string DestinationFolder(const std::string& directoryArgument) {
    if (!directoryArgument.empty())
        return directoryArgument;
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // When the current folder cannot be found, "." still lets relative names resolve.
    return error ? std::string(".") : current.string();
}
