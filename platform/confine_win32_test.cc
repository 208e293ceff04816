// The process mitigations, read back from the process that set them. A
// test program of its own: they last as long as the process does. Wine's
// calls for them are stubs, so under Wine every case is skipped, and only
// real Windows confirms them.

#include "platform/confine_win32.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "platform/confine.h"

namespace tormal {
namespace {

using GetPolicy = BOOL(WINAPI*)(HANDLE, PROCESS_MITIGATION_POLICY, PVOID,
                                SIZE_T);

struct Mitigation {
  const char* name;
  PROCESS_MITIGATION_POLICY policy;
  DWORD flags;  // the flags that must be set
};

void PrintTo(const Mitigation& mitigation, std::ostream* out) {
  *out << mitigation.name;
}

class MitigationTest : public testing::TestWithParam<Mitigation> {};

// Wine's ntdll says which Wine it is; Windows' does not.
bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr &&
         GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_P(MitigationTest, IsSetOnceTheGameIsConfined) {
  if (under_wine()) {
    GTEST_SKIP() << "Wine takes and reports the process mitigations without "
                    "keeping any (its calls for them are stubs): only real "
                    "Windows confirms them";
  }
  confine_to_play();
  const auto get = kernel32_function<GetPolicy>("GetProcessMitigationPolicy");
  if (get == nullptr) GTEST_SKIP() << "no GetProcessMitigationPolicy here";
  DWORD flags = 0;  // each policy is one DWORD of flags
  if (get(GetCurrentProcess(), GetParam().policy, &flags, sizeof flags) == 0) {
    GTEST_SKIP() << "this system does not report " << GetParam().name
                 << " (error " << GetLastError() << ")";
  }
  EXPECT_EQ(flags & GetParam().flags, GetParam().flags)
      << GetParam().name << ": flags " << flags;
}

INSTANTIATE_TEST_SUITE_P(
    Policies, MitigationTest,
    testing::Values(
        Mitigation{"no dynamic code", ProcessDynamicCodePolicy, 0x1},
        Mitigation{"no child processes", ProcessChildProcessPolicy, 0x1},
        // No remote images, no low-integrity images, System32's first.
        Mitigation{"image loads", ProcessImageLoadPolicy, 0x7},
        Mitigation{"no extension points", ProcessExtensionPointDisablePolicy,
                   0x1},
        // Raised on an invalid handle, for good.
        Mitigation{"strict handle checks", ProcessStrictHandleCheckPolicy,
                   0x3}),
    [](const testing::TestParamInfo<Mitigation>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace tormal
