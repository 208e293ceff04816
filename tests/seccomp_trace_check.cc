// Reads the system calls that qemu-user traced (QEMU_LOG=strace) while
// this architecture's game played, and runs each call it made after it
// asked for its filter through that filter in the tests' BPF interpreter:
// qemu-user refuses filters, so this is where a foreign architecture shows
// what its C library calls once the game plays. Every trace must show the
// game asking for its filter.
//
// Usage: seccomp_trace_check DIRECTORY
// Reads every file there; exits 0 when every call passes, 1 naming each one
// that does not.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/seccomp_architectures.h"
#include "platform/seccomp_native_linux.h"
#include "platform/seccomp_program.h"
#include "tests/bpf_interpreter.h"

namespace tormal::seccomp {
namespace {

// seccomp(SECCOMP_SET_MODE_FILTER, ...), as qemu prints it.
const std::regex kLoadsTheFilter(R"(^\d+ seccomp\(1,)");
const std::regex kCall(R"(^(\d+) (\w+)\(([^)]*)\))");
const std::regex kUnknownCall(R"(^\d+ Unknown syscall (\d+))");

// An argument as a number. What qemu prints by name is never one the
// filter looks at, but SIGABRT (also named SIGIOT) and NULL; any other name
// becomes a value no rule allows, so that a call judged by it fails.
std::uint64_t argument_value(const std::string& text) {
  if (text == "NULL") return 0;
  if (text == "SIGABRT" || text == "SIGIOT") return kSigabrt;
  char* end = nullptr;
  const std::uint64_t value = std::strtoull(text.c_str(), &end, 0);
  return text.empty() || *end != '\0' ? ~std::uint64_t{0} : value;
}

std::array<std::uint64_t, 6> arguments_of(const std::string& list) {
  std::array<std::uint64_t, 6> arguments{};
  std::istringstream in(list);
  std::string text;
  for (std::size_t i = 0; i < arguments.size() && std::getline(in, text, ',');
       ++i) {
    arguments[i] = argument_value(text);
  }
  return arguments;
}

// The lines of one trace whose calls the filter refuses, or what else is
// wrong with the trace.
std::vector<std::string> refused_calls(const std::string& path) {
  std::ifstream trace(path);
  if (!trace) return {"cannot be read"};
  const Architecture& architecture = kArchitectures[kNative];
  Program program = filter_for(kNative);
  std::vector<std::string> refused;
  bool confined = false;
  std::string line;
  while (std::getline(trace, line)) {
    if (!confined) {
      confined = std::regex_search(line, kLoadsTheFilter);
      continue;
    }
    std::smatch match;
    if (std::regex_search(line, kUnknownCall)) {
      refused.push_back(line);
    } else if (std::regex_search(line, match, kCall)) {
      // Each line names the process that made the call.
      program.code[program.own_pid_at].k =
          static_cast<std::uint32_t>(std::stoul(match[1]));
      CallRecord call;
      call.number = call_number(match[2].str(), kNative);
      call.audit = architecture.audit;
      call.arguments = arguments_of(match[3]);
      if (call.number == kNone ||
          run_filter(program, call, architecture.big_endian) != kAllow) {
        refused.push_back(line);
      }
    }
  }
  if (!confined) refused.emplace_back("never asks for its filter");
  return refused;
}

}  // namespace
}  // namespace tormal::seccomp

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: seccomp_trace_check DIRECTORY\n";
    return 2;
  }
  int traces = 0;
  int calls_refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    ++traces;
    const std::string path = entry.path().string();
    for (const std::string& refused : tormal::seccomp::refused_calls(path)) {
      std::cerr << path << ": " << refused << '\n';
      ++calls_refused;
    }
  }
  if (traces == 0) {
    std::cerr << "no traces in " << argv[1] << '\n';
    return 1;
  }
  if (calls_refused > 0) return 1;
  std::cout << traces << " traces, each call after the filter allowed by it\n";
  return 0;
}
