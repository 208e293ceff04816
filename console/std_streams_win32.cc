// The standard streams on Windows. A console is read with ReadConsoleW and
// written with WriteConsoleW, in UTF-16; a pipe or a file with ReadFile and
// WriteFile, bytes unchanged, so that no C runtime text mode turns LF into
// CR LF on the way out.

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "console/console_input.h"
#include "console/std_streams.h"
#include "console/utf16.h"

namespace tormal {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Ctrl+C cancels a console read, and its handler ends the process from a
// thread of its own; until it does, the read is made again after this
// pause, so that a cancelled read is never taken for the end of input.
constexpr DWORD kCancelledReadPauseMs = 50;

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The system's description of error, without the line end it comes with.
std::string system_text(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0) {
    Utf16ToUtf8().convert({reinterpret_cast<char16_t*>(text), length}, utf8);
    LocalFree(text);
  }
  while (!utf8.empty() && std::string_view(" .\r\n").find(utf8.back()) !=
                              std::string_view::npos) {
    utf8.pop_back();
  }
  return utf8.empty() ? "error " + std::to_string(error) : utf8;
}

OutputError output_error(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {OutputFailure::kNoSpace, system_text(error)};
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:             // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:  // what Wine says for the same
      return {OutputFailure::kReaderGone, system_text(error)};
    case ERROR_IO_DEVICE:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
      return {OutputFailure::kIoError, system_text(error)};
    case ERROR_INVALID_HANDLE:
      return {OutputFailure::kBadHandle, system_text(error)};
    default:
      return {OutputFailure::kOther, system_text(error)};
  }
}

DWORD clamp_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
}

class FileSource final : public ByteSource {
 public:
  explicit FileSource(HANDLE handle) : handle_(handle) {}

  // A closed pipe, or any other read error, is the end of input.
  std::size_t read_some(char* buffer, std::size_t size) override {
    DWORD read = 0;
    if (ReadFile(handle_, buffer, clamp_size(size), &read, nullptr) == 0) {
      return 0;
    }
    return read;
  }

 private:
  HANDLE handle_;
};

class ConsoleSource final : public ByteSource {
 public:
  explicit ConsoleSource(HANDLE handle) : handle_(handle) {}

  std::size_t read_some(char* buffer, std::size_t size) override {
    while (next_ == decoded_.size()) {
      decoded_.clear();
      next_ = 0;
      DWORD read = 0;
      if (ReadConsoleW(handle_, units_.data(), clamp_size(units_.size()), &read,
                       nullptr) == 0 &&
          GetLastError() != ERROR_OPERATION_ABORTED) {
        return 0;
      }
      if (read == 0) {
        Sleep(kCancelledReadPauseMs);
        continue;
      }
      const std::u16string_view units(
          reinterpret_cast<const char16_t*>(units_.data()), read);
      if (!decoder_.decode(units, decoded_)) return 0;
      // A read of a lone high surrogate decodes to nothing yet: read on.
    }
    const std::size_t n = std::min(size, decoded_.size() - next_);
    decoded_.copy(buffer, n, next_);
    next_ += n;
    return n;
  }

 private:
  HANDLE handle_;
  std::array<wchar_t, 4096> units_{};
  ConsoleInputDecoder decoder_;
  std::string decoded_;  // decoded_[next_, end) is not handed on yet
  std::size_t next_ = 0;
};

// Hands all of rest to write_some, which writes a first part of what it is
// given (WriteFile or WriteConsoleW), sets how much, and returns false on
// failure.
template <typename Char, typename WriteSome>
void write_every(std::basic_string_view<Char> rest, WriteSome write_some) {
  while (!rest.empty()) {
    DWORD written = 0;
    if (!write_some(rest.data(), clamp_size(rest.size()), written)) {
      throw output_error(GetLastError());
    }
    if (written == 0) {
      throw OutputError(OutputFailure::kIoError, "nothing was written");
    }
    rest.remove_prefix(written);
  }
}

class FileSink final : public ByteSink {
 public:
  explicit FileSink(HANDLE handle) : handle_(handle) {}

  void write_all(std::string_view bytes) override {
    write_every(bytes, [this](const char* data, DWORD size, DWORD& written) {
      return WriteFile(handle_, data, size, &written, nullptr) != 0;
    });
  }

 private:
  HANDLE handle_;
};

class ConsoleSink final : public ByteSink {
 public:
  explicit ConsoleSink(HANDLE handle) : handle_(handle) {}

  void write_all(std::string_view bytes) override {
    utf8_to_utf16(bytes, units_);
    write_every(std::u16string_view(units_),
                [this](const char16_t* data, DWORD size, DWORD& written) {
                  return WriteConsoleW(handle_,
                                       reinterpret_cast<const wchar_t*>(data),
                                       size, &written, nullptr) != 0;
                });
  }

 private:
  HANDLE handle_;
  std::u16string units_;  // kept, so that its room is reused
};

std::unique_ptr<ByteSink> sink(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (is_console(handle)) return std::make_unique<ConsoleSink>(handle);
  return std::make_unique<FileSink>(handle);
}

}  // namespace

std::unique_ptr<ByteSource> standard_input() {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(handle)) return std::make_unique<ConsoleSource>(handle);
  return std::make_unique<FileSource>(handle);
}

std::unique_ptr<ByteSink> standard_output() { return sink(STD_OUTPUT_HANDLE); }

std::unique_ptr<ByteSink> standard_error() { return sink(STD_ERROR_HANDLE); }

}  // namespace tormal
