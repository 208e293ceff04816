// The real binary in a real terminal emulator: tmux runs it in a detached
// session, keys go in with send-keys, and the screen comes back from
// capture-pane -e, which keeps the colours (tmux writes them as separate
// foreground and background changes where the cells' colours change).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/child_process.h"
#include "tests/losing_answers.h"

namespace tormal {
namespace {

constexpr char kGreen[] = "\x1b[32m\x1b[40m";
constexpr char kDefault[] = "\x1b[39m\x1b[49m";

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A tmux server of the test's own, on a socket in a fresh directory, with a
// single pane running the program, tall enough that nothing scrolls. The pane
// stays after the program ends, so that its last screen can be read.
class TmuxSession {
 public:
  // command is the program and its arguments.
  explicit TmuxSession(const std::vector<std::string>& command =
                           program_under_test(TORMAL_BINARY)) {
    char dir[] = "/tmp/tormal-tmux-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // tmux 3.3 can miss the exit status of a pane whose terminal closes
    // before the program is reaped, so bash records it in a file. bash
    // waits out a Ctrl+C that its child handles, rather than dying of it.
    std::vector<std::string> args = {"-f",
                                     "/dev/null",
                                     "new-session",
                                     "-d",
                                     "-x",
                                     "100",
                                     "-y",
                                     "100",
                                     "bash",
                                     "-c",
                                     R"("${@:2}"; echo $? >"$1")",
                                     "tormal",
                                     status_file()};
    args.insert(args.end(), command.begin(), command.end());
    args.insert(args.end(), {";", "set-option", "-g", "remain-on-exit", "on"});
    tmux(args);
  }
  ~TmuxSession() {
    tmux({"kill-server"});
    std::remove((dir_ + "/socket").c_str());
    std::remove(status_file().c_str());
    rmdir(dir_.c_str());
  }

  std::string tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-S", dir_ + "/socket"});
    ChildProcess child(TMUX_PROGRAM, args, ChildProcess::Wiring::kPipes);
    child.close_input();
    std::string out = child.read_to_end();
    EXPECT_EQ(child.wait(), 0) << child.read_errors_to_end();
    return out;
  }

  void type(const std::string& text) {
    tmux({"send-keys", "-l", text});
    tmux({"send-keys", "Enter"});
  }

  std::string status_file() const { return dir_ + "/status"; }

  std::vector<std::string> screen() {
    return split_lines(tmux({"capture-pane", "-e", "-p"}));
  }

  // Waits for the screen to show what done() looks for, up to a minute on a
  // loaded machine.
  std::vector<std::string> wait_for(
      const std::function<bool(const std::vector<std::string>&)>& done) {
    std::vector<std::string> lines;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      lines = screen();
      if (done(lines)) return lines;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    ADD_FAILURE() << "the screen never showed what was awaited:\n" << shown;
    return lines;
  }

  // Waits for text to show on the given number of lines; returns the
  // screen.
  std::vector<std::string> wait_for_text(const std::string& text,
                                         int times = 1) {
    return wait_for([&](const std::vector<std::string>& lines) {
      int seen = 0;
      for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) ++seen;
      }
      return seen >= times;
    });
  }

  // The program's exit status, once it has ended.
  std::string exit_status() const {
    std::ifstream in(status_file());
    std::string status;
    std::getline(in, status);
    return status;
  }

 private:
  std::string dir_;
};

// The index of the first line equal to text, or lines.size().
std::size_t find_line(const std::vector<std::string>& lines,
                      const std::string& text) {
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != text) ++i;
  return i;
}

int pile_on(const std::string& line, int pile) {
  int value = -1;
  std::string format = fill(WORDS_PILE_LINE, {{"pile", pile}});
  format.replace(format.find("{count}"), 7, "%d");
  EXPECT_EQ(std::sscanf(line.c_str(), format.c_str(), &value), 1) << line;
  return value;
}

// capture-pane drops each line's trailing blanks, as trimmed() does.
const std::string kHowMany = trimmed(WORDS_HOW_MANY_PILES);

TEST(TmuxTest, PlaysAMoveRefusesWrongAnswersAndEndsOnCtrlC) {
  TmuxSession session;
  std::vector<std::string> lines = session.wait_for_text(kHowMany);

  // tmux may scroll the screen when it reports the program's end, so the
  // title is looked for afresh on each screen.
  const std::string title_line = std::string(kGreen) + WORDS_TITLE;
  std::size_t title = find_line(lines, title_line);
  ASSERT_LT(title + 11, lines.size());
  std::vector<std::string> rules = rules_lines();
  rules.emplace_back();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(lines[title + 1 + i], rules[i]);
  }
  const int pile1 = pile_on(lines[title + 9], 1);
  const int pile2 = pile_on(lines[title + 10], 2);
  EXPECT_GE(pile1, 9);
  EXPECT_LE(pile1, 23);
  EXPECT_GE(pile2, 8);
  EXPECT_LE(pile2, 24);
  EXPECT_NE(pile1, pile2);
  EXPECT_EQ(lines[title + 11], "");
  EXPECT_EQ(lines[title + 12], kHowMany);

  // A refusal, then one pebble from both piles: neither pile empties, so
  // the computer cannot end the game and plays a random move.
  session.type("abc");
  const std::string not_a_number = std::string(kGreen) + WORDS_NOT_A_NUMBER;
  session.wait_for_text(not_a_number);
  session.type("2");
  const std::string both = trimmed(
      fill(WORDS_HOW_MANY_FROM_BOTH, {{"max", std::min(pile1, pile2)}}));
  session.wait_for_text(both);
  session.type("1");
  lines = session.wait_for_text(kHowMany, 2);
  title = find_line(lines, title_line);

  ASSERT_LT(title + 20, lines.size());
  EXPECT_EQ(lines[title + 12], kHowMany + " " + kDefault + "abc");
  EXPECT_EQ(lines[title + 13], not_a_number);
  EXPECT_EQ(lines[title + 14], std::string(kDefault) + "2");
  EXPECT_EQ(lines[title + 15],
            std::string(kGreen) + both + " " + kDefault + "1");
  const int after1 = pile_on(lines[title + 17], 1);
  const int after2 = pile_on(lines[title + 18], 2);
  std::string taken;
  if (after1 == pile1 - 1) {
    taken = fill(WORDS_COMPUTER_TAKES_FROM_PILE,
                 {{"take", pile2 - 1 - after2}, {"pile", 2}});
  } else if (after2 == pile2 - 1) {
    taken = fill(WORDS_COMPUTER_TAKES_FROM_PILE,
                 {{"take", pile1 - 1 - after1}, {"pile", 1}});
  } else {
    taken =
        fill(WORDS_COMPUTER_TAKES_FROM_BOTH, {{"take", pile1 - 1 - after1}});
  }
  EXPECT_EQ(lines[title + 16], std::string(kGreen) + taken);
  EXPECT_EQ(lines[title + 19], "");

  // A number out of range, then Ctrl+C at the question that follows.
  session.type("7");
  const std::string out_of_range =
      std::string(kGreen) + fill(WORDS_OUT_OF_RANGE, {{"min", 1}, {"max", 2}});
  session.wait_for_text(out_of_range);
  session.tmux({"send-keys", "C-c"});
  // The program has ended when bash has written its status; its last
  // words may reach the screen a moment later.
  const std::string interrupted = std::string(kGreen) + WORDS_INTERRUPTED;
  lines = session.wait_for([&](const std::vector<std::string>& screen) {
    return !session.exit_status().empty() &&
           find_line(screen, interrupted) < screen.size();
  });
  EXPECT_EQ(session.exit_status(), "0");
  title = find_line(lines, title_line);
  ASSERT_LT(title + 24, lines.size());
  EXPECT_EQ(lines[title + 20], kHowMany + " " + kDefault + "7");
  EXPECT_EQ(lines[title + 21], out_of_range);
  EXPECT_EQ(lines[title + 22], std::string(kDefault) + "^C");
  EXPECT_EQ(lines[title + 23], interrupted);
  EXPECT_EQ(lines[title + 24], "");
}

// The first line that holds text, or lines.size().
std::size_t find_text(const std::vector<std::string>& lines,
                      const std::string& text) {
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find(text) == std::string::npos) ++i;
  return i;
}

// A Windows build's tormal.exe under Wine, whose console host draws what
// the program writes through WriteConsoleW: the texts and colours reach the
// screen, answers are read through ReadConsoleW, a whole game is played to
// its end, and Ctrl+C ends the next one. Wine's console says that it takes
// escape sequences, but its screen buffer shows them as text, so the game
// colours it through text attributes; Wine draws those green on the
// terminal's own background. Run from a Windows build, which names the
// program and Wine.
TEST(TmuxTest, WindowsBuildUnderWine) {
  if (std::getenv("TORMAL_TEST_PROGRAM") == nullptr ||
      std::getenv("TORMAL_TEST_LAUNCHER") == nullptr) {
    GTEST_SKIP() << "runs only from the windows preset's tests, which "
                    "name tormal.exe and Wine in TORMAL_TEST_PROGRAM and "
                    "TORMAL_TEST_LAUNCHER";
  }
  TmuxSession session;
  std::vector<std::string> lines = session.wait_for_text(kHowMany);
  const std::size_t title = find_text(lines, WORDS_TITLE);
  ASSERT_LT(title + 12, lines.size());
  EXPECT_EQ(lines[title].find("\x1b[32m"), 0u) << "the title is not green";
  const std::vector<std::string> rules = rules_lines();
  EXPECT_EQ(lines[title + 1], rules[0]);
  EXPECT_EQ(lines[title + 5], rules[4]);
  const int pile1 = pile_on(lines[title + 9], 1);
  const int pile2 = pile_on(lines[title + 10], 2);
  const LosingAnswers lose = losing_answers(pile1, pile2);

  session.type("abc");
  session.wait_for_text(WORDS_NOT_A_NUMBER);
  // Even the piles out; the computer then takes both and wins.
  const std::vector<std::string> answers = lose.answers();
  session.type(answers[0]);
  session.wait_for_text(trimmed(WORDS_WHICH_PILE));
  session.type(answers[1]);
  session.wait_for_text(trimmed(fill(
      WORDS_HOW_MANY_FROM_PILE, {{"pile", lose.pile}, {"max", lose.larger}})));
  session.type(answers[2]);
  lines = session.wait_for_text(trimmed(WORDS_PLAY_AGAIN));
  // Wine's console draws the emoji its own way: the words after it.
  const std::string defeat_words = WORDS_DEFEAT;
  const std::size_t defeat =
      find_text(lines, defeat_words.substr(defeat_words.find(' ') + 1));
  ASSERT_LT(defeat, lines.size());
  EXPECT_NE(find_text(lines, fill(WORDS_COMPUTER_TAKES_FROM_BOTH,
                                  {{"take", lose.smaller}})),
            lines.size());

  session.type("1");
  session.wait_for_text(kHowMany, 2);
  session.tmux({"send-keys", "C-c"});
  lines = session.wait_for([&](const std::vector<std::string>& screen) {
    return !session.exit_status().empty() &&
           find_text(screen, WORDS_INTERRUPTED) < screen.size();
  });
  EXPECT_EQ(session.exit_status(), "0");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("[32;40m"), std::string::npos) << "colours not drawn";
  }
}

}  // namespace
}  // namespace tormal
