/*
 * Puts a failed write into words for the user: a fixed Russian phrase for each known kind of
 * failure, otherwise the text the error carries.
 */
#include "console/output_error.h"

namespace tormal {

std::string describe(const OutputError& error) {
  switch (error.failure()) {
    case OutputFailure::kNoSpace:
      return "на устройстве не осталось места";
    case OutputFailure::kReaderGone:
      return "читающая сторона закрыла канал";
    case OutputFailure::kIoError:
      return "ошибка ввода-вывода";
    case OutputFailure::kBadHandle:
      return "недействительный дескриптор";
    case OutputFailure::kOther:
      break;
  }
  return error.what();
}

}  // namespace tormal
