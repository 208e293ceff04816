/*
 * Sorts a failed write's errno into an OutputFailure and turns an OutputError into the reason the
 * player reads. Both lookups walk the same table, so a row added there is known by number and by
 * name alike. A new kind of failure also needs its own case in describe().
 */
#include "io/output_error.h"

#include <cerrno>
#include <string>

#include "io/texts.h"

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
      return std::string(texts::kNoSpace);
    case OutputFailure::kReaderGone:
      return std::string(texts::kReaderGone);
    case OutputFailure::kIoError:
      return std::string(texts::kIoError);
    case OutputFailure::kBadHandle:
      return std::string(texts::kBadHandle);
    case OutputFailure::kOther:
      break;
  }
  // kOther leaves the switch and lands here, where what() gives back the system_text that the
  // error was built with.
  return error.what();
}

}  // namespace tormal
