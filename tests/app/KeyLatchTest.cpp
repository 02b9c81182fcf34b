/*
 * Replays short scripts of key events against a fresh KeyLatch and checks when takePress answers
 * true. The rows of kCases hold the scripts, and the switch in TakesEachPressOnce turns each event
 * into one call on the latch, so a row reads as a timeline. A separate test checks the range of
 * key codes that holds accepts.
 */
#include "app/KeyLatch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

constexpr int kKey = 7;

// One thing that happens to kKey: its press, its release, a pad's tap, the end of an input step,
// or the input step taking its press (with the answer expected).
enum class Event { Press, Release, Tap, EndStep, Taken, NotTaken };

// Order matters in events: Taken and NotTaken call takePress on the same latch, so they can change
// what later events see.
struct LatchCase {
    const char* name;
    std::vector<Event> events;
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case's name instead
// of its raw bytes.
void PrintTo(const LatchCase& c, std::ostream* out) { *out << c.name; }

using E = Event;

// clang-format off
const LatchCase kCases[] = {
    {"APressIsTakenOnce",               {E::Press, E::Taken, E::NotTaken}},
    {"AHeldKeyCountsOncePerPress",      {E::Press, E::Taken, E::EndStep, E::NotTaken, E::EndStep, E::NotTaken}},
    {"ATapWithinAStepCounts",           {E::Press, E::Release, E::Taken, E::NotTaken}},
    {"ATapEndsWithItsStep",             {E::Press, E::Release, E::EndStep, E::NotTaken}},
    {"APressAfterATakenTapCounts",      {E::Press, E::Release, E::Taken, E::EndStep, E::Press, E::Taken}},
    {"APressStillHeldCountsNextStep",   {E::Press, E::EndStep, E::Taken}},
    {"NothingPressedNothingTaken",      {E::NotTaken, E::Release, E::NotTaken, E::EndStep, E::NotTaken}},
    {"APadTapCountsOnce",               {E::Tap, E::Taken, E::NotTaken}},
    {"APadTapEndsWithItsStep",          {E::Tap, E::EndStep, E::NotTaken}},
    {"APadTapOnAHeldTakenKeyCounts",    {E::Press, E::Taken, E::EndStep, E::Tap, E::Taken}},
};
// clang-format on

class KeyLatchCases : public testing::TestWithParam<LatchCase> {};

TEST_P(KeyLatchCases, TakesEachPressOnce) {
    KeyLatch latch;
    int step = 0;
    for (const Event event : GetParam().events) {
        // Numbers the events from 0, so a failure points at its place in the row: the second event
        // of APressIsTakenOnce is "event 1".
        SCOPED_TRACE("event " + std::to_string(step++));
        switch (event) {
            case E::Press:
                latch.press(kKey);
                break;
            case E::Release:
                latch.release(kKey);
                break;
            case E::Tap:
                latch.tap(kKey);
                break;
            // Ending a step drops a press already released but keeps one still held and not yet
            // taken: Press, Release, EndStep gives NotTaken, while Press, EndStep gives Taken.
            case E::EndStep:
                latch.endStep();
                break;
            case E::Taken:
                EXPECT_TRUE(latch.takePress(kKey));
                break;
            case E::NotTaken:
                EXPECT_FALSE(latch.takePress(kKey));
                break;
        }
    }
    // Code 8 gets no event in any row, so a true answer here would mean the latch mixes up its
    // keys.
    EXPECT_FALSE(latch.takePress(kKey + 1)) << "another key was touched";
}

INSTANTIATE_TEST_SUITE_P(Latch, KeyLatchCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LatchCase>& info) {
                             return caseName(info.param.name);
                         });

TEST(KeyLatch, HoldsTheCodesBelowItsCount) {
    // Both edges are tried from each side: 0 and 1023 are in, -1 and 1024 are out.
    for (const int key : {0, 1023}) EXPECT_TRUE(KeyLatch::holds(key)) << key;
    for (const int key : {-1, 1024, 5000}) EXPECT_FALSE(KeyLatch::holds(key)) << key;
}

}  // namespace
