// The real binary, driven as a player's shell drives it: through pipes and
// through a pseudo-terminal. Every expected output is exact bytes; only the
// deal is random, and it is read off the opening screen.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/child_process.h"
#include "tests/losing_answers.h"
#include "tests/texts.h"

namespace tormal {
namespace {

using Wiring = ChildProcess::Wiring;
using Interrupt = ChildProcess::Interrupt;

ChildProcess start(Wiring wiring, const std::vector<std::string>& args = {},
                   Interrupt interrupt = Interrupt::kDefault) {
  std::vector<std::string> words = program_under_test(TORMAL_BINARY);
  const std::string first = words.front();
  words.erase(words.begin());
  words.insert(words.end(), args.begin(), args.end());
  return {first, words, wiring, interrupt};
}

struct Deal {
  int pile1 = 0;
  int pile2 = 0;
  int low() const { return std::min(pile1, pile2); }
  LosingAnswers losing() const { return losing_answers(pile1, pile2); }
};

// The last position shown in text.
Deal deal_shown(const std::string& text) {
  const auto line = [](int pile) {
    return fill(WORDS_PILE_LINE,
                {{"pile", pile}, {"count", std::string("([0-9]+)")}});
  };
  static const std::regex position(line(1) + "\r?\n" + line(2));
  Deal deal;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), position);
       it != std::sregex_iterator(); ++it) {
    deal = {std::stoi((*it)[1]), std::stoi((*it)[2])};
  }
  return deal;
}

// What a terminal shows for output: each line feed becomes CR LF.
std::string on_tty(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

// Reads the opening screen up to the first question, checks it byte for
// byte, and returns the deal it shows.
Deal expect_opening(ChildProcess& child, bool tty = false) {
  const std::string question = tty ? on_tty(kHowMany) : kHowMany;
  const std::string screen = child.read_until(question);
  const Deal deal = deal_shown(screen);
  EXPECT_GE(deal.pile1, 9);
  EXPECT_LE(deal.pile1, 23);
  EXPECT_GE(deal.pile2, 8);
  EXPECT_LE(deal.pile2, 24);
  EXPECT_NE(deal.pile1, deal.pile2);
  const std::string expected = opening(deal.pile1, deal.pile2) + kHowMany;
  EXPECT_EQ(screen, tty ? on_tty(expected) : expected);
  return deal;
}

std::string n(int value) { return std::to_string(value); }

// --- Through pipes -------------------------------------------------------

TEST(PipeTest, EmptyInputShowsTheOpeningAndEndsAsIfInterrupted) {
  ChildProcess child = start(Wiring::kPipes);
  child.close_input();
  expect_opening(child);
  EXPECT_EQ(child.read_to_end(), kInterrupted);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.read_errors_to_end(), "");
}

TEST(PipeTest, ArgumentsChangeNothing) {
  ChildProcess child = start(Wiring::kPipes, {"--help", "-v", "5"});
  child.close_input();
  expect_opening(child);
  EXPECT_EQ(child.read_to_end(), kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

// Overlong, surrogate, stray continuation, lead byte F5, and a NUL.
constexpr char kMalformed[] = "\xC0\xB2\n\xED\xA0\x80\n\x80\n\xF5\n1\0\n";

struct EndCase {
  const char* name;
  std::string input;
  std::function<std::string(const Deal&)> replies;
};

TEST(PipeTest, EndOfInputAtEachKindOfQuestion) {
  const std::vector<EndCase> cases = {
      {"first question again", "x\n", [](const Deal&) { return kNotANumber; }},
      {"pile choice", "1\n", [](const Deal&) { return kWhichPile; }},
      {"count from pile 1", "1\n1\n",
       [](const Deal& d) { return kWhichPile + count_from(1, d.pile1); }},
      {"count from both", "2\n",
       [](const Deal& d) { return count_from_both(d.low()); }},
      {"last line without a line feed", "1\n2",
       [](const Deal& d) { return kWhichPile + count_from(2, d.pile2); }},
      {"malformed UTF-8 and NUL",
       std::string(kMalformed, sizeof kMalformed - 1),
       [](const Deal&) {
         return kNotANumber + kNotANumber + kNotANumber + kNotANumber +
                kNotANumber;
       }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChildProcess child = start(Wiring::kPipes);
    const Deal deal = expect_opening(child);
    child.send(c.input);
    child.close_input();
    EXPECT_EQ(child.read_to_end(), c.replies(deal) + kInterrupted);
    EXPECT_EQ(child.wait(), 0);
  }
}

TEST(PipeTest, EndOfInputAtTheQuestionWhetherToPlayAgain) {
  ChildProcess child = start(Wiring::kPipes);
  const Deal deal = expect_opening(child);
  child.send(deal.losing().lines() + "3\n");
  child.close_input();
  EXPECT_EQ(child.read_to_end(),
            deal.losing().replies() + range_message(1, 2) + kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

TEST(PipeTest, PlayAgainDealsAfreshAndTwoSaysGoodbye) {
  ChildProcess child = start(Wiring::kPipes);
  const Deal first = expect_opening(child);
  child.send(first.losing().lines() + "1\n");
  EXPECT_EQ(child.read_until(kAgain), first.losing().replies());
  const Deal second = expect_opening(child);
  child.send(second.losing().lines() + "2\n");
  EXPECT_EQ(child.read_to_end(), second.losing().replies() + kFarewell);
  EXPECT_EQ(child.wait(), 0);
}

// What a long line may add to the game's peak memory: 1 MiB, unless the
// launcher says otherwise. Node lets its garbage grow to a size of its own
// before it collects, whatever the input's length; the 384 MiB sent here
// stay far above that.
long memory_slack_kib() {
  const char* slack = std::getenv("TORMAL_TEST_MEMORY_SLACK_KIB");
  return slack != nullptr ? std::atol(slack) : 1024;
}

TEST(PipeTest, LongLinesAreJudgedInConstantMemory) {
  ChildProcess child = start(Wiring::kPipes);
  const Deal deal = expect_opening(child);
  const long idle = child.peak_memory_kib();
  ASSERT_GT(idle, 0);

  // 256 MiB of white space around the answer.
  const std::string spaces(1 << 20, ' ');
  for (int i = 0; i < 128; ++i) child.send(spaces);
  child.send("2");
  for (int i = 0; i < 128; ++i) child.send(spaces);
  child.send("\n");
  EXPECT_EQ(child.read(count_from_both(deal.low()).size()),
            count_from_both(deal.low()));

  const std::string digits(1 << 20, '1');
  for (int i = 0; i < 64; ++i) child.send(digits);
  child.send("\n");
  EXPECT_EQ(child.read(kNotANumber.size()), kNotANumber);

  EXPECT_LT(child.peak_memory_kib() - idle, memory_slack_kib())
      << "idle peak " << idle << " KiB";
  child.close_input();
  EXPECT_EQ(child.read_to_end(), count_from_both(deal.low()) + kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

TEST(PipeTest, OutputThatCannotBeWrittenEndsWithStatusOne) {
  struct Case {
    Wiring wiring;
    std::string reason;
  };
  for (const Case& c : {Case{Wiring::kOutputToDevFull, WORDS_NO_SPACE},
                        Case{Wiring::kOutputClosed, WORDS_READER_GONE}}) {
    ChildProcess child = start(c.wiring);
    EXPECT_EQ(child.wait(), 1);
    EXPECT_EQ(child.read_errors_to_end(), write_failed(c.reason));
  }
}

TEST(PipeTest, InterruptTwiceQuicklyWritesTheMessageOnce) {
  ChildProcess child = start(Wiring::kPipes);
  expect_opening(child);
  kill(child.pid(), SIGINT);
  kill(child.pid(), SIGINT);
  EXPECT_EQ(child.read_to_end(), kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

TEST(PipeTest, InterruptEndsTheGameEvenIfTheParentBlockedOrIgnoredIt) {
  for (const Interrupt interrupt : {Interrupt::kBlocked, Interrupt::kIgnored}) {
    SCOPED_TRACE(interrupt == Interrupt::kBlocked ? "blocked" : "ignored");
    ChildProcess child = start(Wiring::kPipes, {}, interrupt);
    expect_opening(child);
    kill(child.pid(), SIGINT);
    EXPECT_EQ(child.read_to_end(), kInterrupted);
    EXPECT_EQ(child.wait(), 0);
  }
}

// Windows gives a program no non-blocking descriptors to inherit.
bool testing_windows_program() {
  return program_under_test(TORMAL_BINARY).front().ends_with(".exe") ||
         program_under_test(TORMAL_BINARY).back().ends_with(".exe");
}

double cpu_seconds_of_children() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Another program can leave a pipe it shares with the game non-blocking:
// the game then waits for late answers, and for the end of the input,
// without spinning, and says exactly what it says on any pipe.
TEST(PipeTest, LateAnswersOnANonBlockingPipeAreWaitedFor) {
  if (testing_windows_program()) GTEST_SKIP() << "no O_NONBLOCK on Windows";
  const double cpu = cpu_seconds_of_children();
  const auto begun = std::chrono::steady_clock::now();
  ChildProcess child = start(Wiring::kNonBlocking);
  expect_opening(child);
  for (const char* answer : {"x\n", "3\n"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    child.send(answer);
    const std::string reply =
        answer[0] == 'x' ? kNotANumber : range_message(1, 2);
    EXPECT_EQ(child.read_until(reply), reply);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  child.close_input();
  EXPECT_EQ(child.read_to_end(), kInterrupted);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.read_errors_to_end(), "");
  const std::chrono::duration<double> waited =
      std::chrono::steady_clock::now() - begun;
  // Spinning would take all of the second and a half of waiting.
  EXPECT_LT(cpu_seconds_of_children() - cpu, waited.count() / 4);
}

// The same pipe's other end is a page long, so that the game's output
// fills it again and again.
TEST(PipeTest, ManyRefusalsReachAFullNonBlockingPipeWhole) {
  if (testing_windows_program()) GTEST_SKIP() << "no O_NONBLOCK on Windows";
  ChildProcess child = start(Wiring::kNonBlocking);
  expect_opening(child);
  std::string answers;
  std::string replies;
  for (int i = 0; i < 2000; ++i) {
    answers += "x\n";
    replies += kNotANumber;
  }
  child.send(answers);
  child.close_input();
  EXPECT_EQ(child.read_to_end(), replies + kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

TEST(PipeTest, InterruptEndsTheGameWhenItsOutputCanNoLongerBeWritten) {
  ChildProcess child = start(Wiring::kPipes);
  expect_opening(child);
  child.close_output();  // the reader gone, as a pager quit early
  kill(child.pid(), SIGINT);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.read_errors_to_end(), "");
}

// Output that nobody reads any longer: the pipe filled to the brim, and
// the call the game waits in for its next answer, or an empty one where the
// system cannot show either.
struct Stall {
  std::string filler;   // what the pipe was filled with
  std::string reading;  // the call the game waits in for its answer
};
Stall stall(ChildProcess& child) {
  Stall stalled;
  stalled.reading = child.wait_until_blocked();
  stalled.filler = std::string(child.stall_output(), 'x');
  if (stalled.filler.empty()) stalled.reading.clear();
  return stalled;
}
constexpr const char* kNoStall =
    "no /proc/PID/syscall or /proc/PID/fd here: a stalled output cannot be "
    "made or seen";

// Whether this is CI's run (CI=true), which promises that every test ran.
bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// A stall that cannot be made or seen skips the test, but not in CI's run
// of this machine's own build, where /proc always shows it: there the test
// fails rather than stop running unseen.
#define TORMAL_SKIP_WITHOUT_STALL(reading)                           \
  if ((reading).empty()) {                                           \
    if (in_ci() && std::getenv("TORMAL_TEST_LAUNCHER") == nullptr) { \
      FAIL() << kNoStall;                                            \
    }                                                                \
    GTEST_SKIP() << kNoStall;                                        \
  }

// Whether the words wait in the game's own SIGINT handler: on Windows a
// console handler says them, and under Node the web host, whose waits are
// its event loop's, which a test cannot tell apart from outside.
bool interrupt_handled_by_the_game() {
  return !testing_windows_program() &&
         !program_under_test(TORMAL_BINARY).back().ends_with(".js");
}
constexpr const char* kOtherHandler =
    "the interrupt's words are said by Windows' console handler or by the "
    "web host here, not by a SIGINT handler of the game's own";

// The words wait for the output, and come whole and once when it is read.
TEST(PipeTest, InterruptWordsWaitForAStalledOutputAndComeOnceWhole) {
  if (!interrupt_handled_by_the_game()) GTEST_SKIP() << kOtherHandler;
  ChildProcess child = start(Wiring::kPipes);
  expect_opening(child);
  const Stall stalled = stall(child);
  TORMAL_SKIP_WITHOUT_STALL(stalled.reading);
  kill(child.pid(), SIGINT);
  ASSERT_TRUE(child.wait_until_blocked_in_another_than(stalled.reading));
  EXPECT_EQ(child.read_to_end(), stalled.filler + kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

// Ctrl+C always ends the game: a second one while the words wait ends it
// at once, without them.
TEST(PipeTest, ASecondInterruptEndsTheGameWhileItsWordsWaitForAStalledOutput) {
  if (!interrupt_handled_by_the_game()) GTEST_SKIP() << kOtherHandler;
  ChildProcess child = start(Wiring::kPipes);
  expect_opening(child);
  const Stall stalled = stall(child);
  TORMAL_SKIP_WITHOUT_STALL(stalled.reading);
  kill(child.pid(), SIGINT);
  ASSERT_TRUE(child.wait_until_blocked_in_another_than(stalled.reading));
  kill(child.pid(), SIGINT);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.read_to_end(), stalled.filler);
}

// Once the run has begun to end in its own words (the farewell, or what
// the end of input says), Ctrl+C adds nothing to them; and while they wait
// for an output that takes nothing, it ends the game at once without them.
TEST(PipeTest, AnInterruptEndsTheLastWordsWhileTheyWaitAndAddsNothing) {
  if (!interrupt_handled_by_the_game()) GTEST_SKIP() << kOtherHandler;
  for (const bool farewell : {true, false}) {
    SCOPED_TRACE(farewell ? "the farewell" : "the end of input");
    ChildProcess child = start(Wiring::kPipes);
    const Deal deal = expect_opening(child);
    if (farewell) {
      child.send(deal.losing().lines());
      EXPECT_EQ(child.read_until(kAgain), deal.losing().replies());
    }
    const Stall stalled = stall(child);
    TORMAL_SKIP_WITHOUT_STALL(stalled.reading);
    if (farewell) {
      child.write_input("2\n");
    } else {
      child.close_input();
    }
    ASSERT_TRUE(child.wait_until_blocked_in_another_than(stalled.reading));
    kill(child.pid(), SIGINT);
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(child.read_to_end(), stalled.filler);
  }
}

// Once set up, the game can do nothing but play: the kernel says, while it
// waits at its first question, that a system-call filter holds it.
TEST(PipeTest, WaitsAtItsFirstQuestionConfinedToPlaying) {
  if (const char* launcher = std::getenv("TORMAL_TEST_LAUNCHER")) {
    GTEST_SKIP() << "the game runs under " << launcher
                 << ", where it has no system-call filter (qemu-user refuses "
                    "one; Windows and the web have none)";
  }
  // CI promises the filter wherever the table has a column for the
  // target: only a build without it on purpose may skip there.
  const bool ci = in_ci();
  if (!TORMAL_CONFINED) {
    if (ci && !TORMAL_UNCONFINED_ON_PURPOSE) {
      FAIL() << "with CI=true this build must confine the game, but it goes "
                "without the system-call filter: "
             << TORMAL_UNCONFINED_WHY;
    }
    GTEST_SKIP() << "this build goes without the system-call filter: "
                 << TORMAL_UNCONFINED_WHY;
  }
  if (process_status_field("/proc/self/status", "Seccomp").empty()) {
    if (ci) FAIL() << "with CI=true the kernel must offer seccomp";
    GTEST_SKIP() << "this kernel has no seccomp";
  }
  ChildProcess child = start(Wiring::kPipes);
  expect_opening(child);
  EXPECT_EQ(child.status_field("Seccomp"), "2");  // filter mode
  child.send("1\n");
  EXPECT_EQ(child.read_until(kWhichPile), kWhichPile);
  child.close_input();
  EXPECT_EQ(child.read_to_end(), kInterrupted);
  EXPECT_EQ(child.wait(), 0);
}

TEST(PipeTest, EachRunDealsAfresh) {
  // Were the seed fixed, every run would deal the same; six unpredictable
  // deals of 240 possible are all alike once in 10^11.
  std::set<std::pair<int, int>> deals;
  for (int run = 0; run < 6; ++run) {
    ChildProcess child = start(Wiring::kPipes);
    child.close_input();
    const Deal deal = expect_opening(child);
    deals.insert({deal.pile1, deal.pile2});
    EXPECT_EQ(child.read_to_end(), kInterrupted);
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(child.read_errors_to_end(), "");
  }
  EXPECT_GT(deals.size(), 1u);
}

// --- Through a pseudo-terminal -------------------------------------------

TEST(PseudoTerminalTest, OpeningScreenInColourThenCtrlC) {
  ChildProcess child = start(Wiring::kPseudoTerminal);
  expect_opening(child, /*tty=*/true);
  child.send("\x03");
  // The terminal echoes ^C; the program's own line feed then moves on.
  EXPECT_EQ(child.read_to_end(), "^C" + on_tty(kInterrupted));
  EXPECT_EQ(child.wait(), 0);
}

// A terminal held by Ctrl+S takes nothing: the words wait, and come once
// Ctrl+Q lets the terminal go on; a second Ctrl+C meanwhile ends the game
// without them. (The Ctrl+C comes as the signal: typed, it would let the
// terminal go on.)
TEST(PseudoTerminalTest, InterruptWordsWaitWhileCtrlSHoldsTheTerminal) {
  if (!interrupt_handled_by_the_game()) GTEST_SKIP() << kOtherHandler;
  for (const bool second_interrupt : {false, true}) {
    SCOPED_TRACE(second_interrupt ? "a second Ctrl+C" : "then Ctrl+Q");
    ChildProcess child = start(Wiring::kPseudoTerminal);
    expect_opening(child, /*tty=*/true);
    child.send("\x13");
    const std::string reading = child.wait_until_blocked();
    TORMAL_SKIP_WITHOUT_STALL(reading);
    kill(child.pid(), SIGINT);
    ASSERT_TRUE(child.wait_until_blocked_in_another_than(reading));
    if (second_interrupt) {
      kill(child.pid(), SIGINT);
      EXPECT_EQ(child.wait(), 0);
      EXPECT_EQ(child.read_to_end(), "");
    } else {
      child.send("\x11");
      EXPECT_EQ(child.read_to_end(), on_tty(kInterrupted));
      EXPECT_EQ(child.wait(), 0);
    }
  }
}

struct Step {
  std::function<std::string(const Deal&)> answer;
  std::function<std::string(const Deal&)> reply;
};

struct CtrlCCase {
  const char* question;
  std::vector<Step> steps;  // typed one line at a time before Ctrl+C
};

std::function<std::string(const Deal&)> fixed(const std::string& text) {
  return [text](const Deal&) { return text; };
}

TEST(PseudoTerminalTest, CtrlCAtEachKindOfQuestion) {
  const std::vector<CtrlCCase> cases = {
      {"first question", {}},
      {"first question after a wrong answer",
       {{fixed("x"), fixed(kNotANumber)}}},
      {"pile choice", {{fixed("1"), fixed(kWhichPile)}}},
      {"count from a pile",
       {{fixed("1"), fixed(kWhichPile)},
        {fixed("2"), [](const Deal& d) { return count_from(2, d.pile2); }}}},
      {"count from both piles",
       {{fixed("2"), [](const Deal& d) { return count_from_both(d.low()); }}}},
      {"play again",
       {{fixed("1"), fixed(kWhichPile)},
        {[](const Deal& d) { return n(d.losing().pile); },
         [](const Deal& d) {
           return count_from(d.losing().pile, d.losing().larger);
         }},
        {[](const Deal& d) { return n(d.losing().take); },
         [](const Deal& d) {
           return computer_takes_both(d.losing().smaller) + kDefeat + kAgain;
         }}}},
  };
  for (const CtrlCCase& c : cases) {
    SCOPED_TRACE(c.question);
    ChildProcess child = start(Wiring::kPseudoTerminal);
    const Deal deal = expect_opening(child, /*tty=*/true);
    for (const Step& step : c.steps) {
      const std::string answer = step.answer(deal);
      child.send(answer + "\n");
      // The terminal echoes the answer, then the program replies.
      const std::string expected = on_tty(answer + "\n" + step.reply(deal));
      EXPECT_EQ(child.read(expected.size()), expected);
    }
    child.send("\x03");
    EXPECT_EQ(child.read_to_end(), "^C" + on_tty(kInterrupted));
    EXPECT_EQ(child.wait(), 0);
  }
}

// A whole game at a terminal, lost, and another declined: each answer
// echoed by the terminal before the game's reply to it, then the farewell
// and the game's status.
TEST(PseudoTerminalTest, AWholeGameThenNoMore) {
  ChildProcess child = start(Wiring::kPseudoTerminal);
  const LosingAnswers losing = expect_opening(child, /*tty=*/true).losing();
  std::vector<std::string> answers = losing.answers();
  answers.emplace_back("2");
  const std::vector<std::string> replies = {
      kWhichPile, count_from(losing.pile, losing.larger),
      computer_takes_both(losing.smaller) + kDefeat + kAgain, kFarewell};
  for (size_t i = 0; i < answers.size(); ++i) {
    child.send(answers[i] + "\n");
    const std::string expected = on_tty(answers[i] + "\n" + replies[i]);
    EXPECT_EQ(child.read(expected.size()), expected);
  }
  EXPECT_EQ(child.read_to_end(), "");
  EXPECT_EQ(child.wait(), 0);
}

// --- Started by the desktop's launcher ---------------------------------

// The launcher with args, wired to a pseudo-terminal as the terminal
// window that the menu entry opens; skipped where there is none, or where
// the game under test is another build's.
bool window_launcher_missing() {
  return std::string(TORMAL_WINDOW_BINARY).empty() ||
         std::getenv("TORMAL_TEST_PROGRAM") != nullptr;
}

ChildProcess start_in_window(const std::vector<std::string>& args,
                             Wiring wiring = Wiring::kPseudoTerminal) {
  return {TORMAL_WINDOW_BINARY, args, wiring};
}

TEST(WindowTest, WaitsAfterTheFarewellForEnterAndEndsWithTheGamesStatus) {
  if (window_launcher_missing()) GTEST_SKIP() << "no launcher for this game";
  ChildProcess child = start_in_window({TORMAL_BINARY});
  const Deal deal = expect_opening(child, /*tty=*/true);
  // An Enter typed ahead during the game does not end the wait.
  const std::string typed = deal.losing().lines() + "2\n";
  child.send(typed + "\n");
  const std::string shown = child.read_until(on_tty(kFarewell + kCloseWindow));
  EXPECT_EQ(shown, on_tty(typed + "\n") + on_tty(deal.losing().replies() +
                                                 kFarewell + kCloseWindow))
      << "the terminal echoes all that was typed before the game replies";
  EXPECT_EQ(child.wait_for(2000), -1) << "the window closed unread";
  child.send("\n");
  EXPECT_EQ(child.read_to_end(), "\r\n");
  EXPECT_EQ(child.wait(), 0);
}

TEST(WindowTest, CtrlCEndsTheGameAndTheWindowAtOnce) {
  if (window_launcher_missing()) GTEST_SKIP() << "no launcher for this game";
  ChildProcess child = start_in_window({TORMAL_BINARY});
  expect_opening(child, /*tty=*/true);
  child.send("\x03");
  EXPECT_EQ(child.read_to_end(), "^C" + on_tty(kInterrupted));
  EXPECT_EQ(child.wait(), 0);
}

TEST(WindowTest, CtrlCOrTheEndOfInputEndsTheWaitWithTheGamesStatus) {
  if (window_launcher_missing()) GTEST_SKIP() << "no launcher for this game";
  // A game that ends with status 3 after saying so.
  const std::vector<std::string> game = {"/bin/sh", "-c", "echo bye; exit 3"};
  const std::string asked = on_tty("bye\n" + kCloseWindow);
  {
    SCOPED_TRACE("Ctrl+C");
    ChildProcess child = start_in_window(game);
    EXPECT_EQ(child.read_until(asked), asked);
    child.send("\x03");
    EXPECT_EQ(child.read_to_end(), "^C");
    EXPECT_EQ(child.wait(), 3);
  }
  {
    SCOPED_TRACE("the end of input");
    ChildProcess child = start_in_window(game, Wiring::kPipes);
    child.close_input();
    EXPECT_EQ(child.read_to_end(), "bye\n" + kCloseWindow);
    EXPECT_EQ(child.wait(), 3);
  }
}

TEST(WindowTest, SaysWhenTheGameCannotStartOrWasKilled) {
  if (window_launcher_missing()) GTEST_SKIP() << "no launcher for this game";
  const struct {
    std::vector<std::string> args;
    std::string errors;
    int status;
  } kCases[] = {
      {{"/nonexistent/tormal"},
       fill(WORDS_LAUNCHER_CANNOT_START,
            {{"program", std::string("/nonexistent/tormal")},
             {"reason", std::string(WORDS_NO_SUCH_PROGRAM)}}),
       127},
      {{"/bin/sh", "-c", "kill -TERM $$"}, "", 128 + SIGTERM},
      {{}, WORDS_LAUNCHER_USAGE, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.status);
    ChildProcess child = start_in_window(c.args, Wiring::kPipes);
    child.send("\n");
    EXPECT_EQ(child.read_to_end(), c.status == 2 ? "" : kCloseWindow);
    EXPECT_EQ(child.read_errors_to_end(), c.errors);
    EXPECT_EQ(child.wait(), c.status);
  }
}

}  // namespace
}  // namespace tormal
