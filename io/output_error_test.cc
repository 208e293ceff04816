#include "io/output_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/words.h"

namespace tormal {
namespace {

// What the player reads after "ошибка записи в стандартный вывод: ", whether
// the system names the cause by number (POSIX) or by name (Node).
TEST(OutputErrorTest, UsualCausesAreToldInRussianTheRestInTheSystemsWords) {
  const struct {
    int error;
    std::string name;
    std::string told;
  } cases[] = {
      {ENOSPC, "ENOSPC", WORDS_NO_SPACE},
      {EPIPE, "EPIPE", WORDS_READER_GONE},
      {EIO, "EIO", WORDS_IO_ERROR},
      {EBADF, "EBADF", WORDS_BAD_HANDLE},
      {EACCES, "EACCES", "system's own words"},
      {0, "", "system's own words"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        describe(OutputError(failure_of_errno(c.error), "system's own words")),
        c.told);
    EXPECT_EQ(describe(OutputError(failure_of_errno_name(c.name),
                                   "system's own words")),
              c.told);
  }
}

}  // namespace
}  // namespace tormal
