#!/usr/bin/env bash
# Fails when a source is not formatted by .clang-format, or when clang-tidy
# (.clang-tidy) or cppcheck finds anything. Prints only the findings. Needs
# clang-format, clang-tidy, cppcheck, Google Benchmark's headers, clang++ for
# the fuzz target's compile flags, and mingw-w64 for the Windows files'.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cc' '*.h')
mapfile -t units < <(git ls-files '*.cc' |
  grep -v -e '^fuzz/' -e '_win32\.cc$' -e '_win32_test\.cc$' -e '_web\.cc$')
mapfile -t fuzz_units < <(git ls-files 'fuzz/*.cc')
mapfile -t win32_units < <(git ls-files '*_win32.cc' '*_win32_test.cc')
mapfile -t web_units < <(git ls-files '*_web.cc')

# clang counts the warnings it was told to hide, in system headers too.
quietly() {
  local out status=0
  out=$("$@" 2>&1) || status=$?
  grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' \
    <<<"$out" || true
  return "$status"
}

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# Configuring is enough: the compile commands are all the checkers need.
cmake -S . -B build/lint -DCMAKE_BUILD_TYPE=Debug -DTORMAL_BENCHMARKS=ON \
  >/dev/null
cmake --preset fuzz >/dev/null
cmake --preset windows >/dev/null 2>&1
cmake --preset web >/dev/null 2>&1

# clang reads the Windows files as mingw-w64's g++ does, with its C++
# library; clang does not find that library by itself.
win32_args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r dir; do
  win32_args+=("--extra-arg=-isystem$dir")
done < <(x86_64-w64-mingw32-g++-posix -x c++ -E -v - </dev/null 2>&1 |
  sed -n '/search starts here:/,/^End of search list/s/^ \(.*c++.*\)/\1/p')

# emscripten's compiler is clang, with its own target and headers.
web_args=(--extra-arg=--target=wasm32-unknown-emscripten
          --extra-arg=-D__EMSCRIPTEN__ --extra-arg=-nostdinc++)
while read -r dir; do
  web_args+=("--extra-arg=-isystem$dir")
done < <(em++ -x c++ -E -v - </dev/null 2>&1 |
  sed -n '/search starts here:/,/^End of search list/s/^ \(\/.*\)/\1/p')

echo "clang-tidy: $(( ${#units[@]} + ${#fuzz_units[@]} + ${#win32_units[@]} + ${#web_units[@]} )) files"
quietly xargs -P "$(nproc)" -n 4 clang-tidy -p build/lint --quiet \
  < <(printf '%s\n' "${units[@]}")
quietly clang-tidy -p build/fuzz --quiet "${fuzz_units[@]}"
quietly clang-tidy -p build/windows --quiet "${win32_args[@]}" \
  "${win32_units[@]}"
quietly clang-tidy -p build/web --quiet "${web_args[@]}" "${web_units[@]}"

# Raw loops are kept where they read better than an algorithm. GoogleTest,
# built from its sources for Windows, is not this project's to check.
echo "cppcheck"
for project in build/lint build/fuzz build/windows; do
  cppcheck --project="$project/compile_commands.json" --std=c++20 \
    --enable=warning,style,performance,portability --library=googletest \
    --library=windows --suppress=useStlAlgorithm --inline-suppr -i/usr/src \
    --error-exitcode=1 --quiet
done
echo "style checks passed"
