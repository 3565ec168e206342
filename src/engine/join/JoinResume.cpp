/*
 * Decides whether a join into an output can pick up where an interrupted one left off, using the
 * journal that join left beside the output. checkResume reads the journal and matches the
 * requested parts against it. It then works out the resume point, meaning the first part still to
 * copy and the output bytes to keep. Finally it checks that the output, and every part still to
 * copy, still look as the journal recorded them. Nothing is changed: the caller gets either a
 * point or a problem.
 */
#include "engine/join/JoinResume.h"

#include "engine/io/PathNames.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/stat.h>

namespace {

std::vector<std::string> withoutDeleted(const std::vector<std::string>& paths, const std::set<std::string>& deleted) {
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        if (!deleted.contains(path))
            kept.push_back(path);
    }
    return kept;
}

// A regular file may have been copied back under its name; a FIFO or device has no size to tell.
bool isUnchangedPart(const JoinJournal::Part& part) {
    struct stat status {};
    if (::stat(part.path.c_str(), &status) != 0)
        return false;
    // stat follows links. A regular file is judged by size alone, so a part copied back under its
    // name still counts; anything else must be the same device and inode.
    if (S_ISREG(status.st_mode))
        return status.st_size == part.size;
    return status.st_dev == part.device && status.st_ino == part.inode;
}

} // namespace

ResumeCheck checkResume(const std::vector<std::string>& requestedParts, const std::string& outputPath) {
    ResumeCheck check;
    JoinJournal journal;
    switch (readJoinJournal(joinJournalPath(outputPath), journal, check.systemError)) {
    case JournalReading::Absent:
        return check;
    case JournalReading::Unreadable:
        check.problem = ResumeProblem::JournalUnreadable;
        return check;
    case JournalReading::Failed:
        check.problem = ResumeProblem::JournalFailed;
        return check;
    case JournalReading::Read:
        break;
    }

    std::set<std::string> deleted;
    std::vector<std::string> journalPaths;
    JoinResumePoint point;
    // firstToCopy ends one past the last deleted part in list order. For example, parts A, B, C
    // with A and B deleted give 2.
    for (std::size_t index = 0; index < journal.parts.size(); ++index) {
        const JoinJournal::Part& part = journal.parts[index];
        journalPaths.push_back(part.path);
        if (part.deleted) {
            deleted.insert(part.path);
            check.deletedParts.push_back(part.path);
            point.firstToCopy = index + 1;
        }
    }
    std::vector<std::string> requested;
    for (const std::string& path : requestedParts)
        requested.push_back(normalisedPath(path));
    // Deleted names are dropped from both sides, so requests [A,B,C] and [C] both match that
    // journal. The set drops every occurrence of a name listed twice.
    if (withoutDeleted(requested, deleted) != withoutDeleted(journalPaths, deleted)) {
        check.problem = ResumeProblem::OtherParts;
        return check;
    }

    if (point.firstToCopy > 0)
        point.bytesKept = journal.parts[point.firstToCopy - 1].outputEnd;
    // A completed join overrides the point: nothing is left to copy, so the part check below runs
    // over an empty range.
    if (journal.completeLength) {
        point.firstToCopy = journal.parts.size();
        point.bytesKept = *journal.completeLength;
    }
    struct stat output {};
    if (::lstat(outputPath.c_str(), &output) != 0) {
        if (errno != ENOENT) {
            check.problem = ResumeProblem::JournalFailed;
            check.problemPath = outputPath;
            check.systemError = errno;
            return check;
        }
        check.problem = ResumeProblem::OutputMissing;
        return check;
    }
    // A complete output must have exactly its recorded length. Otherwise it may be longer than
    // bytesKept but not shorter: with A at 100 bytes and B at 50 both deleted, 150 bytes are kept,
    // so 180 passes and 140 fails.
    const bool lengthFits =
        journal.completeLength ? output.st_size == point.bytesKept : output.st_size >= point.bytesKept;
    if (!S_ISREG(output.st_mode) || output.st_dev != journal.outputDevice || output.st_ino != journal.outputInode ||
        !lengthFits) {
        check.problem = ResumeProblem::OutputChanged;
        return check;
    }
    // Parts before the resume point that were not deleted (a FIFO, a part listed twice) are not
    // read again.
    const auto firstToCopy = journal.parts.begin() + static_cast<std::ptrdiff_t>(point.firstToCopy);
    const auto changed = std::find_if(firstToCopy, journal.parts.end(),
                                      [](const JoinJournal::Part& part) { return !isUnchangedPart(part); });
    if (changed != journal.parts.end()) {
        check.problem = ResumeProblem::PartChanged;
        check.problemPath = changed->path;
        return check;
    }
    point.journal = std::move(journal);
    check.point = std::move(point);
    return check;
}
