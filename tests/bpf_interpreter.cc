// Reads only what the game's filter is made of (loads of a word of the
// call's record, jumps on equality with a constant, returns) and refuses
// anything else, so that a filter using more is noticed here first.

#include "tests/bpf_interpreter.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tormal::seccomp {

namespace {

// The size of struct seccomp_data: 4 bytes of call number, 4 of architecture, 8 of instruction
// pointer and 6 * 8 of arguments.
constexpr std::size_t kRecordSize = 64;
constexpr std::size_t kKernelMaxInstructions = 4096;

// Writes the low bytes of value in the chosen order, whatever the order of the machine running the
// test. 0x0102 in 4 bytes becomes 00 00 01 02 big-endian and 02 01 00 00 little-endian.
void put(std::array<std::uint8_t, kRecordSize>& record, std::size_t at,
         std::uint64_t value, std::size_t bytes, bool big_endian) {
  for (std::size_t i = 0; i < bytes; ++i) {
    const std::size_t shift = 8 * (big_endian ? bytes - 1 - i : i);
    record[at + i] = static_cast<std::uint8_t>(value >> shift);
  }
}

std::uint32_t word_at(const std::array<std::uint8_t, kRecordSize>& record,
                      std::size_t at, bool big_endian) {
  // Offset 60 is the last one accepted; 62 is refused as unaligned and 64 as past the end.
  if (at % 4 != 0 || at + 4 > kRecordSize) {
    throw std::invalid_argument("a load at " + std::to_string(at) +
                                " lies outside the call's record");
  }
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t shift = 8 * (big_endian ? 3 - i : i);
    word |= static_cast<std::uint32_t>(record[at + i]) << shift;
  }
  return word;
}

std::array<std::uint8_t, kRecordSize> lay_out(const CallRecord& call,
                                              bool big_endian) {
  // Starts as zeros, so a load from the instruction pointer, which CallRecord does not carry,
  // gives 0.
  std::array<std::uint8_t, kRecordSize> record{};
  put(record, kNumberOffset, static_cast<std::uint32_t>(call.number), 4,
      big_endian);
  put(record, kAuditOffset, call.audit, 4, big_endian);
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    // Each argument fills two words that a filter loads separately: the high half comes first in
    // big-endian order, second in little-endian.
    put(record, kArgumentsOffset + 8 * i, call.arguments[i], 8, big_endian);
  }
  return record;
}

}  // namespace

std::uint32_t run_filter(const Program& program, const CallRecord& call,
                         bool big_endian) {
  if (program.size == 0 || program.size > kKernelMaxInstructions) {
    throw std::invalid_argument("the kernel takes 1 to 4096 instructions");
  }
  const std::array<std::uint8_t, kRecordSize> record =
      lay_out(call, big_endian);
  std::uint32_t accumulator = 0;
  std::size_t pc = 0;
  while (pc < program.size) {
    // pc moves on before the instruction runs, so jumps count from the next one: at index 3 a jump
    // of 2 lands on 6, and a jump of 0 falls through.
    const Instruction& instruction = program.code[pc++];
    switch (instruction.code) {
      case kReturn:
        return instruction.k;
      case kLoadWord:
        accumulator = word_at(record, instruction.k, big_endian);
        break;
      case kJumpIfEqual:
        pc += accumulator == instruction.k ? instruction.jump_if_true
                                           : instruction.jump_if_false;
        break;
      default:
        throw std::invalid_argument("instruction code " +
                                    std::to_string(instruction.code) +
                                    " is not understood here");
    }
  }
  // Reached when the last instruction run is not a return, or when a jump lands at or beyond
  // program.size.
  throw std::invalid_argument("the program runs off its end");
}

}  // namespace tormal::seccomp
