#include "cli/CliHost.h"
#include "cli/ExitCode.h"
#include "cli/StopSignal.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "engine/io/FileHandle.h"
#include "engine/io/PathNames.h"
#include "engine/join/JoinRecovery.h"
#include "engine/recovery/SetRepair.h"
#include "texts/RecoveryTexts.h"

#include <QStringList>
#include <cerrno>

int RunRepair(const CliContext& context) {
    const Language language = context.language;
    const std::string& file = context.arguments.repairFile;
    const std::string folder =
        file.find('/') == std::string::npos ? DestinationFolder(context.arguments.directory) : folderOf(file);
    const std::string setName = setNameOf(fileNameOf(file));
    CliHost host(language, context.arguments.assumeYes);
    // The check and the rebuild each count the bytes they read: no total to show a share of.
    const SetRepair repair = host.runShowingProgress(UnknownTotal, context.showProgress, [&](CliHost& h) {
        SetRepairOptions options;
        options.host = &h;
        return repairAgainstChecksumFile(folder, setName, options);
    });
    RecordRepairForJson(folder, repair);
    for (const QString& line : RepairOutcomeLines(repair, setName, language))
        WriteError(line + QLatin1Char('\n'));
    switch (repair.status) {
    case SetRepair::Status::Whole:
        // A part no recovery file describes is not called whole.
        return repair.undescribedParts.empty() ? ExitDone : ExitRefused;
    case SetRepair::Status::Repaired:
        return ExitDone;
    case SetRepair::Status::NoRecoveryFiles:
    case SetRepair::Status::Incomplete:
    case SetRepair::Status::NotEnough:
    case SetRepair::Status::Unsolvable:
    case SetRepair::Status::Stale:
    case SetRepair::Status::Ambiguous:
    case SetRepair::Status::TooLarge:
        return ExitRefused;
    case SetRepair::Status::Stopped:
        return StopSignalExitCode();
    case SetRepair::Status::Failed:
        // A stop signal that cut a read short ended the repair, not a fault of the file.
        if (repair.systemError == EINTR && StopSignalled()) {
            WriteError(RepairTextById(RepairText::Stopped, language) + QLatin1Char('\n'));
            return StopSignalExitCode();
        }
        PrintError(SystemFailure(repair.path, repair.systemError, language));
        return ExitFailed;
    default:
        return ExitFailed;
    }
}
