#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, then builds and runs every test: the optimised
# build with warnings as errors, the same tests under AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, the fuzz targets' build with clang, and the format check.
# Exits non-zero on the first failure. TILVARD_JOBS sets the parallel jobs of the builds and
# the tests (default: one per core), for a machine shared with other work.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${TILVARD_JOBS:-$(nproc)}"

step() { printf '\n== %s\n' "$*"; }

"$root/scripts/setup-debian.sh" test

# The browser tests' driver (playwright-core, from npm); the browser itself is Debian's
# chromium, so nothing may download one.
if [[ ! -d "$root/tests/browser/node_modules" ]]; then
    step "browser test packages (npm ci)"
    (cd "$root/tests/browser" &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --prefer-offline)
fi

step "format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${sources[@]}"

for preset in release asan; do
    step "build and test: $preset"
    cmake --preset "$preset" -DTILVARD_WERROR=ON > /dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

step "widget tests on an X server (Xvfb), at screen scale 1 and 1.5"
for scale in 1 1.5; do
    xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        "$root/build/release/tests/qt/ui_qt_tests" --gtest_brief=1
done

step "fuzz targets (clang)"
# A check that the targets build with clang and its warnings as errors (the seed corpora run
# in the trees above). Clang's warnings come from its front end, whatever the optimisation, so
# this tree is built unoptimised, at half the cost; the fuzz preset's own configure restores
# its -O2.
cmake --preset fuzz -DTILVARD_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" > /dev/null
cmake --build --preset fuzz -j "$jobs"
# That build has no window: the windowed jobs must end with a message and status 1.
status=0
"$root/build/fuzz/tilvard" info 2> /dev/null || status=$?
if (( status != 1 )); then
    echo "tilvard info without the window ended with status $status, not 1"
    exit 1
fi

step "all tests passed"
