#pragma once

#include "engine/join/JoinResume.h"
#include "engine/naming/PartSets.h"

#include <string>
#include <vector>

// What a checksum file said of a join.
struct JoinVerificationReport {
    std::string checksumPath;    // the checksum file the join used, if any
    bool verified = false;       // every part and the output matched it
    bool partsVerified = false;  // the parts it names matched; the output was not checked
    bool noOriginalLine = false; // partsVerified: the checksum file has no line for the original
    bool outputDamaged = false;  // ChecksumMismatch of the output, the parts each matched
    // ChecksumMismatch: what this run had joined was removed, so that nothing that failed its
    // check stands under the output's name. Kept when deleted parts live on only in it.
    bool unverifiedOutputRemoved = false;
    std::vector<std::string> leftOut;         // listed files the checksum file does not name
    std::vector<std::string> checksumMissing; // ChecksumPartsMissing: the parts that are not there
    // ChecksumSetDisagrees: the parts it names, the parts the join was given and those of them it
    // does not name; or the part numbers missing from 1 to the last part, which it cannot excuse.
    std::vector<std::string> namedParts;
    std::vector<std::string> givenParts;
    std::vector<std::string> notNamed;
    std::vector<PartGap> gaps;
};

// A join that went on where an interrupted one ended, or could not.
struct JoinResumeReport {
    bool resumed = false;
    // The interrupted join had completed: only its parts left undeleted were dealt with.
    bool alreadyComplete = false;
    // The parts the interrupted join had deleted (their bytes were in the output).
    std::vector<std::string> deletedEarlier;
    // NotResumable: why, and the part concerned. error.inputPath holds the journal's path.
    ResumeProblem problem = ResumeProblem::None;
    std::string problemPath;
};

// A part the delete option did not delete, though its bytes are in the output.
struct PartLeft {
    enum class Why {
        NotRegularFile,   // a FIFO, a device, a link
        NotTheFileRead,   // its name now names another file, or it changed while it was read
        SystemError,      // unlink failed with `systemError`
        NotAskedToDelete, // a completed join repeated without the delete option
        OutputNotWhole,   // part numbers are missing: the output is not the whole original
    };
    std::string path;
    Why why = Why::SystemError;
    int systemError = 0;
};

// What the delete option did.
struct JoinDeletionReport {
    bool requested = false;                // the join ran with the delete option
    std::vector<std::string> deletedParts; // by this join
    std::vector<PartLeft> partsLeft;
    // Some deleted part is still there: the journal stays, and repeating the join deletes it.
    bool journalKept = false;
};
