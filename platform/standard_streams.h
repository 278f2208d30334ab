// What the programs do first, so that their output can never take them down or go astray.
#pragma once
#include <string>

namespace plat {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is not open (a launcher or `2>&-` closed
// it). Called first thing in main: a closed number is the next one a file gets, so the X
// connection or a state file would otherwise take it and receive every message meant for the
// stream. False, with the reason in `error`, when /dev/null cannot be opened.
bool OpenClosedStandardStreams(std::string& error);

// A write to a pipe or socket whose reader has gone (stderr piped into `head -n1`, a log reader that
// stopped, a state file that is a FIFO, the X server's connection) fails with EPIPE instead of raising
// SIGPIPE, whose default ends the program where it stands, unsaved. The writer then says or passes
// over the failure as it would any other; the X library sees a lost display. A SIGPIPE another
// program sends is ignored as well.
void IgnoreBrokenPipes();

}  // namespace plat
