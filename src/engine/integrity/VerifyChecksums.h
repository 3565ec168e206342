#pragma once

#include "engine/integrity/ChecksumFile.h"
#include "engine/naming/PartSets.h"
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

// What a verification checks, read from the checksum file (and the folder's parts) before anything
// is hashed.
struct VerifyPlan {
    ChecksumFileReading reading;
    std::string folder;          // the checksum file's folder, with a "/"; the names are relative to it
    std::string originalName;    // the entry that names the original (originalNameAmong); empty for none
    std::int64_t totalBytes = 0; // the sizes of the files to be read, for the progress
    // A checksum file that names the original and none of its parts, while the original is not
    // there or a part was given: the original's parts in the folder, in part-number order (file
    // names), are read as one file and checked against the original's line.
    std::vector<std::string> partsOfOriginal;
    // The part numbers missing from 1 to the last of the parts checked: a set with a gap is
    // never confirmed, whatever the checksum file lists.
    std::vector<PartGap> gaps;
    // Parts of the run in the folder that a checksum file naming parts does not name: it does not
    // describe the set.
    std::vector<std::string> partsNotNamed;
    int systemError = 0;    // listing the folder failed: the errno
    std::string failedPath; // the folder or entry it failed on
};

// `given` is the file the user named: a part of the original asks for its parts to be checked.
[[nodiscard]] VerifyPlan planVerify(const std::string& checksumPath, const std::string& given = {});

struct FileCheck {
    enum class State {
        Ok,
        Failed,     // present, but its bytes have another digest
        Missing,    // no such file
        Unreadable, // present, but opening or reading it failed (systemError)
        NotNamed,   // a part in the folder that the checksum file does not name
    };
    std::string fileName;    // as the checksum file lists it
    bool isOriginal = false; // the line for the original rather than a part
    State state = State::Missing;
    int systemError = 0;
    bool joinedFromParts = false; // the original's line was checked against its parts read as one
    std::string unreadablePath;   // Unreadable while reading the parts as one: the part that failed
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
