/*
 * Starts a program in a forked child wired to pipes or to a pseudo-terminal, then feeds it input,
 * collects its output and watches it through /proc. Standard output comes in through fill(), which
 * appends to pending_; the read functions cut their answers from the front of that buffer, so what
 * one leaves the next one gets. send() calls fill() too, to keep the output pipe moving while it
 * writes. wait_for() collects the exit status and sets reaped_, by which the destructor knows
 * whether a child is still to be killed.
 */
#include "tests/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace tormal {

namespace {

// How long the game may take to answer, on a loaded machine and under an
// emulator.
constexpr int kTimeoutMs = 60000;

// Reads errno, so it must be called straight after the call that failed, before anything else can
// change it.
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// In the child, between fork and exec: a clean signal state, as a shell
// gives its commands, then the program.
[[noreturn]] void exec_program(const std::string& program,
                               const std::vector<std::string>& args,
                               ChildProcess::Interrupt interrupt) {
  // The signal mask and ignored signals survive execv, so both are set explicitly here; SIGPIPE in
  // particular, which the constructor has ignored in the test's own process, would otherwise stay
  // ignored in the program.
  sigset_t mask;
  sigemptyset(&mask);
  if (interrupt == ChildProcess::Interrupt::kBlocked) sigaddset(&mask, SIGINT);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  signal(SIGINT,
         interrupt == ChildProcess::Interrupt::kIgnored ? SIG_IGN : SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and stream buffers that fork
  // copied from the test, and wait() then reports 127, as a shell does for a command it cannot
  // find.
  _exit(127);
}

// Close-on-exec drops the child's copies of both ends at execv, while the copies that dup2 makes
// stay open. Without it the program would hold the writing end of its own standard input and never
// see it end.
void make_pipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe");
}

}  // namespace

std::vector<std::string> program_under_test(const std::string& built_binary) {
  const char* program = std::getenv("TORMAL_TEST_PROGRAM");
  const char* launcher = std::getenv("TORMAL_TEST_LAUNCHER");
  std::vector<std::string> command;
  if (launcher != nullptr) command.emplace_back(launcher);
  command.emplace_back(program != nullptr ? program : built_binary);
  return command;
}

ChildProcess::ChildProcess(const std::string& program,
                           const std::vector<std::string>& args, Wiring wiring,
                           Interrupt interrupt) {
  // Writing to a program that has ended must fail, not kill the test.
  signal(SIGPIPE, SIG_IGN);
  if (wiring == Wiring::kPseudoTerminal) {
    int master = -1;
    pid_ = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid_ < 0) fail("forkpty");
    if (pid_ == 0) exec_program(program, args, interrupt);
    // One descriptor serves both directions, which send() and the destructor detect by comparing
    // the two. errors_ stays -1, since the program's errors arrive mixed with its output.
    input_ = output_ = master;
    return;
  }
  int in[2];
  int out[2];
  int err[2];
  make_pipe(in);
  make_pipe(out);
  make_pipe(err);
  int child_out = out[1];
  if (wiring == Wiring::kOutputToDevFull) {
    child_out = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (child_out < 0) fail("/dev/full");
  }
  // Closed before the fork, so that no process holds a reading end and the program's writes fail
  // with EPIPE. The -1 carries over to output_, which marks the output as ended below.
  if (wiring == Wiring::kOutputClosed) {
    close(out[0]);
    out[0] = -1;
  }
  // The flag belongs to the open pipe end, which fork and dup2 share, so setting it here reaches
  // the program. The test's own ends, in[1] and out[0], stay blocking.
  if (wiring == Wiring::kNonBlocking) {
    fcntl(in[0], F_SETFL, O_NONBLOCK);
    fcntl(out[1], F_SETFL, O_NONBLOCK);
#ifdef F_SETPIPE_SZ  // Linux
    fcntl(out[1], F_SETPIPE_SZ, 4096);
#endif
  }
  pid_ = fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(child_out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    exec_program(program, args, interrupt);
  }
  // The test must let go of the child's ends: while it still held a writing end of the output or
  // error pipe, reading that pipe would never come to an end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (child_out != out[1]) close(child_out);
  input_ = in[1];
  output_ = out[0];
  errors_ = err[0];
  output_ended_ = output_ < 0;
}

ChildProcess::~ChildProcess() {
  // Once reaped, the process number may belong to another process, so only a child not yet waited
  // for is killed.
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (input_ >= 0 && input_ != output_) close(input_);
  if (output_ >= 0) close(output_);
  if (errors_ >= 0) close(errors_);
}

// Makes one poll and at most one read. A timeout returns false but leaves output_ended_ unset, so
// a later call can still take in output.
bool ChildProcess::fill(int timeout_ms) {
  if (output_ended_) return false;
  pollfd p{output_, POLLIN, 0};
  const int ready = poll(&p, 1, timeout_ms);
  if (ready <= 0) return false;
  char buffer[65536];
  const ssize_t n = ::read(output_, buffer, sizeof buffer);
  if (n <= 0) {
    // A pseudo-terminal whose program has ended answers EIO.
    output_ended_ = true;
    return false;
  }
  pending_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

void ChildProcess::send(std::string_view bytes) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (!bytes.empty()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the program stopped reading its input");
    }
    pollfd p[2] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}};
    const nfds_t count = output_ended_ || output_ == input_ ? 1 : 2;
    if (poll(p, count, 1000) <= 0) continue;
    // A hang-up alone must also go to fill(), whose read then marks the output as ended; otherwise
    // poll would keep returning at once for it.
    if (count == 2 && ((p[1].revents & (POLLIN | POLLHUP)) != 0)) fill(0);
    if ((p[0].revents & POLLOUT) != 0) {
      const std::size_t chunk = bytes.size() < 65536 ? bytes.size() : 65536;
      const ssize_t n = ::write(input_, bytes.data(), chunk);
      if (n < 0 && errno != EINTR && errno != EAGAIN) fail("write");
      if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if ((p[0].revents & (POLLERR | POLLHUP)) != 0) {
      throw std::runtime_error("the program closed its input");
    }
  }
}

void ChildProcess::close_input() {
  close(input_);
  // The -1 keeps the destructor from closing a number that may since have been given to another
  // file.
  input_ = -1;
}

void ChildProcess::close_output() {
  close(output_);
  output_ = -1;
  output_ended_ = true;
}

void ChildProcess::write_input(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    if (n < 0 && errno != EINTR) fail("write");
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::size_t ChildProcess::stall_output() const {
  // Opened through /proc, the pipe is the program's own, whoever runs it
  // (an emulator too); non-blocking, so that the last write that fits
  // says when it is full.
  const std::string path = "/proc/" + std::to_string(pid_) + "/fd/1";
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t filled = 0;
  const std::string page(4096, 'x');
  // A non-blocking pipe takes a write of up to a page whole or not at all, so single bytes fill
  // what the pages leave. With 100 bytes free, the page is refused and 100 one-byte writes
  // succeed.
  for (std::size_t chunk : {page.size(), std::size_t{1}}) {
    for (;;) {
      const ssize_t n = ::write(fd, page.data(), chunk);
      if (n <= 0) break;
      filled += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  return filled;
}

std::string ChildProcess::blocking_call() const {
  std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
  std::string call;
  syscall >> call;
  return call;
}

namespace {

// Whether /proc/PID/syscall's first word names a call the program waits
// in: not "running", nor -1, which a program shows while it is runnable
// outside any call (preempted, on a loaded machine).
bool in_a_call(const std::string& word) {
  return !word.empty() && word != "running" && word != "-1";
}

}  // namespace

std::string ChildProcess::wait_until_blocked() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  for (;;) {
    std::string call = blocking_call();
    // Empty only where the system does not tell; at the deadline the word
    // it last gave, which the caller's next wait then fails on.
    if (call.empty() || in_a_call(call) ||
        std::chrono::steady_clock::now() > deadline) {
      return call;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The same other call seen twice in a row, so that a call passed through
// on the way (the mask's change, say) is not taken for the wait.
bool ChildProcess::wait_until_blocked_in_another_than(const std::string& call) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  std::string last;
  for (;;) {
    const std::string now = blocking_call();
    const bool other = in_a_call(now) && now != call;
    if (other && now == last) return true;
    // Any reading that does not qualify clears last. With call "0", the readings "14", "7", "7"
    // succeed at the third, while "7", "running", "7" must go on.
    last = other ? now : "";
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string ChildProcess::read(std::size_t n) {
  // The timeout starts afresh with each piece that arrives, so it limits the silence between
  // pieces, not the whole read.
  while (pending_.size() < n && fill(kTimeoutMs)) {
  }
  std::string taken = pending_.substr(0, n);
  pending_.erase(0, taken.size());
  return taken;
}

std::string ChildProcess::read_until(std::string_view marker) {
  std::size_t at;
  // The whole buffer is searched again after each piece, so a marker split between two reads is
  // found. From "ab> cd" with the marker "> ", the caller gets "ab> " and "cd" stays for the next
  // read.
  while ((at = pending_.find(marker)) == std::string::npos &&
         fill(kTimeoutMs)) {
  }
  const std::size_t end =
      at == std::string::npos ? pending_.size() : at + marker.size();
  std::string taken = pending_.substr(0, end);
  pending_.erase(0, end);
  return taken;
}

std::string ChildProcess::read_to_end() {
  while (fill(kTimeoutMs)) {
  }
  std::string taken;
  taken.swap(pending_);
  return taken;
}

std::string ChildProcess::drain(int fd) {
  std::string text;
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, kTimeoutMs) > 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::string ChildProcess::read_errors_to_end() const {
  return errors_ < 0 ? std::string() : drain(errors_);
}

int ChildProcess::wait() { return wait_for(kTimeoutMs); }

int ChildProcess::wait_for(int timeout_ms) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    // reaped_ is still false here, so the destructor kills the program if nobody waits for it
    // again.
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reaped_ = true;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A program killed by SIGINT, signal 2, gives 130, and one killed by SIGKILL, signal 9, gives
  // 137.
  return 128 + WTERMSIG(status);
}

std::string ChildProcess::status_field(std::string_view name) const {
  return process_status_field("/proc/" + std::to_string(pid_) + "/status",
                              name);
}

long ChildProcess::peak_memory_kib() const {
  const std::string kib = status_field("VmHWM");
  return kib.empty() ? -1 : std::stol(kib);
}

std::string process_status_field(const std::string& status_file,
                                 std::string_view name) {
  std::ifstream status(status_file);
  const std::string label = std::string(name) + ":";
  std::string field;
  while (status >> field) {
    // The file is read word by word and the label must match a whole word, colon included. From
    // "VmHWM: 1234 kB" the value is "1234", which peak_memory_kib() can convert because the unit
    // is a word of its own.
    if (field == label) {
      std::string value;
      status >> value;
      return value;
    }
  }
  return "";
}

}  // namespace tormal
