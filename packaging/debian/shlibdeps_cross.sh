#!/bin/sh
# dpkg-shlibdeps for an architecture whose C and C++ runtime here is only
# the cross toolchain's copy (libc6-riscv64-cross, ...), as for riscv64,
# which Debian 12's archive lacks. Those packages' shlibs files name the
# target's own packages with an architecture qualifier (libc6:riscv64) or
# by the cross package's name (libgcc-s1-riscv64-cross); a package for that
# architecture depends on the plain names, which this puts back.
set -eu
out=$(dpkg-shlibdeps "$@")
printf '%s\n' "$out" |
  sed -e "s/:$DEB_HOST_ARCH\([ ,]\|\$\)/\1/g" \
    -e "s/-$DEB_HOST_ARCH-cross\([ ,]\|\$\)/\1/g"
