#pragma once

#include "engine/integrity/ChecksumFile.h"
#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"

#include <cstdint>
#include <string>
#include <vector>

// The checksum file that `file` refers to: `file` itself when it ends in ".sha256" or the suffix
// of another tool's checksum file (".md5", ".sfv", …); for a part ("movie.avi.003") the original's
// checksum file ("movie.avi.sha256", or the first of the others that is there), unless the part
// has one of its own; for any other name, that name with a checksum suffix appended, or, when no
// such file is there, the file itself (a checksum file under another name).
// `lookError` is the errno of a look at a file name that failed for another reason than its
// absence (0 when none did); the path returned is then that file's.
[[nodiscard]] std::string checksumFileToVerify(const std::string& file, int& lookError);

// What a verification checks, read from the checksum file before anything is hashed.
struct VerifyPlan {
    ChecksumFileReading reading;
    std::string folder;          // the checksum file's folder, with a "/"; the names are relative to it
    std::string originalName;    // the entry that names the original (originalNameAmong); empty for none
    std::int64_t totalBytes = 0; // the sizes of the listed files that exist, for the progress
};

[[nodiscard]] VerifyPlan planVerify(const std::string& checksumPath);

struct FileCheck {
    enum class State {
        Ok,
        Failed,     // present, but its bytes have another digest
        Missing,    // no such file
        Unreadable, // present, but opening or reading it failed (systemError)
    };
    std::string fileName;    // as the checksum file lists it
    bool isOriginal = false; // the line for the original rather than a part
    State state = State::Missing;
    int systemError = 0;
};

struct VerifyResult : OperationResult {
    std::vector<FileCheck> checks; // one per listed file, in the checksum file's order
    // No file that is there fails or is unreadable, and every part is present and matches (and at
    // least one part is listed), or the original is present and matches.
    bool confirmed = false;
};

// Hashes every listed file that exists and compares, with the digest kind of the checksum file
// (and the original's size, when it gives one). The byte counter grows with each chunk
// read, and a stop request ends the verification between chunks (Stopped, checks so far kept).
// Only reads: a failing file is reported in its check, never as the outcome. plan.reading must
// hold entries.
[[nodiscard]] VerifyResult verifyChecksums(const VerifyPlan& plan, OperationHost& host);
