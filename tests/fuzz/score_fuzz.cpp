// "score.dat" as a game start reads it, from the current directory: the scratch folder's for the
// length of one input, since libFuzzer keeps its corpus relative to its own.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "state/score.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteInput(HiScoreFileName, data, size);
    const int home = open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || chdir(fuzzsupport::StartEngine().c_str()) != 0) std::abort();
    HiScore = 0;
    LoadHiScore();
    if (fchdir(home) != 0) std::abort();
    close(home);
    return 0;
}
