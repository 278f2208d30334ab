// The sanitizer build's reports on standard error, once descriptor 2 no longer blocks.
#pragma once

namespace plat {

// Called before descriptor 2 is put on a description that never blocks (UseOwnStandardError): each
// sanitizer runtime loaded whose reports go to standard error writes them from then on to a
// descriptor of the description standard error has at the start, which waits for its reader, so that a report is
// read whole (a pipe that a test reads while the program runs, a terminal) however long it is and
// however slowly it is read. Their writes are raw system calls that take no short count or EAGAIN
// for an answer. GCC links each sanitizer as a runtime of its own:
// - beside the address sanitizer's, the undefined-behaviour runtime's reports go to standard error
//   whatever UBSAN_OPTIONS' log_path says, and that log_path sends no report to a file: it always
//   gets one;
// - the address and leak sanitizer's runtime gets one unless ASAN_OPTIONS and then LSAN_OPTIONS (the
//   order it reads them in) name a log file, which it would otherwise write: the last log_path they
//   hold decides, and any value but "stderr" itself names one ("stderr.log" does); a log_path in an
//   options file they include is not seen;
// - the undefined-behaviour runtime alone (a build with no address sanitizer) gets one only where
//   UBSAN_OPTIONS names no log file.
// A child the program forks goes on writing there. Without a sanitizer runtime, it does nothing. The
// price: a report written when nobody reads standard error waits for good, as before.
void KeepSanitizerReportsWhole();

}  // namespace plat
