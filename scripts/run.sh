#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, builds the tool and runs it with the arguments
# given, for example: scripts/run.sh generator /path/to/layout.mjo
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup-debian.sh" run
cmake --preset run -S "$root" > /dev/null
cmake --build "$root/build/run" --target tilvard > /dev/null
exec "$root/build/run/tilvard" "$@"
