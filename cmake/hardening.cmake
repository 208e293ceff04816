# Hardened as a distribution builds its own packages (dpkg-buildflags with
# hardening=+all, and what newer Debian releases add by default). Each flag
# is asked of this build's compiler and linker rather than assumed: they
# differ between architectures (control-flow protection is -fcf-protection
# on x86 and -mbranch-protection on 64-bit ARM, and neither exists
# elsewhere), and a toolchain that refuses a flag must still build the game.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
# Asked in the company of the build's own warnings: -Werror=format-security
# is refused, as ignored, without the -Wformat that -Wall brings.
set(CMAKE_REQUIRED_FLAGS -Wall)

# Adds each compile option that the compiler accepts.
function(tormal_add_supported_compile_options)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "tormal_cxx_accepts${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      add_compile_options(${flag})
    endif()
  endforeach()
endfunction()

# Adds each link option that the linker accepts.
function(tormal_add_supported_link_options)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "tormal_linker_accepts${flag}" result)
    check_linker_flag(CXX ${flag} ${result})
    if(${result})
      add_link_options(${flag})
    endif()
  endforeach()
endfunction()

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  message(STATUS "Hardening: no position-independent executable here")
endif()

tormal_add_supported_compile_options(
  -fstack-protector-strong
  -fstack-clash-protection
  -Werror=format-security)
# Control-flow protection: at most one of these applies to a target.
check_cxx_compiler_flag(-fcf-protection tormal_cxx_accepts_fcf_protection)
if(tormal_cxx_accepts_fcf_protection)
  add_compile_options(-fcf-protection)
else()
  tormal_add_supported_compile_options(-mbranch-protection=standard)
endif()
# Fortification needs the optimizer, and a C library that offers it; an
# unknown macro is harmless, so it is not asked for.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
tormal_add_supported_link_options(-Wl,-z,relro -Wl,-z,now)
unset(CMAKE_REQUIRED_FLAGS)
