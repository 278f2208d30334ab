#include "platform/sanitizer_reports.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace plat {

namespace {

// A runtime's __sanitizer_set_report_fd, and the descriptor it was handed.
using SetReportFd = void (*)(void* fd);
struct Runtime {
    SetReportFd set = nullptr;
    int fd = -1;
};
// The address sanitizer's (the first definition in the program), the undefined-behaviour one's.
Runtime g_runtimes[2];

// Whether the options a runtime reads from `variables`, in the order it reads them, send its reports
// to a file: the last log_path among them decides, and any value but "stderr" itself names a file
// ("stderr.log" is one). The options are separated as the runtimes separate them; a value in quotes
// is what is between them.
bool NamesALogFile(std::initializer_list<const char*> variables) {
    constexpr std::string_view separators = " ,:\t\r\n";
    constexpr std::string_view name = "log_path=";
    bool file = false;
    for (const char* variable : variables) {
        const char* options = std::getenv(variable);
        if (options == nullptr) continue;
        const std::string_view all = options;
        for (size_t at = 0; at < all.size();) {
            const size_t end = std::min(all.find_first_of(separators, at), all.size());
            const std::string_view option = all.substr(at, end - at);
            if (option.starts_with(name)) {
                std::string_view value = option.substr(name.size());
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                file = value != "stderr";
            }
            at = end + 1;
        }
    }
    return file;
}

// The reports' descriptors were inherited; the runtimes would take them for a parent's log file and
// open one of their own, named after the child, in the current folder.
void HandAgainInChild() {
    for (const Runtime& runtime : g_runtimes)
        if (runtime.set != nullptr) runtime.set(reinterpret_cast<void*>(static_cast<intptr_t>(runtime.fd)));
}

// Hands `set` a descriptor of its own: one runtime's start-up may close another's.
void Hand(Runtime& runtime, SetReportFd set) {
    if (set == nullptr) return;
    const int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return;
    runtime = {.set = set, .fd = fd};
    set(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
}

}  // namespace

void KeepSanitizerReportsWhole() {
    const auto first = reinterpret_cast<SetReportFd>(dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd"));
    if (first == nullptr || g_runtimes[0].set != nullptr || g_runtimes[1].set != nullptr) return;
    SetReportFd undefinedBehaviour = nullptr;
    if (void* library = dlopen("libubsan.so.1", RTLD_NOLOAD | RTLD_LAZY)) {
        undefinedBehaviour = reinterpret_cast<SetReportFd>(dlsym(library, "__sanitizer_set_report_fd"));
        dlclose(library);
    }
    // Alone, the undefined-behaviour runtime is the first, and takes its log_path from UBSAN_OPTIONS.
    // Beside the address sanitizer's it writes on standard error whatever UBSAN_OPTIONS says, and the
    // address sanitizer's takes its log_path from its own options and the leak check's, not from those.
    const bool alone = undefinedBehaviour == first;
    if (alone) undefinedBehaviour = nullptr;
    if (!(alone ? NamesALogFile({"UBSAN_OPTIONS"}) : NamesALogFile({"ASAN_OPTIONS", "LSAN_OPTIONS"})))
        Hand(g_runtimes[0], first);
    Hand(g_runtimes[1], undefinedBehaviour);
    pthread_atfork(nullptr, nullptr, &HandAgainInChild);
}

}  // namespace plat
