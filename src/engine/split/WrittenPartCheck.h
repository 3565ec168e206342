#pragma once

#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"

#include <string>
#include <vector>

class PartDigests;

// Reads every part back from its drive and compares it with the digest made while it was
// written: a drive that lost or garbled bytes (a stick that claims more room than it has) shows
// here, not at the join. Each part's pages are synced and dropped from the cache first, so the
// bytes come from the drive. Before each part, host.currentFile names it. A part that differs fails
// the result (WrittenPartDiffers); a failed read fails it with the system's reason; a stop request
// ends it between chunks (Stopped). True when every part matched.
bool checkWrittenParts(const std::string& folder, const std::vector<std::string>& partNames, PartDigests& digests,
                       OperationHost& host, OperationResult& result);
