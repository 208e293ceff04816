// The standard streams in a WebAssembly build: the bytes go to and come
// from the JavaScript host that runs the program (web/host/), which is
// Node's standard streams or the terminal in the web page. Each call waits
// for the host without blocking its event loop, so that the host can still
// take the interrupt while the program waits for an answer.

#include <emscripten.h>

#include <cstddef>

#include "platform/std_streams.h"

namespace tormal {

namespace {

// Fills buffer with up to size bytes; 0 when the input has ended.
// The body is JavaScript.
// clang-format off
EM_ASYNC_JS(std::size_t, tormal_host_read, (char* buffer, std::size_t size), {
  const bytes = await Module["host"].read(size);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// clang-format on

// Hands the bytes to the host and waits until they are written. Returns
// true once they are, or false with the host's error code (such as
// "EPIPE") in code.
// The body is JavaScript.
// clang-format off
EM_ASYNC_JS(bool, tormal_host_write,
            (int stream, const char* bytes, std::size_t size, char* code,
             std::size_t code_size), {
  const error = await Module["host"].write(
      stream, HEAPU8.slice(bytes, bytes + size));
  if (!error) return true;
  stringToUTF8(error, code, code_size);
  return false;
});
// clang-format on

class HostSource final : public ByteSource {
 public:
  std::size_t read_some(char* buffer, std::size_t size) override {
    return tormal_host_read(buffer, size);
  }
};

class HostSink final : public ByteSink {
 public:
  explicit HostSink(int stream) : stream_(stream) {}

  void write_all(std::string_view bytes) override {
    if (bytes.empty()) return;
    char code[64] = {};
    if (tormal_host_write(stream_, bytes.data(), bytes.size(), code,
                          sizeof code)) {
      return;
    }
    throw OutputError(failure_of_errno_name(code), code);
  }

 private:
  int stream_;
};

}  // namespace

std::unique_ptr<ByteSource> standard_input() {
  return std::make_unique<HostSource>();
}

std::unique_ptr<ByteSink> standard_output() {
  return std::make_unique<HostSink>(1);
}

std::unique_ptr<ByteSink> standard_error() {
  return std::make_unique<HostSink>(2);
}

}  // namespace tormal
