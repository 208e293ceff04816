/*
 * Checks that describe() chooses by the kind of failure: each case carries the same system text,
 * "Quota exceeded", which must come through for kOther and stay hidden behind the Russian phrase
 * for the other kinds.
 */
#include "console/output_error.h"

#include <gtest/gtest.h>

#include <string>

namespace tormal {
namespace {

TEST(OutputErrorTest, UsualCausesAreToldInRussianTheRestInTheSystemsWords) {
  const struct {
    OutputFailure failure;
    std::string told;
  } cases[] = {
      {OutputFailure::kNoSpace, "на устройстве не осталось места"},
      {OutputFailure::kReaderGone, "читающая сторона закрыла канал"},
      {OutputFailure::kIoError, "ошибка ввода-вывода"},
      {OutputFailure::kBadHandle, "недействительный дескриптор"},
      {OutputFailure::kOther, "Quota exceeded"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(OutputError(c.failure, "Quota exceeded")), c.told);
  }
}

}  // namespace
}  // namespace tormal
