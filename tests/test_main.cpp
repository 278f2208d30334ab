#include <gtest/gtest.h>

#include "clean_state.h"

namespace {

// Each test starts from the state a fresh process starts in, so that the tests pass in one process
// in any order as well as in a process each.
class CleanStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testsupport::StartFromCleanState(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
    return RUN_ALL_TESTS();
}
