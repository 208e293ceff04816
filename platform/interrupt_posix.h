// What the POSIX interrupt handlers of the game and of the desktop menu's
// launcher share: how one is installed, and how the game's writes its last
// words, apart from the handler, so that tests can give it descriptors
// that take part of a write, make it wait, or refuse it.

#ifndef TORMAL_PLATFORM_INTERRUPT_POSIX_H_
#define TORMAL_PLATFORM_INTERRUPT_POSIX_H_

#include <signal.h>

#include <string_view>

namespace tormal {

// The set holding SIGINT alone.
sigset_t interrupt_set();

// Makes handler SIGINT's, and makes sure the interrupt reaches it, even if
// the parent handed it over blocked.
void handle_interrupts_with(void (*handler)(int));

// Writes all of text to fd, the rest after a partial write, waiting while
// fd is full, and gives up at the first error: the process ends next all
// the same. While fd takes nothing, the interrupt is let through, so that
// the handler that called it can be entered again. Async-signal-safe.
void write_last_words(int fd, std::string_view text);

}  // namespace tormal

#endif  // TORMAL_PLATFORM_INTERRUPT_POSIX_H_
