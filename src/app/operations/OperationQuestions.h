#pragma once

#include "engine/operation/OperationHost.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

// What a running operation asks or tells the user; answered on the UI thread.
class OperationQuestions {
public:
    virtual ~OperationQuestions() = default;

    virtual void showCurrentFile(const QString& text) = 0;
    virtual bool confirmOverwrite(const QString& path) = 0;
    // Files named like further parts, not proven an earlier split's, stay beside a split that
    // writes no checksum file: true goes on.
    virtual bool confirmUnprovenPartsLeft(const std::vector<std::string>& paths) = 0;
    virtual void reportMissingPart(const QString& path) = 0;
    virtual ExistingOutputChoice existingOutput(const QString& path) = 0;
    virtual std::optional<QString> newOutputName(const QString& currentName) = 0;
};
