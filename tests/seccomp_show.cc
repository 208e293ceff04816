// Prints the game's system-call filter for each architecture named, or for
// all of them, one instruction a line in the classic BPF assembler's words,
// with the number of each call it names.
//
// Usage: seccomp_show [ARCHITECTURE...]   (Debian's names: amd64, s390x...)

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
  std::printf("%s (audit 0x%08X):\n", kArchitectures[arch].name.data(),
              kArchitectures[arch].audit);
  bool number_loaded = false;
  for (std::size_t i = 0; i < program.size; ++i) {
    const Instruction& in = program.code[i];
    std::printf("%3zu  ", i);
    if (in.code == kLoadWord) {
      number_loaded = in.k == kNumberOffset;
      std::printf("ld [%u]\n", in.k);
    } else if (in.code == kJumpIfEqual) {
      const std::string_view call = number_loaded ? call_named(in.k, arch)
                                                  : std::string_view{};
      std::printf("jeq #%u, %u, %u%s%.*s%s\n", in.k, in.jump_if_true,
                  in.jump_if_false, call.empty() ? "" : "  ; ",
                  static_cast<int>(call.size()), call.data(),
                  i == program.own_pid_at ? "  ; its own pid, at start-up" : "");
    } else {
      std::printf("ret #0x%08X\n", in.k);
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
      std::fprintf(stderr, "no filter for %s\n", argv[i]);
      return 2;
    }
    tormal::seccomp::show(*arch);
  }
  return 0;
}
