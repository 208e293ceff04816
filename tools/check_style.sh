#!/usr/bin/env bash
# Fails on any finding in any language of the tree: C++ not formatted by
# .clang-format, or anything clang-tidy (.clang-tidy) or cppcheck finds;
# shell that shellcheck faults (.shellcheckrc); JavaScript that Prettier
# would format otherwise (web/.prettierrc.json) or ESLint faults
# (web/eslint.config.mjs); Python that flake8 faults (.flake8). Prints only
# the findings. Needs clang-format, clang-tidy, cppcheck, Google Benchmark's
# headers, clang++ for the fuzz targets' compile flags, mingw-w64 for the
# Windows files', emscripten and npm for the web build's packages, and
# the two Python and shell checkers.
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
# Trees of their own, without precompiled headers, which clang cannot read
# when gcc made them. They run no test, so CI's rule that no test be left
# out (CI=true) is not theirs: the cross trees configure before the
# default build's end-to-end programs exist. A configuring that fails says
# why.
# The four side by side: configuring is mostly one core's work.
configure() {
  local out
  out=$(env -u CI cmake "$@" -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON 2>&1) || {
    echo "$out" >&2
    return 1
  }
}
configuring=()
configure -S . -B build/lint-native -DCMAKE_BUILD_TYPE=Debug -DTORMAL_BENCHMARKS=ON &
configuring+=($!)
configure --preset fuzz -B build/lint-fuzz &
configuring+=($!)
configure --preset windows -B build/lint-windows &
configuring+=($!)
configure --preset web -B build/lint-web &
configuring+=($!)
for pid in "${configuring[@]}"; do
  wait "$pid"
done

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

# Every file through one parallel runner, each with its own tree's compile
# commands and extra arguments (a file of them per tree, one a line).
tidy_args=$(mktemp -d)
trap 'rm -rf "$tidy_args"' EXIT
: >"$tidy_args/native"
: >"$tidy_args/fuzz"
printf '%s\n' "${win32_args[@]}" >"$tidy_args/windows"
printf '%s\n' "${web_args[@]}" >"$tidy_args/web"
echo "clang-tidy: $(( ${#units[@]} + ${#fuzz_units[@]} + ${#win32_units[@]} + ${#web_units[@]} )) files"
# shellcheck disable=SC2016 # the inner shell expands them
{
  printf 'native %s\n' "${units[@]}"
  printf 'fuzz %s\n' "${fuzz_units[@]}"
  printf 'windows %s\n' "${win32_units[@]}"
  printf 'web %s\n' "${web_units[@]}"
} | quietly xargs -P "$(nproc)" -n 2 bash -c \
  'mapfile -t extra <"$0/$1" &&
   exec clang-tidy -p "build/lint-$1" --quiet ${extra[@]+"${extra[@]}"} "$2"' \
  "$tidy_args"

# Raw loops are kept where they read better than an algorithm. GoogleTest,
# built from its sources for Windows, is not this project's to check.
echo "cppcheck"
for project in build/lint-native build/lint-fuzz build/lint-windows; do
  cppcheck --project="$project/compile_commands.json" --std=c++20 \
    --enable=warning,style,performance,portability --library=googletest \
    --library=windows --suppress=useStlAlgorithm --inline-suppr -i/usr/src \
    --error-exitcode=1 --quiet -j "$(nproc)"
done
# Scripts without an ending are known by their first line.
mapfile -t shell_scripts < <(git ls-files '*.sh' .ci/run tools/deps tools/readme_line)
echo "shellcheck: ${#shell_scripts[@]} files"
shellcheck "${shell_scripts[@]}"

mapfile -t python_scripts < <(git ls-files '*.py' tools/check_docs)
echo "flake8: ${#python_scripts[@]} files"
flake8 "${python_scripts[@]}"

# Prettier and ESLint come from the lint tree's npm folder, at the versions
# of web/package-lock.json.
cmake --build build/lint-web --target web_npm >/dev/null
npm_dir=$PWD/build/lint-web/npm
mapfile -t javascript < <(git ls-files 'web/*.js' 'web/*.mjs')
echo "prettier and eslint: ${#javascript[@]} files"
(cd web &&
  "$npm_dir/node_modules/.bin/prettier" --check --log-level warn \
    "${javascript[@]#web/}" &&
  TORMAL_NPM_DIR=$npm_dir "$npm_dir/node_modules/.bin/eslint" \
    --config eslint.config.mjs --max-warnings 0 "${javascript[@]#web/}")
echo "style checks passed"
