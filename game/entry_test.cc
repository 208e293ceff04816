#include "game/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "game/deal.h"
#include "tests/fake_terminal.h"
#include "tests/texts.h"

namespace tormal {
namespace {

int holds = 0;
void count_hold() { ++holds; }

// What the run asked the window to say after the farewell, each time, and
// how many writes the watched terminal had made by then.
std::string pauses;
const FakeTerminal* watched = nullptr;
int writes_before_pause = -1;
void record_pause(std::string_view text) {
  pauses += std::string(text) + "|";
  if (watched != nullptr) writes_before_pause = watched->writes();
}

class EntryTest : public testing::Test {
 protected:
  void SetUp() override {
    holds = 0;
    pauses.clear();
    watched = nullptr;
    writes_before_pause = -1;
  }
  std::ostringstream errors_;
  StreamSink diagnostics_{errors_};
};

TEST_F(EntryTest, InterruptMessageIsTheFramedText) {
  EXPECT_EQ(kInterruptedText, kInterrupted);
}

TEST_F(EntryTest, EndOfInputEndsAsIfInterrupted) {
  for (const std::string input : {"", "1\n", "1\n1\n", "2\n", "x\n7"}) {
    holds = 0;
    FakeTerminal fake(input);
    Random random(11);
    EXPECT_EQ(
        run(fake.terminal, random, diagnostics_, count_hold, record_pause), 0);
    const std::string output = fake.output();
    ASSERT_GE(output.size(), kInterrupted.size());
    EXPECT_EQ(output.substr(output.size() - kInterrupted.size()), kInterrupted);
    EXPECT_EQ(output.find(kInterrupted), output.size() - kInterrupted.size());
    EXPECT_EQ(holds, 1);
  }
  EXPECT_EQ(pauses, "");  // only a farewell asks the window to wait
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(EntryTest, FarewellEndsWithStatusZeroAndNoInterruptMessage) {
  // Even the piles out, so that the computer takes both, then decline.
  Random probe(11);
  const Position p = deal(probe);
  const int high_pile = p.pile1 > p.pile2 ? 1 : 2;
  FakeTerminal fake("1\n" + std::to_string(high_pile) + "\n" +
                    std::to_string(std::abs(p.pile1 - p.pile2)) + "\n2\n");
  Random random(11);
  // cppcheck-suppress danglingLifetime
  watched = &fake;
  EXPECT_EQ(run(fake.terminal, random, diagnostics_, count_hold, record_pause),
            0);
  const int writes = fake.writes();
  const std::string output = fake.output();
  EXPECT_EQ(output.find(WORDS_INTERRUPTED), std::string::npos);
  EXPECT_EQ(output.substr(output.size() - kFarewell.size()), kFarewell);
  EXPECT_EQ(holds, 1);
  // The window that closes with the game is asked to wait, once, with the
  // farewell already written: nothing was left to write after it.
  EXPECT_EQ(pauses, kCloseWindow + "|");
  EXPECT_EQ(writes_before_pause, writes);
  EXPECT_EQ(fake.writes(), writes);
}

TEST_F(EntryTest, OutputFailureIsReportedWithStatusOne) {
  FullTerminal full("1\n");
  Random random(1);
  EXPECT_EQ(run(full.terminal, random, diagnostics_, count_hold, record_pause),
            1);
  EXPECT_EQ(pauses, "");
  EXPECT_EQ(errors_.str(), write_failed(WORDS_NO_SPACE));
}

}  // namespace
}  // namespace tormal
