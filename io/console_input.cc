/*
 * Only a Ctrl+Z that opens a line ends the input, so line_start_ and ended_ must outlive each
 * read.
 */
#include "io/console_input.h"

namespace tormal {

namespace {

constexpr char16_t kCtrlZ = 0x1A;

}  // namespace

bool ConsoleInputDecoder::decode(std::u16string_view units, std::string& out) {
  if (ended_) return false;
  // front() and back() below need at least one unit.
  if (units.empty()) return true;
  if (line_start_ && units.front() == kCtrlZ) {
    ended_ = true;
    return false;
  }
  line_start_ = units.back() == u'\n';
  utf8_.convert(units, out);
  return true;
}

}  // namespace tormal
