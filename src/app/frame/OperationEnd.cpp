#include "app/frame/OperationEnd.h"

#include "engine/join/JoinFiles.h"
#include "engine/naming/PartNaming.h"
#include "engine/split/SpecialSplit.h"
#include "engine/split/SplitFile.h"

#include <QFileInfo>

namespace {

QString shownFileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName();
}

// "movie.avi" from its first part "movie.avi.001".
QString originalNameOf(const std::string& partName) {
    const std::string suffix = LastDotSuffix(partName);
    if (suffix.size() >= partName.size())
        return shownFileName(partName);
    return shownFileName(partName.substr(0, partName.size() - suffix.size()));
}

OperationEnd endOf(OperationEnd::Kind kind, const OperationResult& result) {
    OperationEnd end;
    end.kind = kind;
    end.outcome = result.outcome;
    end.error = result.error;
    return end;
}

} // namespace

OperationEnd operationEndOf(const SplitResult& result) {
    OperationEnd end = endOf(OperationEnd::Kind::Split, result);
    if (!result.partNames.empty())
        end.subject = originalNameOf(result.partNames.front());
    end.partCount = static_cast<int>(result.partNames.size());
    return end;
}

OperationEnd operationEndOf(const SpecialSplitResult& result) {
    OperationEnd end = endOf(OperationEnd::Kind::SpecialSplit, result);
    end.partCount = static_cast<int>(result.partPaths.size());
    return end;
}

OperationEnd operationEndOf(const JoinResult& result) {
    OperationEnd end = endOf(OperationEnd::Kind::Join, result);
    end.subject = shownFileName(result.outputPath);
    end.verified = result.verification.verified;
    return end;
}
