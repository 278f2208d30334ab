// The game-state line: the game's state after a turn as one line of JSON, and state.jsonl, the file
// the lines go into as their turns pass.
#pragma once
#include <sys/types.h>

#include <span>
#include <string>

namespace runner {

// A field of the line: a game-state variable, an int or a float, by its name in the code.
struct StateField {
    const char* name;
    const int* i;
    const float* f;
};

// The game-state variables, in the line's order; the objects of play follow them in each line.
std::span<const StateField> StateFields();

// A game-state line for the turn just run, whole with its newline; with `memory`, the process's
// memory figures after the time.
std::string StateLine(int turn, bool memory);

// What an open or a write of state.jsonl came to.
enum class FileStep {
    done,
    failed,
    stopped,  // a stop signal ended the wait for the file's reader
};

// state.jsonl, a line at a time as each line's turn passes: the line is built whole and written at
// once, not left in a buffer until the run ends, so a run that is stopped (by a signal, or a run of a
// hundred million turns cut short) leaves the line of every turn it passed. A line the file takes
// only part of is cut off again; only a run killed outright (SIGKILL) in the middle of a line's write
// can leave that last line cut in a file.
//
// The file may be a FIFO that another program reads the lines from: the open waits for a reader, as
// a writer's does, and a write for the reader to take what the pipe holds, each until a stop signal
// ends the wait (StopOnSignals). What of a line went into the pipe before such a stop cannot be
// taken back.
class StateFile {
public:
    StateFile() = default;
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;
    ~StateFile() { Close(); }

    FileStep Open(const std::string& path);
    // Not done once a line could not be written; nothing is written after that.
    FileStep Write(const std::string& line);
    // False when a line could not be written or the file does not close cleanly.
    bool Close();
    // Why the open, a write or the close failed, for a message: the system's error of the first that
    // did (errno); 0 while none has.
    int Error() const { return error_; }

private:
    // Not done, with the system's error, as the first failure leaves it.
    FileStep Failed(int error);

    int fd_ = -1;
    off_t written_ = 0;  // the bytes of the whole lines written
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace runner
