// The desktop launcher's reasons for a game that did not start: each in
// Russian, whatever the system said.

#include "game/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/texts.h"
#include "tests/words.h"

namespace tormal {
namespace {

std::string cannot_start(const std::string& reason) {
  return fill(
      WORDS_LAUNCHER_CANNOT_START,
      {{"program", std::string("/usr/games/tormal")}, {"reason", reason}});
}

TEST(LauncherTextTest, NamesEachReasonAStartFailsFor) {
  // One row for each case of the switch in start_failure_reason; a new case there needs its row
  // here.
  const struct {
    int error;
    const char* reason;
  } kCases[] = {
      {ENOENT, WORDS_NO_SUCH_PROGRAM},
      {EACCES, WORDS_NO_RIGHT_TO_START},
      {ENOEXEC, WORDS_NOT_A_PROGRAM_HERE},
      {ENAMETOOLONG, WORDS_NAME_TOO_LONG},
      {ELOOP, WORDS_TOO_MANY_LINKS},
      {ENOTDIR, WORDS_NOT_A_FOLDER},
      {ETXTBSY, WORDS_PROGRAM_BEING_WRITTEN},
      {E2BIG, WORDS_TOO_MANY_ARGUMENTS},
      {ENOMEM, WORDS_OUT_OF_MEMORY},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(texts::launcher_cannot_start("/usr/games/tormal", c.error),
              cannot_start(c.reason));
  }
}

TEST(LauncherTextTest, NamesAnyOtherReasonByItsNumber) {
  // None of these has a case of its own, so each reaches the default branch; EPERM does too,
  // though EACCES has words.
  for (int error : {EPERM, EIO, EINVAL, 4095}) {
    SCOPED_TRACE(error);
    EXPECT_EQ(texts::launcher_cannot_start("/usr/games/tormal", error),
              cannot_start(fill(WORDS_SYSTEM_ERROR,
                                {{"number", std::to_string(error)}})));
  }
}

TEST(LauncherTextTest, SaysNoWordOfEnglishForAnyNumber) {
  for (int error = 0; error < 512; ++error) {
    const std::string text =
        texts::launcher_cannot_start("/usr/games/tormal", error);
    SCOPED_TRACE(text);
    // The program's name and path are in Latin letters, so only what follows them is checked. The
    // mark is four bytes long, as » takes two in UTF-8.
    const std::string reason = text.substr(text.find("»: ") + 4);
    // Going byte by byte is enough: UTF-8 writes Cyrillic in bytes outside ASCII, which can't fall
    // in either range.
    for (char c : reason) {
      EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
  }
}

}  // namespace
}  // namespace tormal
