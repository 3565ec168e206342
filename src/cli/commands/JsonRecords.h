#pragma once

#include <string>

struct SplitRequest;
struct SplitResult;
struct JoinRequest;
struct JoinResult;
struct VerifyResult;
struct SetRepair;

// What each command puts into its --json result line (nothing without --json): the files it
// wrote, the files it checked with their verdicts, the parts it rebuilt; paths as the user gave
// the folder.
void RecordSplitForJson(const SplitRequest& request, const SplitResult& result);
void RecordJoinForJson(const JoinRequest& request, const JoinResult& result);
void RecordVerifyForJson(const std::string& folder, const VerifyResult& result);
void RecordRepairForJson(const std::string& folder, const SetRepair& repair);
