#pragma once

#include "engine/operation/Language.h"

#include <QString>

// Messages of the tool's own, where the main window has no text.
enum class CliMessage {
    ExistsNoTerminal,    // after ExistsQuestionStart + path: refusal to overwrite without a terminal to ask
    PositionBeyondEnd,   // %1 position, %2 file size
    PositionsNotRising,  // %1 position, %2 the one before
    LengthsBeyondEnd,    // %1 sum, %2 file size
    LengthsOverflow,     // %1 the largest number of bytes a position can hold
    YesNoHint,           // appended to a yes/no question
    YesNoCancelHint,     // appended to a yes/no/cancel question
    MissingPartsRefused, // %1 the missing parts
    StandardInput,       // how messages name it
    StandardOutput,
    StreamNeedsPartSize, // the settings split by a number of parts, which a pipe cannot tell
    StreamEmpty,         // standard input held nothing
    OutputBytesWrong,    // after a checksum mismatch of a join to standard output
    ReaderQuit,          // standard output's reader went away (EPIPE) before the join's end
    ListedOrderHint,     // after a checksum file that does not describe the parts
    CrcNameNotTaken,     // %1 the name a .crc gives, %2 the name taken instead
    ExistsNamedByCrc,    // %1 the existing output whose name a .crc gave
    StdoutClosed,        // -o - with standard output closed by the shell
};

QString CliText(CliMessage message, Language language);

// True for the answer "yes" in either language ("y", "yes", "j", "ja").
bool IsYesAnswer(const QString& answer);
bool IsNoAnswer(const QString& answer);
