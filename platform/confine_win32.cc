// The process mitigations Windows offers, set once the game is set up:
// no code made at run time, no child processes, no program images from
// remote or low-integrity places, no extension points (hooks and the like
// that would load other code into the game), and strict handle checks.
// Each is set where the running Windows has it (Windows 8 and later; some
// only in later versions of 10) and passed over silently where not, so
// the game still starts on Windows 7.

#include "platform/confine_win32.h"

#include <windows.h>

#include "platform/confine.h"

namespace tormal {

namespace {

using SetPolicy = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);

// Each policy is one DWORD of flags; they are given as numbers, since
// mingw-w64's structs for them are not all the size Windows checks for.
struct Mitigation {
  PROCESS_MITIGATION_POLICY policy;
  DWORD flags;
};

constexpr Mitigation kMitigations[] = {
    {ProcessDynamicCodePolicy, 0x1},            // ProhibitDynamicCode
    {ProcessChildProcessPolicy, 0x1},           // NoChildProcessCreation
    {ProcessImageLoadPolicy, 0x7},              // NoRemoteImages,
                                                // NoLowMandatoryLabelImages,
                                                // PreferSystem32Images
    {ProcessExtensionPointDisablePolicy, 0x1},  // DisableExtensionPoints
};

// RaiseExceptionOnInvalidHandleReference, HandleExceptionsPermanentlyEnabled.
constexpr Mitigation kStrictHandleChecks{ProcessStrictHandleCheckPolicy, 0x3};

bool set(SetPolicy call, Mitigation mitigation) {
  return call(mitigation.policy, &mitigation.flags, sizeof mitigation.flags) !=
         0;
}

// A handle that is no handle at all: a stream the game was started
// without. Using one is an error the game reports; strict handle checks
// would make it a crash instead.
bool no_handle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

bool streams_all_there() {
  return !no_handle(STD_INPUT_HANDLE) && !no_handle(STD_OUTPUT_HANDLE) &&
         !no_handle(STD_ERROR_HANDLE);
}

}  // namespace

bool confine_to_play() {
  const auto call = kernel32_function<SetPolicy>("SetProcessMitigationPolicy");
  if (call == nullptr) return false;
  // Each is tried whatever became of the others.
  bool all = true;
  for (const Mitigation& mitigation : kMitigations) {
    all = set(call, mitigation) && all;
  }
  if (streams_all_there()) all = set(call, kStrictHandleChecks) && all;
  return all;
}

}  // namespace tormal
