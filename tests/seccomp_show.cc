// Prints the game's system-call filter for each architecture named, or for
// all of them, one instruction a line in the classic BPF assembler's words,
// with the number of each call it names.
//
// Usage: seccomp_show [ARCHITECTURE...]   (Debian's names: amd64, s390x...)

#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string_view>

#include "platform/seccomp_architectures.h"
#include "platform/seccomp_program.h"

namespace tormal::seccomp {
namespace {

// The call a number stands for on the architecture, or empty.
std::string_view call_named(std::uint32_t number, std::size_t arch) {
  for (const CallNumbers& call : kCalls) {
    if (call.number[arch] == static_cast<int>(number)) return call.name;
  }
  return {};
}

void show(std::size_t arch) {
  const Program program = filter_for(arch);
  std::cout << kArchitectures[arch].name << " (audit 0x" << std::hex
            << std::uppercase << kArchitectures[arch].audit << std::dec
            << "):\n";
  std::uint32_t loaded = 0;  // the offset last loaded
  for (std::size_t i = 0; i < program.size; ++i) {
    const Instruction& in = program.code[i];
    std::cout << std::setw(3) << i << "  ";
    if (in.code == kLoadWord) {
      loaded = in.k;
      std::cout << "ld [" << in.k << "]\n";
    } else if (in.code == kJumpIfEqual) {
      std::cout << "jeq #";
      if (loaded == kAuditOffset) {
        std::cout << "0x" << std::hex << in.k << std::dec;
      } else {
        std::cout << in.k;
      }
      std::cout << ", " << int{in.jump_if_true} << ", "
                << int{in.jump_if_false};
      const std::string_view call =
          loaded == kNumberOffset ? call_named(in.k, arch) : std::string_view{};
      if (!call.empty()) std::cout << "  ; " << call;
      if (i == program.own_pid_at) std::cout << "  ; its own pid, at start-up";
      std::cout << '\n';
    } else {
      std::cout << "ret #0x" << std::hex << in.k << std::dec << '\n';
    }
  }
}

}  // namespace
}  // namespace tormal::seccomp

int main(int argc, char** argv) {
  using tormal::seccomp::architecture_index;
  if (argc == 1) {
    for (std::size_t i = 0; i < tormal::seccomp::kArchitectureCount; ++i) {
      tormal::seccomp::show(i);
    }
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const auto arch = architecture_index(argv[i]);
    if (!arch) {
      std::cerr << "no filter for " << argv[i] << '\n';
      return 2;
    }
    tormal::seccomp::show(*arch);
  }
  return 0;
}
