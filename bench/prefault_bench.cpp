// The first write to pages that PrefaultPages made: 24 pages 2 MB apart, as the rows of the shots'
// replay records lie, written once each. On the development machine, a virtual machine, a page the
// kernel made but the program never touched took no fault on its first write yet cost 8-70 us; the
// pages PrefaultPages made cost a fraction of a microsecond. The label gives microseconds per page.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/system.h"

namespace {

double Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_FirstWritesAfterPrefault(benchmark::State& state) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr int kPages = 24;
    constexpr size_t kApart = size_t{2} << 20;
    double seconds = 0;
    for (auto _ : state) {
        void* mapped = mmap(nullptr, kPages * kApart, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            state.SkipWithError("no memory to map");
            break;
        }
        auto* base = static_cast<uint8_t*>(mapped);
        for (int p = 0; p < kPages; ++p) plat::PrefaultPages(base + p * kApart, page);
        const double start = Seconds();
        for (int p = 0; p < kPages; ++p) *reinterpret_cast<volatile uint8_t*>(base + p * kApart + 7) = 0x5A;
        const double took = Seconds() - start;
        state.SetIterationTime(took);
        seconds += took;
        munmap(mapped, kPages * kApart);
    }
    if (state.iterations() > 0)
        state.SetLabel(std::to_string(seconds * 1e6 / static_cast<double>(state.iterations() * kPages)) +
                       " us per page");
}
// A fixed count: each iteration maps and makes 24 pages, far more than the writes it times.
BENCHMARK(BM_FirstWritesAfterPrefault)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
