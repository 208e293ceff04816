// Narrows what the process may do to what playing needs, once everything
// it asks of the system at start-up is done: the streams, the interrupt
// guard and the random seed. From then on a fault, however it is
// exploited, can do no more than read and write the standard streams.
// Each platform has its own file behind this header: confine_linux.cc (a
// system-call filter), confine_win32.cc (the process mitigations Windows
// offers) and confine_none.cc (elsewhere, and in builds that go without).

#ifndef TORMAL_PLATFORM_CONFINE_H_
#define TORMAL_PLATFORM_CONFINE_H_

namespace tormal {

// Called once, before the first byte is read. Returns whether the system
// took the confinement; where it does not (an older kernel, an emulator),
// the game plays on as it is, and says nothing.
bool confine_to_play();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_CONFINE_H_
