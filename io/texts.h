// How the player is told why a write failed, in their language; the tests
// keep a copy of their own (tests/words.h).

#ifndef TORMAL_IO_TEXTS_H_
#define TORMAL_IO_TEXTS_H_

#include <string_view>

namespace tormal::texts {

inline constexpr std::string_view kNoSpace = "на устройстве не осталось места";
inline constexpr std::string_view kReaderGone =
    "читающая сторона закрыла канал";
inline constexpr std::string_view kIoError = "ошибка ввода-вывода";
inline constexpr std::string_view kBadHandle = "недействительный дескриптор";

}  // namespace tormal::texts

#endif  // TORMAL_IO_TEXTS_H_
