#include "io/output_error.h"

#include <cerrno>

namespace tormal {

namespace {

struct ErrnoFailure {
  int error;
  std::string_view name;
  OutputFailure failure;
};

// The causes a player may meet; every other one is kOther.
constexpr ErrnoFailure kErrnoFailures[] = {
    {ENOSPC, "ENOSPC", OutputFailure::kNoSpace},
    {EPIPE, "EPIPE", OutputFailure::kReaderGone},
    {EIO, "EIO", OutputFailure::kIoError},
    {EBADF, "EBADF", OutputFailure::kBadHandle},
};

}  // namespace

OutputFailure failure_of_errno(int error) {
  for (const ErrnoFailure& known : kErrnoFailures) {
    if (known.error == error) return known.failure;
  }
  return OutputFailure::kOther;
}

OutputFailure failure_of_errno_name(std::string_view name) {
  for (const ErrnoFailure& known : kErrnoFailures) {
    if (known.name == name) return known.failure;
  }
  return OutputFailure::kOther;
}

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
