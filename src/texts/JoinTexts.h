#pragma once

#include "engine/join/JoinFiles.h"
#include "engine/operation/Language.h"

#include <QString>
#include <string>
#include <vector>

// What the window and the command-line tool say about a join beyond the numbered messages, in
// in either language; both sides show the same texts.

// A failed read (a part or a split's source): the file and the system's reason.
QString readFailureText(const OperationError& error, Language language);

// A join refused because the interrupted join into its output cannot be resumed safely.
QString notResumableText(const JoinResult& result, Language language);

// A join that did not complete after deleting parts: which parts now live only in `outputPath`.
// Empty when no part was deleted.
QString partsOnlyInOutputText(const JoinResult& result, const std::string& outputPath, Language language);

// A join that did not complete and left a file under its output's name: that the file is
// incomplete and how many bytes it holds. Empty when it left none.
QString incompleteOutputText(const JoinResult& result, Language language);

// A complete join whose delete option left parts: the join is complete, and which parts are left
// and why. Empty when none is left.
QString partsLeftText(const JoinResult& result, const std::string& outputPath, Language language);

// A repeated join whose interrupted run had completed: the output was kept; what was deleted now
// and which parts are left.
QString alreadyCompleteText(const JoinResult& result, const std::string& outputPath, Language language);

// A join whose parts matched the checksum file while the output could not be checked against it.
QString partsVerifiedText(const JoinResult& result, const std::string& outputPath, Language language);

// Refusals before a join: a single file that is no part and stands for none; files without a
// part number among parts; with the delete option, files sharing a part number.
QString notAPartText(const std::string& path, Language language);
// The original's name given while that file exists beside its part 1 `firstPart`.
QString originalExistsText(const std::string& path, const std::string& firstPart, Language language);
QString withoutPartNumberText(const std::vector<std::string>& paths, Language language);
QString sameNumberText(const std::vector<std::string>& paths, Language language);

// A resumed join that completed.
QString resumedText(const JoinResult& result, const std::string& outputPath, Language language);

// A join that the checksum file refused or found a damaged part or output in. Empty for other
// outcomes.
QString checksumProblemText(const JoinResult& result, Language language);

// The parts the join rebuilt from recovery files before it began, and the recovery files passed
// over, one line each. Empty when none.
QString rebuiltPartsText(const JoinResult& result, Language language);

// The listed files a checksum file left out of the join. Empty when none was.
QString leftOutText(const JoinResult& result, Language language);

// One line: the join was checked against the checksum file and matched.
QString verifiedText(const std::string& outputPath, const std::string& checksumPath, Language language);
// That the joined file is an archive, to be opened with an archiver. Empty when it is none.
QString archiveText(const JoinResult& result, const std::string& outputPath, Language language);
// For the status bar, short, with the output's file name only: that the join was verified or
// resumed (or both), or that only its parts could be checked; and which archive the output is.
// When parts were rebuilt from recovery files first, how many, and whether the join was verified.
// Empty when it was none of these.
QString joinNoticeText(const JoinResult& result, const std::string& outputPath, Language language);
