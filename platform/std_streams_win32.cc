// The standard streams on Windows. A console is read with ReadConsoleW and
// written with WriteConsoleW, in UTF-16; a pipe or a file with ReadFile and
// WriteFile, bytes unchanged, so that no C runtime text mode turns LF into
// CR LF on the way out.

#include "platform/std_streams_win32.h"

#include <cerrno>
#include <memory>

#include "io/utf16.h"
#include "platform/std_streams.h"
#include "platform/terminal_setup_win32.h"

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

std::unique_ptr<ByteSink> sink(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (!is_console(handle)) return std::make_unique<FileSink>(handle);
  ConsoleCalls& calls = system_console_calls();
  WORD plain = kPlainAttributes;
  if (const std::optional<WORD> found = attributes_found_at_start()) {
    plain = *found;
  } else {
    calls.get_attributes(handle, plain);
  }
  return std::make_unique<ConsoleSink>(calls, handle, plain);
}

// The errno that stands for a system error code of a failed write; 0 for
// the codes that have none.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:             // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:  // what Wine says for the same
      return EPIPE;
    case ERROR_IO_DEVICE:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
      return EIO;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return 0;
  }
}

}  // namespace

OutputError output_error(DWORD error) {
  return {failure_of_errno(errno_of(error)), system_text(error)};
}

std::size_t ConsoleSource::read_some(char* buffer, std::size_t size) {
  while (next_ == decoded_.size()) {
    decoded_.clear();
    next_ = 0;
    DWORD read = 0;
    if (!calls_.read(handle_, units_.data(), clamp_size(units_.size()), read) &&
        GetLastError() != ERROR_OPERATION_ABORTED) {
      return 0;
    }
    if (read == 0) {
      Sleep(kCancelledReadPauseMs);
      continue;
    }
    const std::u16string_view units(
        reinterpret_cast<const char16_t*>(units_.data()),
        std::min<std::size_t>(read, units_.size()));
    if (!decoder_.decode(units, decoded_)) return 0;
    // A read of a lone high surrogate decodes to nothing yet: read on.
  }
  const std::size_t n = std::min(size, decoded_.size() - next_);
  decoded_.copy(buffer, n, next_);
  next_ += n;
  return n;
}

ConsoleSink::ConsoleSink(ConsoleCalls& calls, HANDLE handle,
                         WORD plain_attributes)
    : calls_(calls), handle_(handle), plain_attributes_(plain_attributes) {
  DWORD mode = 0;
  interprets_sequences_ = calls_.get_mode(handle_, mode) &&
                          (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void ConsoleSink::write_all(std::string_view bytes) {
  if (interprets_sequences_) {
    write_text(bytes);
    return;
  }
  // A colour that the console refuses leaves the text uncoloured, but
  // shown: there is nothing better to do.
  for (const OutputPiece& piece : splitter_.split(bytes)) {
    switch (piece.kind) {
      case OutputPiece::Kind::kText:
        write_text(piece.text);
        break;
      case OutputPiece::Kind::kGreenOnBlack:
        calls_.set_attributes(handle_, kGreenOnBlackAttributes);
        break;
      case OutputPiece::Kind::kReset:
        calls_.set_attributes(handle_, plain_attributes_);
        break;
    }
  }
}

void ConsoleSink::write_text(std::string_view text) {
  utf8_to_utf16(text, units_);
  write_every(std::u16string_view(units_), [this](const char16_t* data,
                                                  DWORD size, DWORD& written) {
    return calls_.write(handle_, reinterpret_cast<const wchar_t*>(data), size,
                        written);
  });
}

std::unique_ptr<ByteSource> standard_input() {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(handle)) {
    return std::make_unique<ConsoleSource>(system_console_calls(), handle);
  }
  return std::make_unique<FileSource>(handle);
}

std::unique_ptr<ByteSink> standard_output() { return sink(STD_OUTPUT_HANDLE); }

std::unique_ptr<ByteSink> standard_error() { return sink(STD_ERROR_HANDLE); }

}  // namespace tormal
