#!/usr/bin/env bash
# Fails when a C++ file under src, tests or tools differs from what .clang-format lays out.
set -euo pipefail
cd "$1"
git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp' \
  | xargs -P "$(nproc)" -n 40 clang-format --dry-run -Werror
echo "every file is laid out as .clang-format says"
