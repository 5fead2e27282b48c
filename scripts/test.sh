#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, then builds and runs every test: the optimised
# build with warnings as errors, the same tests under AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, the fuzz targets' build with clang, and the format check.
# Exits non-zero on the first failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

step() { printf '\n== %s\n' "$*"; }

"$root/scripts/setup-debian.sh" test

step "format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${sources[@]}"

for preset in release asan; do
    step "build and test: $preset"
    cmake --preset "$preset" -DTILVARD_WERROR=ON > /dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

step "fuzz targets (clang)"
cmake --preset fuzz -DTILVARD_WERROR=ON > /dev/null
cmake --build --preset fuzz -j "$jobs"

step "all tests passed"
