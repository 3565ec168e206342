/*
 * Joins a CSV split set from the files chosen for a join. It picks the part to look the set up by,
 * and reports lookup failures, unproven parts and files outside the set. It then asks for the
 * output path and runs joinCsvSet on the runner, finishing like any join. joinCsvSetIfOne returns
 * false only when no CSV set is involved, so the caller can go on with the ordinary join.
 */
#include "app/operations/OperationCommands.h"

#include "app/list/FileFacts.h"
#include "app/operations/CsvSetGiven.h"
#include "app/operations/OperationRunner.h"
#include "app/operations/OperationWindow.h"
#include "components/MessageService.h"
#include "engine/integrity/ChecksumFile.h"
#include "engine/io/FileHandle.h"
#include "engine/io/PathNames.h"
#include "engine/join/CsvSetJoin.h"
#include "engine/naming/CsvPartNames.h"
#include "settings/SplitSettings.h"
#include "texts/JoinTexts.h"
#include "texts/LineSplitTexts.h"
#include "texts/ProgramIdentity.h"

#include <algorithm>

namespace {

// The files a join considers: the selected ones, or all when none is.
std::vector<std::string> consideredPaths(const std::vector<JoinCandidate>& files) {
    const bool anySelected = std::any_of(files.begin(), files.end(), [](const auto& f) { return f.selected; });
    std::vector<std::string> paths;
    for (const JoinCandidate& file : files) {
        if (file.selected || !anySelected)
            paths.push_back(file.path);
    }
    return paths;
}

// Whether `path` is the set's checksum file or one of its parts, which that checksum file lists.
bool belongsToSet(const std::string& path, const CsvSet& set) {
    if (normalisedPath(path) == normalisedPath(set.checksumPath))
        return true;
    const std::string name = fileNameOf(path);
    const bool listed = std::any_of(set.parts.begin(), set.parts.end(),
                                    [&](const ChecksumEntry& part) { return part.fileName == name; });
    // A name alone could match a part in another folder, so the file's own lookup has to lead to
    // the same checksum file.
    const CsvSetLookup own = csvSetOf(path);
    return listed && own.set && normalisedPath(own.set->checksumPath) == normalisedPath(set.checksumPath);
}

} // namespace

// Message for the first considered file named like a CSV part, naming the checksum file expected
// beside it; empty when there is none.
QString OperationCommands::csvPartWithoutSetText(const std::vector<JoinCandidate>& candidates) const {
    for (const std::string& path : consideredPaths(candidates)) {
        const std::optional<std::string> original = csvOriginalNameOf(fileNameOf(path));
        if (original && namedLikeCsvPart(path))
            return LineSplitTextById(LineSplitText::CsvPartWithoutSet, m_window.language())
                .arg(QString::fromStdString(path),
                     QString::fromStdString(checksumFilePath(folderPrefixOf(path) + *original)));
    }
    return {};
}

bool OperationCommands::joinCsvSetIfOne(const std::vector<JoinCandidate>& candidates, const QString& folder) {
    const Language language = m_window.language();
    const std::vector<std::string> given = consideredPaths(candidates);
    const std::optional<std::string> part = csvPartAmong(given);
    // No file stands for a CSV set, so the ordinary join goes on.
    if (!part)
        return false;
    const CsvSetLookup lookup = csvSetOf(*part);
    // The failure is shown with the checksum file path built from the part's folder and its
    // original name.
    if (lookup.systemError != 0) {
        const std::string original = csvOriginalNameOf(fileNameOf(*part)).value_or(std::string());
        showLookFailure(checksumFilePath(folderPrefixOf(*part) + original), lookup.systemError);
        return true;
    }
    if (!lookup.set) {
        // Files that are all named like CSV parts ask for a set's join, which no checksum file proves.
        const bool allNamedLikeParts = std::all_of(given.begin(), given.end(), namedLikeCsvPart);
        // A mix with other files is left to the ordinary join.
        if (!allNamedLikeParts)
            return false;
        showMessage(csvPartWithoutSetText(candidates), MbExclamationOk);
        return true;
    }
    const CsvSet& set = *lookup.set;
    // The set is joined whole, in its order: every file given has to be one of its own.
    for (const std::string& path : given) {
        if (!belongsToSet(path, set)) {
            showMessage(LineSplitTextById(LineSplitText::CsvPartOutsideSet, language)
                            .arg(QString::fromStdString(path), QString::fromStdString(set.checksumPath)),
                        MbExclamationOk);
            return true;
        }
    }
    const std::optional<std::string> outputPath =
        chooseJoinOutputPath(folder.toStdString(), set.original.fileName, m_runner.uiThreadHost());
    // No output path was chosen: the operation is stopped and the join counts as handled.
    if (!outputPath) {
        m_window.stopOperation();
        return true;
    }

    // The progress total is the summed size of every listed part in the set's folder.
    std::int64_t total = 0;
    for (const ChecksumEntry& entry : set.parts)
        total += FileSizeOf(QString::fromStdString(set.folder + entry.fileName));
    beginCopy(total);
    // The request carries the output path and the stored deleteSplitFiles setting.
    const CsvJoinRequest request{*outputPath, std::nullopt, LoadSettings(m_reg).deleteSplitFiles};
    // The worker gets its own copies of the set and the request, and the finish callback passes
    // the output path to finishJoin.
    m_runner.start<JoinResult>(
        [set, request](OperationHost& host) { return joinCsvSet(set, request, host); },
        [this, output = *outputPath](const JoinResult& result) { finishJoin(result, output, {}); });
    return true;
}
