#!/usr/bin/env bash
# Fails when a file under src/ includes one from a higher floor. Floors, low to high:
# platform, core (with localizations), models, providers, components, widgets and
# feature folders, the shell (files at the top of src/).
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

# Record functions that must reach app state or the kit: "file included-header reason".
allowed=(
  "models/member.cpp providers/dataProvider.h Member::set, remove, getRole and getId hold the member in DataProvider"
  "models/member.cpp notification/firebaseUtils.h Member::set and remove move the member's push topic"
  "models/member.cpp components/dialogs.h a store failure and the branch-member key sign-in show the kit's dialogs"
  "models/memberSale.cpp providers/dataProvider.h MemberSale::clear starts a new sale in DataProvider"
  "models/memberSaleItem.cpp providers/dataProvider.h MemberSaleItem::cartLines reads DataProvider's cart"
)

cd "$src"
files=$(find . \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
# One pass: every quoted include of a file under src/ that stands on a higher floor.
printf '%s\n' "${allowed[@]}" | awk -v files="$files" '
  function floor(path) {
    if (path ~ /^platform\//) return 0
    if (path ~ /^(core|localizations)\//) return 1
    if (path ~ /^models\//) return 2
    if (path ~ /^providers\//) return 3
    if (path ~ /^components\//) return 4
    if (path ~ /\//) return 5
    return 6
  }
  BEGIN {
    n = split(files, list, "\n")
    for (i = 1; i <= n; i++) known[list[i]] = 1
  }
  { allowed[$1 " " $2] = 1; used[$1 " " $2] = 0 }
  END {
    failed = 0
    for (i = 1; i <= n; i++) {
      file = list[i]
      while ((getline line < file) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        sub(/^[^"]*"/, "", line); sub(/".*/, "", line)
        if (!(line in known) || floor(line) <= floor(file)) continue
        if ((file " " line) in allowed) { used[file " " line] = 1; continue }
        print file " includes " line " from a higher floor"; failed = 1
      }
      close(file)
    }
    for (pair in used) if (!used[pair]) { print "stale exception: " pair; failed = 1 }
    exit failed
  }'
