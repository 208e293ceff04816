/*
 * Replays a session from its output, keeping one position that moves forward as texts and numbers
 * are matched, and a count of the answers awaited so far, which picks the input line to judge
 * next. Reader follows the game from deal to farewell, carrying the piles along and checking the
 * moves in the output against them. Control leaves it by exception, Stop for a permitted ending
 * and Fault for a mismatch, and read_transcript turns either into a Reading.
 */
#include "fuzz/transcript_reader.h"

#include <algorithm>
#include <map>
#include <string>

#include "fuzz/reference_answer.h"
#include "tests/texts.h"
#include "tests/words.h"

namespace tormal_fuzz {

namespace {

using tormal::count_from;
using tormal::count_from_both;
using tormal::empty_pile;
using tormal::kAgain;
using tormal::kBothMustHold;
using tormal::kDefeat;
using tormal::kFarewell;
using tormal::kGreen;
using tormal::kHowMany;
using tormal::kInterrupted;
using tormal::kNotANumber;
using tormal::kReset;
using tormal::kTitleAndRules;
using tormal::kVictory;
using tormal::kWhichPile;

std::string n(int value) { return std::to_string(value); }

std::string refusal(Verdict verdict, int high) {
  return verdict == Verdict::kNotANumber ? kNotANumber
                                         : tormal::range_message(1, high);
}

struct Piles {
  int one;
  int two;
  int& of(int pile) { return pile == 1 ? one : two; }
  bool empty() const { return one == 0 && two == 0; }
};

// Unwinds the reading when the output has ended as it may.
struct Stop {
  Ending ending;
};
// Unwinds it at a broken promise.
struct Fault {
  std::string what;
};

class Reader {
 public:
  Reader(std::string_view output, const InputLines& input,
         bool may_end_interrupted, bool may_be_cut)
      : out_(output),
        input_(input),
        may_end_interrupted_(may_end_interrupted),
        may_be_cut_(may_be_cut) {}

  void read_session() {
    for (;;) {
      play_game();
      expect(kAgain);
      if (first_question_answer() == 2) break;
    }
    expect(kFarewell);
    if (pos_ != out_.size()) fail("output after the farewell");
    throw Stop{Ending::kFarewell};
  }

  std::vector<std::size_t>& asked_at() { return asked_at_; }
  std::size_t position() const { return pos_; }

 private:
  void play_game() {
    expect(std::string(51, '\n'));
    expect(kTitleAndRules);
    Piles piles = dealt_piles();
    for (;;) {
      player_move(piles);
      if (piles.empty()) {
        expect(kVictory);
        return;
      }
      computer_move(piles);
      if (piles.empty()) {
        expect(kDefeat);
        return;
      }
      expect(state(piles));
    }
  }

  static std::string state(Piles piles) {
    return tormal::state(piles.one, piles.two);
  }

  Piles dealt_piles() {
    Piles piles{};
    expect(kGreen);
    std::map<std::string, int> line = expect_words(WORDS_PILE_LINE);
    if (line["pile"] != 1) fail("the first pile is named " + n(line["pile"]));
    piles.one = line["count"];
    expect("\n");
    line = expect_words(WORDS_PILE_LINE);
    if (line["pile"] != 2) fail("the second pile is named " + n(line["pile"]));
    piles.two = line["count"];
    expect(std::string(kReset) + "\n\n");
    // A deal has no earlier position to be checked against, so its ranges and the difference
    // between the piles are tested here.
    if (piles.one < 9 || piles.one > 23 || piles.two < 8 || piles.two > 24 ||
        piles.one == piles.two) {
      fail("a deal out of its ranges: " + n(piles.one) + " and " +
           n(piles.two));
    }
    return piles;
  }

  // A refused choice starts the turn again from its first question.
  void player_move(Piles& piles) {
    for (;;) {
      expect(kHowMany);
      // Answer 1 means one pile and 2 means both. The piles change only after a count within range
      // is accepted, so neither can fall below zero.
      if (first_question_answer() == 1) {
        const int pile = asked(kWhichPile, 2);
        const int size = piles.of(pile);
        if (size == 0) {
          expect(empty_pile(pile));
          continue;
        }
        piles.of(pile) -= asked(count_from(pile, size), size);
        return;
      }
      if (piles.one == 0 || piles.two == 0) {
        expect(kBothMustHold);
        continue;
      }
      const int most = std::min(piles.one, piles.two);
      const int take = asked(count_from_both(most), most);
      piles.one -= take;
      piles.two -= take;
      return;
    }
  }

  // The computer's move as its message tells it, which must be legal, and
  // must empty both piles whenever one move can.
  void computer_move(Piles& piles) {
    const Piles before = piles;
    expect(kGreen);
    if (next_is_words(WORDS_COMPUTER_TAKES_FROM_BOTH)) {
      const int take = expect_words(WORDS_COMPUTER_TAKES_FROM_BOTH)["take"];
      if (take < 1 || take > std::min(piles.one, piles.two)) {
        fail("the computer takes " + n(take) + " from both piles");
      }
      piles.one -= take;
      piles.two -= take;
    } else {
      const bool all = next_is_words(WORDS_COMPUTER_TAKES_ALL_OF_PILE);
      std::map<std::string, int> said =
          expect_words(all ? WORDS_COMPUTER_TAKES_ALL_OF_PILE
                           : WORDS_COMPUTER_TAKES_FROM_PILE);
      const int take = said["take"];
      const int pile = said["pile"];
      if (pile != 1 && pile != 2) fail("the computer names pile " + n(pile));
      if (take < 1 || take > piles.of(pile)) {
        fail("the computer takes " + n(take) + " from pile " + n(pile));
      }
      if (all && take != piles.of(pile)) {
        fail("the computer says it takes all of a pile, and does not");
      }
      piles.of(pile) -= take;
    }
    expect(std::string(kReset) + "\n");
    // Equal piles, such as 5 and 5, go in one take from both; with one empty, such as 0 and 7,
    // taking all of the other ends the game. The copy is needed because the piles have changed by
    // now.
    const bool could_win =
        before.one == before.two || before.one == 0 || before.two == 0;
    if (could_win && !piles.empty()) {
      fail("the computer could empty both piles and did not");
    }
  }

  // The first question of a turn, and the question whether to play again:
  // after a refusal only the message is written, and the next line answers.
  int first_question_answer() {
    int value = 0;
    for (;;) {
      const Verdict verdict = answer(2, value);
      if (verdict == Verdict::kValue) return value;
      expect(refusal(verdict, 2));
    }
  }

  // Every other question is asked again after its refusal.
  int asked(const std::string& question, int high) {
    if (high < 1) fail("a question with an empty range");
    int value = 0;
    for (;;) {
      expect(question);
      const Verdict verdict = answer(high, value);
      if (verdict == Verdict::kValue) return value;
      expect(refusal(verdict, high));
    }
  }

  // The next line, awaited here; or the end of the run, if the output ends
  // here as an interrupt or the end of input ends it.
  Verdict answer(int high, int& value) {
    // The size before the push is the index of the line awaited. Each call uses up one line,
    // refused or not, and the position is recorded even when the run ends at this question, so
    // asked_at_ can hold one entry more than there are lines.
    const std::size_t line = asked_at_.size();
    asked_at_.push_back(pos_);
    const bool lines_left = line < input_.lines.size();
    // The message must be all that is left, not merely come next. If lines remain and no interrupt
    // is allowed, the line is judged as usual and the message is then matched against the text due
    // after that answer.
    if (out_.substr(pos_) == kInterrupted &&
        (!lines_left || may_end_interrupted_)) {
      pos_ = out_.size();
      throw Stop{Ending::kInterrupted};
    }
    if (may_be_cut_ && pos_ == out_.size()) throw Stop{Ending::kCut};
    if (!lines_left) {
      expect(kInterrupted);  // a fault, or a cut in its middle
      // Reached only with the whole message matched and more bytes behind it, since the message
      // alone was taken above.
      fail("output after the interrupt message");
    }
    return judge(input_.lines[line], high, value);
  }

  // Moves pos_ only on a full match, so after a failure expect still sees the output from the same
  // byte, and fail reports that one.
  bool accept(std::string_view text) {
    if (out_.substr(pos_, text.size()) != text) return false;
    pos_ += text.size();
    return true;
  }

  void expect(std::string_view text) {
    if (accept(text)) return;
    const std::string_view rest = out_.substr(pos_);
    // A cut leaves a proper prefix of the text: with "abc" due, "ab" or nothing at all is a cut,
    // but "abd" is a fault.
    if (may_be_cut_ && rest.size() < text.size() && text.starts_with(rest)) {
      throw Stop{Ending::kCut};
    }
    fail("expected \"" + std::string(text) + "\"");
  }

  // Reads a text of words.h, taking a number where it names one.
  std::map<std::string, int> expect_words(std::string_view text) {
    std::map<std::string, int> numbers;
    for (;;) {
      // For the text "a {x} b" and the output "a 12 b", "a " is matched, 12 is stored under x, and
      // the remaining " b" has no brace, so it is matched whole and ends the loop.
      const std::size_t field = text.find('{');
      expect(text.substr(0, field));
      if (field == std::string_view::npos) return numbers;
      const std::size_t end = text.find('}', field);
      numbers[std::string(text.substr(field + 1, end - field - 1))] = number();
      text.remove_prefix(end + 1);
    }
  }

  // Whether the output goes on with a text of words.h as far as its first
  // number.
  bool next_is_words(std::string_view text) const {
    const std::string_view start = text.substr(0, text.find('{'));
    return out_.substr(pos_, start.size()) == start;
  }

  int number() {
    const std::size_t begin = pos_;
    // Three digits at most keep std::stoi within int; a fourth stays unread for the next expect.
    while (pos_ < out_.size() && pos_ - begin < 3 && out_[pos_] >= '0' &&
           out_[pos_] <= '9') {
      ++pos_;
    }
    // Digits that run up to the end of a cut output may begin a longer number, such as the 1 of
    // 12, so they are not taken as a value.
    if (may_be_cut_ && pos_ == out_.size()) throw Stop{Ending::kCut};
    if (pos_ == begin) fail("expected a number");
    return std::stoi(std::string(out_.substr(begin, pos_ - begin)));
  }

  // Callers rely on this not returning: answer would otherwise index past the last input line.
  [[noreturn]] void fail(const std::string& what) {
    throw Fault{what + " at output byte " + n(static_cast<int>(pos_)) +
                ", after " + n(static_cast<int>(asked_at_.size())) +
                " answers; there: \"" + std::string(out_.substr(pos_, 160)) +
                "\""};
  }

  std::string_view out_;
  // Held by reference, so the InputLines must outlive the reader.
  const InputLines& input_;
  bool may_end_interrupted_;
  bool may_be_cut_;
  std::size_t pos_ = 0;
  std::vector<std::size_t> asked_at_;
};

}  // namespace

// The lines are views into input, whose bytes must outlive this object. "a\nb" gives starts 0 and
// 2 for two lines; "a\n" gives the same starts but one line, the second start being the input's
// end.
InputLines::InputLines(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t lf = input.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? input.size() : lf;
    starts.push_back(start);
    lines.push_back(input.substr(start, end - start));
    start = lf == std::string_view::npos ? input.size() : lf + 1;
  }
  if (input.empty() || input.back() == '\n') starts.push_back(input.size());
}

std::size_t InputLines::line_at(std::size_t offset) const {
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  return static_cast<std::size_t>(after - starts.begin()) - 1;
}

Reading read_transcript(std::string_view output, const InputLines& input,
                        bool may_end_interrupted, bool may_be_cut) {
  Reader reader(output, input, may_end_interrupted, may_be_cut);
  Reading reading;
  try {
    reader.read_session();
  } catch (const Stop& stop) {
    reading.ok = true;
    reading.ending = stop.ending;
  } catch (const Fault& fault) {
    reading.fault = fault.what;
  }
  // Filled after a fault too, so the positions reached before it are kept.
  reading.asked_at = std::move(reader.asked_at());
  return reading;
}

}  // namespace tormal_fuzz
