#!/usr/bin/env bash
# Gives every C++ file of the repository the layout of .clang-format.
#   tools/format_code.sh           rewrites the files that differ
#   tools/format_code.sh --check   lists them and fails, naming this command
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [ "${1:-}" = --check ]; then
  if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
    clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u | sed 's/^/  /'
    echo "these files differ from .clang-format; fix with: tools/format_code.sh"
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
