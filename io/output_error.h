// Output that could not be written, and what the player is told about it:
// in Russian, like the rest of the program, for the usual causes, and in
// the system's own words for the rest.

#ifndef TORMAL_IO_OUTPUT_ERROR_H_
#define TORMAL_IO_OUTPUT_ERROR_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace tormal {

enum class OutputFailure {
  kNoSpace,     // the disk or device is full
  kReaderGone,  // the program reading the pipe has closed it
  kIoError,     // the device failed
  kBadHandle,   // standard output is closed or not a valid handle
  kOther,       // anything else; the system's text says what
};

class OutputError : public std::runtime_error {
 public:
  // system_text is the system's own description of the error.
  OutputError(OutputFailure failure, const std::string& system_text)
      : std::runtime_error(system_text), failure_(failure) {}
  OutputFailure failure() const { return failure_; }

 private:
  OutputFailure failure_;
};

// What a failed write's errno tells, given as its number (POSIX) or as its
// name ("EPIPE", as Node reports it). Windows translates its own codes to
// these first.
OutputFailure failure_of_errno(int error);
OutputFailure failure_of_errno_name(std::string_view name);

// The reason as the player reads it after "ошибка записи в стандартный
// вывод: ".
std::string describe(const OutputError& error);

}  // namespace tormal

#endif  // TORMAL_IO_OUTPUT_ERROR_H_
