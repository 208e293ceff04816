/* The least a program can do for the game's input and output, to measure
 * tormal against: the opening screen in one write, input read in 64 KiB
 * blocks and never stored, one write of the not-a-number message for each
 * line that is not 1 or 2 between spaces (the next question's prompt
 * otherwise), and the interrupt message at end of input. */

#include <string.h>
#include <unistd.h>

#include "bench/floor_position.h"
#include "tests/words.h"

#define GREEN "\x1b[32;40m"
#define RESET "\x1b[0m"

static const char kOpening[] =
    "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
    "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" GREEN WORDS_TITLE "\n" WORDS_RULES
    "\n" GREEN FLOOR_PILE_1 "\n" FLOOR_PILE_2 RESET "\n\n" GREEN
    WORDS_HOW_MANY_PILES RESET;
static const char kNotANumber[] = GREEN WORDS_NOT_A_NUMBER RESET "\n";
static const char kNextPrompt[] = GREEN WORDS_WHICH_PILE RESET;
static const char kInterrupted[] = "\n" GREEN WORDS_INTERRUPTED RESET "\n";

static int write_all(const char* text, size_t size) {
  while (size > 0) {
    ssize_t n = write(1, text, size);
    if (n <= 0) return -1;
    text += n;
    size -= (size_t)n;
  }
  return 0;
}

int main(void) {
  static char block[64 * 1024];
  /* The line so far: only whether it is still a lone 1 or 2 between
   * spaces matters. */
  size_t marks = 0;
  char mark = 0;
  if (write_all(kOpening, sizeof kOpening - 1) != 0) return 1;
  for (;;) {
    ssize_t n = read(0, block, sizeof block);
    if (n <= 0) break;
    const char* p = block;
    const char* end = block + n;
    while (p < end) {
      const char* newline = memchr(p, '\n', (size_t)(end - p));
      const char* stop = newline ? newline : end;
      for (; p < stop; ++p) {
        if (*p != ' ') {
          ++marks;
          mark = *p;
        }
      }
      if (!newline) break;
      int answer = marks == 1 && (mark == '1' || mark == '2');
      int failed = answer ? write_all(kNextPrompt, sizeof kNextPrompt - 1)
                          : write_all(kNotANumber, sizeof kNotANumber - 1);
      if (failed != 0) return 1;
      marks = 0;
      p = newline + 1;
    }
  }
  return write_all(kInterrupted, sizeof kInterrupted - 1) != 0;
}
