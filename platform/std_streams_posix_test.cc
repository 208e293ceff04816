// The POSIX source and sink, and the interrupt handler's writer, as the
// operating system makes them meet non-blocking descriptors, full pipes,
// calls interrupted by a signal and writes taken in part. Each test makes
// its case happen for real, with pipes, sockets, a timer and threads.

#include "platform/std_streams_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "io/output_error.h"
#include "platform/interrupt_posix.h"
#include "tests/texts.h"

namespace tormal {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::size_t kKiB = 1024;

// How late the other end answers; the bounds below are generous beside it.
constexpr milliseconds kLate{300};
// How long a call may take to come back, on a loaded machine and under an
// emulator.
constexpr std::chrono::seconds kDeadline{60};

class Descriptors {
 public:
  // A pipe, or with socket set a pair of connected stream sockets.
  explicit Descriptors(bool socket = false) {
    int fds[2];
    const int made =
        socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : pipe(fds);
    EXPECT_EQ(made, 0);
    read_end = fds[0];
    write_end = fds[1];
  }
  ~Descriptors() {
    close_read();
    close_write();
  }
  Descriptors(const Descriptors&) = delete;
  Descriptors& operator=(const Descriptors&) = delete;

  void close_read() {
    if (read_end >= 0) close(read_end);
    read_end = -1;
  }
  void close_write() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }

  int read_end;
  int write_end;
};

void set_non_blocking(int fd) {
  ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
}

double seconds(steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Bytes that show any loss, repetition or reordering.
std::string numbered_bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < size; ++i) {
    bytes += std::to_string(i) + ',';
  }
  bytes.resize(size);
  return bytes;
}

// Reads fd to its end a little at a time, slower than the writer writes.
std::string read_slowly(int fd) {
  std::string received;
  char buffer[1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return received;
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(milliseconds(1));
  }
}

// A helper thread that leaves every SIGALRM to the thread under test.
template <typename F>
std::thread helper(F work) {
  return std::thread([work] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    work();
  });
}

// A socket whose buffer is small and that does not block: it takes what
// fits of each write and says how much.
void make_small_and_non_blocking(int fd) {
  const int small = 4096;
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  set_non_blocking(fd);
}

// What write_to(ends.write_end) delivers to a slow reader at the other end.
template <typename Write>
std::string delivered(Descriptors& ends, Write write_to) {
  std::string received;
  std::thread reader = helper([&] { received = read_slowly(ends.read_end); });
  write_to(ends.write_end);
  ends.close_write();
  reader.join();
  return received;
}

void expect_same_bytes(const std::string& received, const std::string& sent) {
  EXPECT_TRUE(received == sent)
      << received.size() << " of " << sent.size() << " bytes, or not in order";
}

TEST(FdSourceTest, WaitsForLateInputOnANonBlockingDescriptorWithoutSpinning) {
  Descriptors pipe;
  set_non_blocking(pipe.read_end);
  std::thread writer = helper([&] {
    std::this_thread::sleep_for(kLate);
    EXPECT_EQ(write(pipe.write_end, "12\n", 3), 3);
  });
  const double cpu = thread_cpu_seconds();
  const auto start = steady_clock::now();
  char buffer[16];
  const std::size_t n =
      fd_source(pipe.read_end)->read_some(buffer, sizeof buffer);
  const auto waited = steady_clock::now() - start;
  writer.join();
  EXPECT_EQ(std::string(buffer, n), "12\n");
  EXPECT_GE(waited, kLate / 2);
  // Spinning on EAGAIN would take the whole wait.
  EXPECT_LT(thread_cpu_seconds() - cpu, seconds(waited) / 2);
}

TEST(FdSourceTest, TakesALateEndOnANonBlockingDescriptorAsTheEnd) {
  Descriptors pipe;
  set_non_blocking(pipe.read_end);
  std::thread closer = helper([&] {
    std::this_thread::sleep_for(kLate);
    pipe.close_write();
  });
  const auto start = steady_clock::now();
  char buffer[16];
  EXPECT_EQ(fd_source(pipe.read_end)->read_some(buffer, sizeof buffer), 0u);
  EXPECT_GE(steady_clock::now() - start, kLate / 2);
  closer.join();
}

TEST(FdSinkTest, WritesAllInOrderToAFullNonBlockingPipeWithoutSpinning) {
  Descriptors pipe;
#ifdef F_SETPIPE_SZ  // Linux: one page, so that the pipe is full at once
  fcntl(pipe.write_end, F_SETPIPE_SZ, 4096);
#endif
  set_non_blocking(pipe.write_end);
  const std::string sent = numbered_bytes(200 * kKiB);
  std::string received;
  std::thread reader = helper([&] { received = read_slowly(pipe.read_end); });
  const double cpu = thread_cpu_seconds();
  const auto start = steady_clock::now();
  // A throw must not leave the reader waiting.
  EXPECT_NO_THROW(fd_sink(pipe.write_end)->write_all(sent));
  const double used = thread_cpu_seconds() - cpu;
  const double took = seconds(steady_clock::now() - start);
  pipe.close_write();
  reader.join();
  expect_same_bytes(received, sent);
  // Spinning on EAGAIN would take the whole time the reader takes.
  EXPECT_LT(used, took / 2);
}

TEST(FdSinkTest, WritesTheRestOfEveryPartialWrite) {
  Descriptors sockets(/*socket=*/true);
  make_small_and_non_blocking(sockets.write_end);
  const std::string sent = numbered_bytes(100 * kKiB);
  expect_same_bytes(
      delivered(sockets,
                [&](int fd) { EXPECT_NO_THROW(fd_sink(fd)->write_all(sent)); }),
      sent);
}

// A pipe whose reader has gone, with SIGPIPE ignored so that a write to it
// fails with EPIPE instead of ending the tests.
class ReaderGoneTest : public testing::Test {
 protected:
  void SetUp() override {
    pipe_.close_read();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_action_);
  }
  void TearDown() override { sigaction(SIGPIPE, &old_action_, nullptr); }

  int output() const { return pipe_.write_end; }

 private:
  Descriptors pipe_;
  struct sigaction old_action_ {};
};

TEST_F(ReaderGoneTest, TheSinkSaysTheReaderIsGone) {
  try {
    fd_sink(output())->write_all("x");
    ADD_FAILURE() << "no error";
  } catch (const OutputError& error) {
    EXPECT_EQ(error.failure(), OutputFailure::kReaderGone);
  }
}

// Trying again would never end: the call must come back by itself. Its
// thread is left behind should it not, so that the failure is reported.
TEST_F(ReaderGoneTest, TheLastWordsGiveUp) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> returned = done->get_future();
  std::thread([done, fd = output()] {
    write_last_words(fd, kInterrupted);
    done->set_value();
  }).detach();
  EXPECT_EQ(returned.wait_for(kDeadline), std::future_status::ready)
      << "still writing to a pipe that nobody reads";
}

// SIGALRM every few milliseconds, caught without SA_RESTART, so that a
// call that blocks in the test's thread returns EINTR.
class InterruptedCallsTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef __i386__
    // Here i386 runs under qemu-user, where a timer's signal to a process
    // with threads ends it; every other architecture, emulated too, passes.
    GTEST_SKIP() << "qemu-user's i386 emulation aborts threads that a timer "
                    "signal interrupts";
#endif
    signals = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { ++signals; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &old_action_);
  }
  void TearDown() override {
    stop_signals();
    sigaction(SIGALRM, &old_action_, nullptr);
  }

  // Only around the call under test: a helper thread is started and joined
  // with no signal coming, which qemu-user's i386 emulation does not take
  // well.
  static void start_signals() {
    const itimerval every{{0, 5000}, {0, 5000}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  static void stop_signals() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
  }

  static inline std::atomic<int> signals{0};

 private:
  struct sigaction old_action_ {};
};

// On a blocking descriptor the read is interrupted; on a non-blocking one,
// the wait for input.
TEST_F(InterruptedCallsTest, AnInterruptedReadOrWaitIsMadeAgain) {
  for (const bool non_blocking : {false, true}) {
    SCOPED_TRACE(non_blocking ? "non-blocking" : "blocking");
    signals = 0;
    Descriptors pipe;
    if (non_blocking) set_non_blocking(pipe.read_end);
    std::thread writer = helper([&] {
      std::this_thread::sleep_for(kLate);
      EXPECT_EQ(write(pipe.write_end, "7\n", 2), 2);
    });
    char buffer[16];
    start_signals();
    const std::size_t n =
        fd_source(pipe.read_end)->read_some(buffer, sizeof buffer);
    stop_signals();
    writer.join();
    EXPECT_EQ(std::string(buffer, n), "7\n");
    EXPECT_GT(signals.load(), 0);
  }
}

TEST_F(InterruptedCallsTest, InterruptedWritesAreMadeAgainLosingNothing) {
  Descriptors pipe;
  const std::string sent = numbered_bytes(300 * kKiB);
  std::string received;
  std::thread reader = helper([&] {
    std::this_thread::sleep_for(kLate);  // the pipe fills and the write blocks
    received = read_slowly(pipe.read_end);
  });
  // A throw must not leave the reader waiting.
  start_signals();
  EXPECT_NO_THROW(fd_sink(pipe.write_end)->write_all(sent));
  stop_signals();
  pipe.close_write();
  reader.join();
  expect_same_bytes(received, sent);
  EXPECT_GT(signals.load(), 0);
}

TEST(LastWordsTest, AreWrittenWholeThroughPartialWritesAndAFullBuffer) {
  Descriptors sockets(/*socket=*/true);
  make_small_and_non_blocking(sockets.write_end);
  const std::string words = numbered_bytes(64 * kKiB);
  expect_same_bytes(
      delivered(sockets, [&](int fd) { write_last_words(fd, words); }), words);
}

}  // namespace
}  // namespace tormal
