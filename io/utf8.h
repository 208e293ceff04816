// The program's one UTF-8 decoder, fed a byte at a time, so that a
// sequence may be split between two reads. It takes only well-formed
// UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.

#ifndef TORMAL_IO_UTF8_H_
#define TORMAL_IO_UTF8_H_

namespace tormal {

class Utf8Decoder {
 public:
  enum class Step {
    kMore,     // the byte is taken; the sequence goes on
    kDone,     // the byte ends a sequence: code_point() is its value
    kInvalid,  // see feed()
  };

  // Takes the next byte. kInvalid means that the byte cannot begin a
  // sequence, or, when a sequence was under way, that it cannot go on with
  // this byte: the sequence is dropped and the byte is not taken, so that
  // it may be fed again as the start of the next one.
  Step feed(unsigned char byte);

  char32_t code_point() const { return code_point_; }

  // A sequence has begun and is not complete.
  bool in_sequence() const { return pending_ > 0; }

  void reset() { pending_ = 0; }

 private:
  Step begin(unsigned char lead);

  // The bits so far, the continuation bytes still to come, and the range
  // allowed for the next one (narrower than 0x80..0xBF right after some lead
  // bytes, which rules out overlong forms, surrogates and code points above
  // U+10FFFF).
  char32_t code_point_ = 0;
  int pending_ = 0;
  unsigned char next_low_ = 0x80;
  unsigned char next_high_ = 0xBF;
};

}  // namespace tormal

#endif  // TORMAL_IO_UTF8_H_
