// What the programs do first, so that their output can never take them down or go astray.
#pragma once

namespace plat {

// What both programs' entry points do first of all, before any library they start can open a file
// or grow one:
// - the lines on standard error are named for `program` from here on (SetProgramName);
// - each of descriptors 0, 1 and 2 that is not open (a launcher or `2>&-` closed it) is opened on
//   /dev/null: a closed number is the next one a file gets, so the X connection or a state file
//   would otherwise take it and receive every message meant for the stream;
// - standard error is put on a description of the program's own that never blocks, where it can be
//   (UseOwnStandardError), so that no line a library writes there can hold the program up; the
//   sanitizer build's reports keep one that waits (KeepSanitizerReportsWhole);
// - SIGPIPE is ignored: a write to a pipe or socket whose reader has gone (stderr piped into
//   `head -n1`, a log reader that stopped, a state file that is a FIFO, the X server's connection)
//   fails with EPIPE instead of ending the program where it stands, unsaved. The writer then says or
//   passes over the failure as it would any other; the X library sees a lost display. A SIGPIPE
//   another program sends is ignored as well;
// - SIGXFSZ is ignored (IgnoreFileSizeSignal).
// False, after saying on standard error that /dev/null could not be opened: the
// program then ends with status 1.
bool StartProgram(const char* program);

// Whether standard stream `stream` (0, 1 or 2) was closed when StartProgram opened it on /dev/null:
// what is written there then goes nowhere, though every write succeeds, and a program whose output
// is the point of the command (a usage asked for) says it could not write it.
bool ClosedAtStart(int stream);

// The file-size limit's signal ignored: a write past the limit (ulimit -f) then fails with EFBIG,
// which the writer reports, instead of killing the program. The engine's start-up calls it again
// for whoever starts the engine without StartProgram (the tests).
void IgnoreFileSizeSignal();

}  // namespace plat
