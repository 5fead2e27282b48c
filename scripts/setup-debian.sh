#!/usr/bin/env bash
# Installs the Debian packages that building (run) or building and testing (test) needs, and
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

purpose="${1:-run}"

run_packages=(cmake ninja-build g++ pkg-config libicu-dev qt6-base-dev fonts-dejavu-core
              libpugixml-dev nlohmann-json3-dev libcli11-dev libpng-dev)
# gdb and valgrind: the tests that follow the tool into its window with a debugger and a
# profiler; dpkg-dev: dpkg-shlibdeps, which the packaging test asks for the dependencies;
# fusefat, fuse3 and dosfstools: the FAT image that a file-safety test mounts through FUSE;
# chromium: the browser that the game page's tests drive headless.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
               xvfb xauth gdb valgrind dpkg-dev fusefat fuse3 dosfstools chromium)

packages=("${run_packages[@]}")
if [[ "$purpose" == "test" ]]; then
    packages+=("${test_packages[@]}")
    # The browser tests run on node with npm; a node that came with its own npm needs nothing.
    if ! command -v node > /dev/null; then
        packages+=(nodejs)
    fi
    if ! command -v npm > /dev/null; then
        packages+=(npm)
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if (( ${#missing[@]} == 0 )); then
    exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
sudo_prefix=()
if [[ "$(id -u)" != "0" ]]; then
    sudo_prefix=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_prefix[@]}" apt-get update -q
"${sudo_prefix[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
