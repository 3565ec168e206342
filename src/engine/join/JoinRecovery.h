#pragma once

#include "engine/integrity/JoinVerification.h"
#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"
#include "engine/recovery/SetRepair.h"

#include <string>

// Before a join: when recovery files of the set lie beside its parts, every part is checked
// against them and a lost or damaged part is rebuilt, then checked against the checksum file
// too (when there is one) before it takes its place. A set with nothing lost, or without
// recovery files, is left as it is. A part the checksum file gives a strong digest for is only
// looked at quickly here: the join proves it as it copies it.
SetRepair rebuildLostParts(const std::string& folder, const std::string& setName, const JoinChecksums* checksums,
                           OperationHost& host);

// A repair of the set (or a look at it) held against the checksum file beside its parts, when
// there is one: a part the recovery files call damaged that the checksum file proves whole, or
// a rebuilt part it refuses, makes them stale and nothing is changed. A checksum file that cannot
// be looked at or read ends it (Failed).
SetRepair repairAgainstChecksumFile(const std::string& folder, const std::string& setName, SetRepairOptions options);

// Whether a join goes on after rebuildLostParts did what it could; otherwise `result` tells why it
// ends: a failed read or write, a stop, or recovery data that cannot rebuild what is lost.
bool joinGoesOnAfter(const SetRepair& repair, OperationResult& result);
