// The fuzzers' own judge of an answer line, sharing no code with the
// program: strict UTF-8, with digits and white space as ICU classes them.

#ifndef TORMAL_FUZZ_REFERENCE_ANSWER_H_
#define TORMAL_FUZZ_REFERENCE_ANSWER_H_

#include <optional>
#include <string_view>
#include <vector>

namespace tormal_fuzz {

// Strict UTF-8 to code points, or nullopt for any ill-formed sequence.
std::optional<std::vector<char32_t>> decode_utf8(std::string_view bytes);
// Whether bytes are well-formed UTF-8, as decode_utf8 would find.
bool is_utf8(std::string_view bytes);

enum class Verdict { kValue, kNotANumber, kOutOfRange };

// The verdict on one line (without its line feed) for the range 1..n, and
// the value if accepted.
Verdict judge(std::string_view line, int n, int& value);

}  // namespace tormal_fuzz

#endif  // TORMAL_FUZZ_REFERENCE_ANSWER_H_
