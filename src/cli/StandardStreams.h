#pragma once

// A standard stream the shell closed (`>&-`) is held on /dev/null, opened the other way round so
// that every read or write on it fails, before the program opens anything: otherwise the first
// file or descriptor it opens takes that number, and bytes meant for standard output go into it.
// Called first thing in main.
void HoldClosedStandardStreams();

// Standard output was closed when the program started: it is not the descriptor the shell gave.
bool StandardOutputWasClosed();
