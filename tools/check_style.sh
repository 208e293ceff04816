#!/usr/bin/env bash
# Fails when a source is not formatted by .clang-format, or when clang-tidy
# (.clang-tidy) or cppcheck finds anything. Needs clang-format, clang-tidy,
# cppcheck, Google Benchmark's headers and, for the fuzz target's compile
# flags, clang++.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cc' '*.h')
mapfile -t units < <(git ls-files '*.cc' | grep -v '^fuzz/')
mapfile -t fuzz_units < <(git ls-files 'fuzz/*.cc')

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# Configuring is enough: the compile commands are all the checkers need.
cmake -S . -B build/lint -DCMAKE_BUILD_TYPE=Debug -DTORMAL_BENCHMARKS=ON \
  >/dev/null
cmake --preset fuzz >/dev/null

echo "clang-tidy: $(( ${#units[@]} + ${#fuzz_units[@]} )) files"
printf '%s\n' "${units[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build/lint --quiet
clang-tidy -p build/fuzz --quiet "${fuzz_units[@]}"

# Raw loops are kept where they read better than an algorithm.
echo "cppcheck"
for project in build/lint build/fuzz; do
  cppcheck --project="$project/compile_commands.json" --std=c++20 \
    --enable=warning,style,performance,portability --library=googletest \
    --suppress=useStlAlgorithm --inline-suppr --error-exitcode=1 --quiet
done
echo "style checks passed"
