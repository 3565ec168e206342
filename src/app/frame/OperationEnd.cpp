/*
 * Turns the engine's split, special-split and join results into the OperationEnd that the window
 * reports. A shared endOf copies the kind, outcome and error, and fills the German and English
 * reasons through windowReason only for failed or refused outcomes. Each public overload then adds
 * what its own result carries: subject name, part count, verification flag or rebuilt count. A
 * join passes its own reason lambda, and windowReason asks it before the general refusal and
 * read-failure texts.
 */
#include "app/frame/OperationEnd.h"

#include "engine/join/JoinFiles.h"
#include "engine/naming/PartNaming.h"
#include "engine/split/SpecialSplit.h"
#include "engine/split/SplitFile.h"
#include "texts/JoinTexts.h"
#include "texts/OperationTexts.h"

#include <QFileInfo>

namespace {

QString shownFileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName();
}

// "movie.avi" from its first part "movie.avi.001".
QString originalNameOf(const std::string& partName) {
    const std::string suffix = LastDotSuffix(partName);
    // When the suffix covers the whole name, cutting it would leave nothing, so the name is shown
    // as it is.
    if (suffix.size() >= partName.size())
        return shownFileName(partName);
    return shownFileName(partName.substr(0, partName.size() - suffix.size()));
}

// The message the window shows for a failure or refusal that the error's file and the system's
// reason do not tell alone; `joinReason` gives a join's own. Empty for the rest.
template <class JoinReason>
QString windowReason(const OperationResult& result, Language language, JoinReason joinReason) {
    if (const QString own = joinReason(language); !own.isEmpty())
        return own;
    if (result.outcome == OperationOutcome::Refused)
        return OperationRefusalText(result.error, language);
    if (result.outcome == OperationOutcome::Failed && result.error.kind == OperationError::Kind::ReadFailed)
        return readFailureText(result.error, language);
    // Completed outcomes, and failures other than a read failure, get no reason here.
    return {};
}

template <class JoinReason>
OperationEnd endOf(OperationEnd::Kind kind, const OperationResult& result, JoinReason joinReason) {
    OperationEnd end;
    end.kind = kind;
    end.outcome = result.outcome;
    end.error = result.error;
    // Both languages are worded now, so the window can show either one later without keeping the
    // engine's result.
    if (result.outcome == OperationOutcome::Failed || result.outcome == OperationOutcome::Refused) {
        end.germanReason = windowReason(result, Language::German, joinReason);
        end.englishReason = windowReason(result, Language::English, joinReason);
    }
    return end;
}

OperationEnd endOf(OperationEnd::Kind kind, const OperationResult& result) {
    // Splits have no reason of their own, so the lambda yields an empty text and windowReason goes
    // straight to the general cases.
    return endOf(kind, result, [](Language) { return QString(); });
}

} // namespace

OperationEnd operationEndOf(const SplitResult& result) {
    OperationEnd end = endOf(OperationEnd::Kind::Split, result);
    // A split that wrote no parts has no subject; otherwise the name comes from the first part
    // with its last suffix cut.
    if (!result.partNames.empty())
        end.subject = originalNameOf(result.partNames.front());
    end.partCount = static_cast<int>(result.partNames.size());
    return end;
}

OperationEnd operationEndOf(const SpecialSplitResult& result) {
    // A special split sets no subject; only its part paths are counted.
    OperationEnd end = endOf(OperationEnd::Kind::SpecialSplit, result);
    end.partCount = static_cast<int>(result.partPaths.size());
    return end;
}

OperationEnd operationEndOf(const JoinResult& result) {
    // As the window words a join's failure: a resume it cannot make, or what the checksum file found.
    OperationEnd end = endOf(OperationEnd::Kind::Join, result, [&result](Language language) {
        // For any other error the checksum text is asked for, and when that is empty windowReason
        // falls back on the refusal or read-failure text.
        if (result.error.kind == OperationError::Kind::NotResumable)
            return notResumableText(result, language);
        return checksumProblemText(result, language);
    });
    // This is set whatever the outcome, so even a failed join names its output file.
    end.subject = shownFileName(result.outputPath);
    end.verified = result.verification.verified;
    end.rebuiltCount = static_cast<int>(result.recovery.rebuilt.size());
    return end;
}
