// Runs a program the way a player's shell would, wired either to pipes or
// to a pseudo-terminal, and talks to it with timeouts so that a test fails
// instead of hanging.

#ifndef TORMAL_TESTS_CHILD_PROCESS_H_
#define TORMAL_TESTS_CHILD_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tormal {

// The command that starts the program under test: built_binary, or the
// program that TORMAL_TEST_PROGRAM names (another build's, for another
// system), behind TORMAL_TEST_LAUNCHER (Wine, qemu-user) when that is set.
std::vector<std::string> program_under_test(const std::string& built_binary);

// The first word of a field of a /proc/.../status file, or empty.
std::string process_status_field(const std::string& status_file,
                                 std::string_view name);

class ChildProcess {
 public:
  enum class Wiring {
    kPipes,            // standard input, output and error are pipes
    kPseudoTerminal,   // all three are a new pseudo-terminal, as in a shell
    kOutputToDevFull,  // pipes, but standard output is /dev/full
    kOutputClosed,     // pipes, but nobody reads standard output
    kNonBlocking,      // pipes that another program left non-blocking, the
                       // output one page long where the system allows it
  };

  // How SIGINT reaches the program when it starts.
  enum class Interrupt {
    kDefault,  // as a shell hands it to a command in the foreground
    kBlocked,  // blocked, as a careless parent might leave it
    kIgnored,  // ignored, as a shell leaves it for a command run with &
  };

  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               Wiring wiring, Interrupt interrupt = Interrupt::kDefault);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Writes all of bytes, taking in the program's output meanwhile so that
  // neither side can block the other.
  void send(std::string_view bytes);
  // Ends standard input (pipes only).
  void close_input();
  // Stops reading standard output, as a reader that goes away (pipes only).
  void close_output();
  // Writes bytes to standard input and reads nothing meanwhile (pipes
  // only), for a program whose output is meant to stall.
  void write_input(std::string_view bytes) const;
  // Fills the output pipe to the brim, as output that nobody reads leaves
  // it, so that the program's next write waits (pipes only, through the
  // program's own descriptor in /proc). Returns how many bytes it took, or
  // 0 where the system gives no such way.
  std::size_t stall_output() const;

  // The system call that the program waits in, once it waits in one, as
  // /proc/PID/syscall numbers it; empty where the system does not tell.
  // At the timeout, what the system said last ("running", or -1).
  std::string wait_until_blocked();
  // Waits until the program waits in a system call other than call, seen
  // so twice in a row; false when it does not for the timeout.
  bool wait_until_blocked_in_another_than(const std::string& call);

  // The next n bytes of output, or fewer if the output ends or nothing
  // comes for the timeout.
  std::string read(std::size_t n);
  // The output up to and including marker, or all there was if it never
  // came.
  std::string read_until(std::string_view marker);
  // The rest of the output.
  std::string read_to_end();
  std::string read_errors_to_end() const;

  // The exit status, 128 + the signal if killed by one, -1 on timeout.
  int wait();
  // The same, with a timeout of its own: -1 says the program is still
  // running, and it may be waited for again.
  int wait_for(int timeout_ms);

  // The first word of a field of /proc/PID/status ("Seccomp", ...), empty
  // when the system has no such field.
  std::string status_field(std::string_view name) const;
  // The program's peak resident memory so far, in KiB (VmHWM).
  long peak_memory_kib() const;

 private:
  bool fill(int timeout_ms);  // false when the output has ended or timed out
  std::string blocking_call() const;  // "running", a number, or empty
  static std::string drain(int fd);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int errors_ = -1;
  bool output_ended_ = false;
  std::string pending_;  // output taken in but not yet read
  bool reaped_ = false;
};

}  // namespace tormal

#endif  // TORMAL_TESTS_CHILD_PROCESS_H_
