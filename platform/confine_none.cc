// No confinement: the web's sandbox is the browser's, and a POSIX build
// that is not Linux, or for an architecture with no system-call table, or
// with sanitizers or a fuzzer (which need far more of the system than
// playing does), goes without.

#include "platform/confine.h"

namespace tormal {

bool confine_to_play() { return false; }

}  // namespace tormal
