// Lookups in the Unicode data (unicode_data.h) that the answer syntax
// needs: the value of a decimal digit of any script, and white space.

#ifndef TORMAL_CONSOLE_UNICODE_TABLES_H_
#define TORMAL_CONSOLE_UNICODE_TABLES_H_

namespace tormal {

// The value 0..9 of a decimal digit, or -1 for any other code point.
int digit_value(char32_t cp);

bool is_white_space(char32_t cp);

}  // namespace tormal

#endif  // TORMAL_CONSOLE_UNICODE_TABLES_H_
