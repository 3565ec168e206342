/*
 * Tests the titles and bodies of desktop notifications, in English and German, for the ends of
 * splits, special splits and joins. Small builders make results with just the fields each case
 * needs. operationEndOf turns each result into an OperationEnd, and summaryOf and bodyOf give the
 * two texts.
 */
#include "app/frame/DesktopNotifier.h"
#include "app/frame/OperationEnd.h"
#include "engine/join/JoinFiles.h"
#include "engine/split/SpecialSplit.h"
#include "engine/split/SplitFile.h"
#include "support/QStringPrinter.h"
#include "texts/MainTexts.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The outcome defaults to Completed, so a bare list of names is a finished split.
SplitResult splitOf(std::vector<std::string> partNames, OperationOutcome outcome = OperationOutcome::Completed) {
    SplitResult result;
    result.partNames = std::move(partNames);
    result.outcome = outcome;
    return result;
}

JoinResult joinInto(const std::string& outputPath, bool verified, OperationOutcome outcome) {
    JoinResult result;
    result.outputPath = outputPath;
    result.verification.verified = verified;
    result.outcome = outcome;
    return result;
}

// A join that rebuilt `count` parts from recovery files before it began.
JoinResult rebuiltJoin(int count, bool verified) {
    // Rebuilt parts are named movie.avi.001 upward; the summaries count them, using the singular
    // for one.
    JoinResult result = joinInto("/home/u/movie.avi", verified, OperationOutcome::Completed);
    for (int number = 1; number <= count; ++number)
        result.recovery.rebuilt.push_back({"movie.avi.00" + std::to_string(number), {}});
    return result;
}

// Numbers are padded to three digits below 100: 7 gives name.007, 12 gives name.012.
std::vector<std::string> partsOf(const std::string& name, int count) {
    std::vector<std::string> parts;
    for (int number = 1; number <= count; ++number)
        parts.push_back(name + '.' + std::string(number < 10 ? "00" : "0") + std::to_string(number));
    return parts;
}

} // namespace

TEST(DesktopNotifier, SaysWhatEndedAndHowInBothLanguages) {
    SplitResult diskFull = splitOf(partsOf("movie.avi", 2), OperationOutcome::Failed);
    // A system error on the second part with ENOSPC; the expected body is that path, a colon and
    // the system's text for ENOSPC.
    diskFull.error = {OperationError::Kind::System, "/media/stick/movie.avi.002", "", ENOSPC};
    JoinResult mismatch = joinInto("/home/u/movie.avi", false, OperationOutcome::Failed);
    mismatch.error = {OperationError::Kind::ChecksumMismatch, "/home/u/movie.avi.003", "/home/u/movie.avi.sha256", 0};
    SpecialSplitResult cut;
    cut.partPaths = {"/tmp/head", "/tmp/body", "/tmp/tail"};
    // Built from strerror at run time so the expectation matches the system's wording in any
    // locale.
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

    // A completed result has an empty body. A summary counts parts for splits and names the output
    // file for joins, by its new name when it was renamed. A failure names the source in the
    // summary and says why in the body.
    const struct {
        OperationEnd end;
        QString english;
        QString german;
        QString englishBody;
    } cases[] = {
        {operationEndOf(splitOf(partsOf("movie.avi", 7))), "Split complete: movie.avi, 7 parts",
         "Trennen abgeschlossen: movie.avi, 7 Teile", ""},
        {operationEndOf(splitOf(partsOf("archive.tar.gz", 12))), "Split complete: archive.tar.gz, 12 parts",
         "Trennen abgeschlossen: archive.tar.gz, 12 Teile", ""},
        {operationEndOf(diskFull), "Split failed: movie.avi", "Trennen fehlgeschlagen: movie.avi",
         "/media/stick/movie.avi.002: " + noSpace},
        {operationEndOf(cut), "Special split complete: 3 parts", "Spezialtrennung abgeschlossen: 3 Teile", ""},
        {operationEndOf(joinInto("/home/u/movie.avi", true, OperationOutcome::Completed)), "Join verified: movie.avi",
         "Verbunden und geprüft: movie.avi", ""},
        {operationEndOf(joinInto("/home/u/renamed.avi", false, OperationOutcome::Completed)),
         "Join complete: renamed.avi", "Verbinden abgeschlossen: renamed.avi", ""},
        {operationEndOf(mismatch), "Join failed: movie.avi", "Verbinden fehlgeschlagen: movie.avi",
         "The part '/home/u/movie.avi.003' is damaged: it does not match its checksum in "
         "'/home/u/movie.avi.sha256'."},
        {operationEndOf(rebuiltJoin(2, true)), "Joined and verified, 2 parts rebuilt: movie.avi",
         "Verbunden und geprüft, 2 Teile wiederhergestellt: movie.avi", ""},
        {operationEndOf(rebuiltJoin(1, false)), "Joined, 1 part rebuilt: movie.avi",
         "Verbunden, 1 Teil wiederhergestellt: movie.avi", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        EXPECT_EQ(DesktopNotifier::summaryOf(c.end, Language::English), c.english);
        EXPECT_EQ(DesktopNotifier::summaryOf(c.end, Language::German), c.german);
        EXPECT_EQ(DesktopNotifier::bodyOf(c.end, Language::English), c.englishBody);
        // The German body is compared only for being empty or not; the next test checks its
        // wording.
        EXPECT_EQ(DesktopNotifier::bodyOf(c.end, Language::German).isEmpty(), c.englishBody.isEmpty());
    }
}

// A failure's notification says why in the first sentence of the window's message: which part is
// damaged, which parts are missing, which file could not be read; never the rest of the message.
TEST(DesktopNotifier, AFailureSaysWhyInTheWindowsFirstSentence) {
    // A join whose part does not match its checksum, a refused join with two parts missing, and a
    // split whose source could not be read.
    JoinResult damaged = joinInto("/home/u/movie.avi", false, OperationOutcome::Failed);
    damaged.error = {OperationError::Kind::ChecksumMismatch, "/home/u/movie.avi.002", "/home/u/movie.avi.md5", 0};
    JoinResult missing = joinInto("/home/u/movie.avi", false, OperationOutcome::Refused);
    missing.error = {OperationError::Kind::ChecksumPartsMissing, "", "/home/u/movie.avi.sha256", 0};
    // checksumMissing lists the missing parts, which the expected body puts one per line after its
    // first sentence.
    missing.verification.checksumMissing = {"/home/u/movie.avi.002", "/home/u/movie.avi.004"};
    SplitResult unreadable = splitOf({}, OperationOutcome::Failed);
    unreadable.error = {OperationError::Kind::ReadFailed, "/home/u/movie.avi", "", EIO};
    // The body ends with the system's text for EIO after a line break.
    const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));

    const struct {
        OperationEnd end;
        QString english;
        QString german;
    } cases[] = {
        {operationEndOf(damaged),
         "The part '/home/u/movie.avi.002' is damaged: it does not match its checksum in '/home/u/movie.avi.md5'.",
         "Die Teildatei '/home/u/movie.avi.002' ist beschädigt: Sie stimmt nicht mit ihrer Prüfsumme in "
         "'/home/u/movie.avi.md5' überein."},
        {operationEndOf(missing),
         "These parts named in the checksum file '/home/u/movie.avi.sha256' are missing:\n"
         "/home/u/movie.avi.002\n/home/u/movie.avi.004",
         "Diese Teildateien aus der Prüfsummendatei '/home/u/movie.avi.sha256' fehlen:\n"
         "/home/u/movie.avi.002\n/home/u/movie.avi.004"},
        {operationEndOf(unreadable), "The file '/home/u/movie.avi' could not be read:\n" + ioError,
         "Die Datei '/home/u/movie.avi' konnte nicht gelesen werden:\n" + ioError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        // Both languages get the full sentence with the same paths.
        EXPECT_EQ(DesktopNotifier::bodyOf(c.end, Language::English), c.english);
        EXPECT_EQ(DesktopNotifier::bodyOf(c.end, Language::German), c.german);
    }
}
