#!/usr/bin/env bash
# The folder layering of the sources, checked on their #include lines (run by `make test` through
# CTest). Folders depend downwards only: core <- platform <- frame <- book <- diary, with layout
# and transfer above frame and book; a lower folder reaches a higher one only through a hook or
# an interface of its own. The two shared libraries stand alone.
#   core/                only core/ and resources/, and no Qt header
#   platform/            nothing of frame/ or the window folders
#   frame/               nothing of the window folders
#   book/                nothing of diary/, layout/ or transfer/
#   stocklib/, legacyrd/ only their own folder and header-only helpers of core/ (a core header
#                        with no .cpp beside it)
# Usage: tools/check-layering.sh [SOURCE_DIR]; prints each offending line and fails when any.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

windows="book diary layout transfer"
status=0

# The include lines of a folder's sources, tests included: "file:line:#include ...".
includes() { grep -rnE '^[[:space:]]*#[[:space:]]*include' "$1" --include='*.cpp' --include='*.h' 2>/dev/null; }

# Reports the include lines of folder $1 that match the extended pattern $2, with the rule $3.
forbid() {
  local hits
  hits=$(includes "$1" | grep -E "$2")
  if [ -n "$hits" ]; then
    echo "layering: $3:"
    echo "$hits" | sed 's/^/  /'
    status=1
  fi
}

quoted() { echo "#[[:space:]]*include[[:space:]]*\"($(echo "$1" | tr ' ' '|'))/"; }

# core: standard C++ only.
hits=$(includes core | grep -E '#[[:space:]]*include[[:space:]]*"' | grep -vE '#[[:space:]]*include[[:space:]]*"(core|resources)/')
if [ -n "$hits" ]; then
  echo "layering: core/ includes only core/ and resources/:"
  echo "$hits" | sed 's/^/  /'
  status=1
fi
forbid core '#[[:space:]]*include[[:space:]]*<(Q|qt)' "core/ includes no Qt header"

forbid platform "$(quoted "frame app $windows")" "platform/ includes nothing of frame/ or the window folders"
forbid frame "$(quoted "app $windows")" "frame/ includes nothing of the window folders"
forbid book "$(quoted "app diary layout transfer")" "book/ includes nothing of diary/, layout/ or transfer/"

for lib in stocklib legacyrd; do
  [ -d "$lib" ] || continue
  while IFS= read -r line; do
    header=$(echo "$line" | sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/')
    case "$header" in
      "$lib"/*) continue ;;
      core/*.h) [ -e "${header%.h}.cpp" ] || continue ;;
    esac
    echo "layering: $lib/ includes only its own folder and header-only helpers of core/:"
    echo "  $line"
    status=1
  done < <(includes "$lib" | grep -E '#[[:space:]]*include[[:space:]]*"')
done

[ $status -eq 0 ] && echo "layering: every folder includes only what lies below it"
exit $status
