// Starts as both programs do, then makes the sanitizer report named by its argument:
// "undefined-behaviour" (a signed overflow) or "heap-overflow" (a write past a block). Built in every
// build, it is run only in the sanitizer build's.
#include <climits>
#include <cstring>

#include "platform/program_start.h"

int main(int argc, char** argv) {
    if (argc != 2 || !plat::StartProgram("write-a-sanitizer-report")) return 2;
    if (std::strcmp(argv[1], "undefined-behaviour") == 0) {
        volatile int big = INT_MAX;
        big = big + 1;
    } else if (std::strcmp(argv[1], "heap-overflow") == 0) {
        char* volatile bytes = new char[8];
        volatile int past = 8;
        bytes[past] = 1;
    } else {
        return 2;
    }
    return 0;
}
