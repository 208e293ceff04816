// What the Windows confinement shares with its test: the functions it
// takes from kernel32 only where the running Windows has them.

#ifndef TORMAL_PLATFORM_CONFINE_WIN32_H_
#define TORMAL_PLATFORM_CONFINE_WIN32_H_

#include <windows.h>

namespace tormal {

// The function kernel32 exports by that name, or nullptr where this
// Windows has none (Windows 7 has no process mitigation calls).
template <typename Function>
Function kernel32_function(const char* name) {
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

}  // namespace tormal

#endif  // TORMAL_PLATFORM_CONFINE_WIN32_H_
