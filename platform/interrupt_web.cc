// The interrupt guard in a WebAssembly build. The program runs on the
// host's one thread and the host only takes Ctrl+C while the program waits
// on it, so the host itself answers the interrupt: it is handed the
// message here, writes it after everything written so far and ends the
// run with status 0 (web/host/).

#include <emscripten.h>

#include <cstddef>
#include <string_view>

#include "platform/interrupt.h"

namespace tormal {

namespace {

// The body is JavaScript.
// clang-format off
EM_JS(void, tormal_host_guard_interrupts, (const char* text, std::size_t size), {
  Module["host"].guardInterrupts(HEAPU8.slice(text, text + size));
});
// clang-format on

// The body is JavaScript.
// clang-format off
EM_JS(void, tormal_host_hold_interrupts, (), {
  Module["host"].holdInterrupts();
});
// clang-format on

}  // namespace

void install_interrupt_guard(std::string_view last_words) {
  tormal_host_guard_interrupts(last_words.data(), last_words.size());
}

void hold_interrupts() { tormal_host_hold_interrupts(); }

}  // namespace tormal
