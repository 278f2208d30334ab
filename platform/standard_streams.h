// The program's standard streams, made safe to use before anything else is opened.
#pragma once
#include <string>

namespace plat {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is not open (a launcher or `2>&-` closed
// it). Called first thing in main: a closed number is the next one a file gets, so the X
// connection or a state file would otherwise take it and receive every message meant for the
// stream. False, with the reason in `error`, when /dev/null cannot be opened.
bool OpenClosedStandardStreams(std::string& error);

}  // namespace plat
