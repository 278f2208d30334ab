// Pages made ahead of their first writes: present afterwards, their contents kept.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>

#include "platform/system.h"

namespace {

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One write to each page from `first` to `last`, inclusive; the faults they took. Not instrumented,
// so the sanitizer's own look-ups take none.
__attribute__((no_sanitize("address"))) long FaultsWritingPages(uint8_t* base, size_t page, int first, int last) {
    const long before = PageFaults();
    for (int p = first; p <= last; ++p) *reinterpret_cast<volatile uint8_t*>(base + p * page + 7) = 0x5A;
    return PageFaults() - before;
}

TEST(PrefaultPagesTest, PagesOfTheRangeArePresentWithTheirContentsKept) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr int kPages = 48;
    void* mapped = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    uint8_t* base = static_cast<uint8_t*>(mapped);
    base[3 * page + 11] = 0x11;  // pages that exist already, with data
    base[20 * page] = 0x22;

    // From inside page 1 to inside page 40: both end pages count.
    plat::PrefaultPages(base + page + 100, 39 * page + 50 - 100);
    EXPECT_EQ(base[3 * page + 11], 0x11);
    EXPECT_EQ(base[20 * page], 0x22);
    EXPECT_EQ(base[30 * page + 5], 0);
    EXPECT_EQ(FaultsWritingPages(base, page, 1, 40), 0);
    EXPECT_GT(FaultsWritingPages(base, page, 42, 47), 0);  // outside the range: the count sees faults
    munmap(mapped, kPages * page);

    plat::PrefaultPages(nullptr, 100);  // nothing to do
    plat::PrefaultPages(base, 0);
}

}  // namespace
