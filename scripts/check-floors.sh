#!/usr/bin/env bash
# Fails when a file under src/ includes one from a higher floor, or one of another
# feature folder but for the pairs the README's layout names. Floors, low to high:
# platform, core (with localizations), models, providers, components, backOffice,
# the feature folders (each widgets/<feature>/ and every other folder), the shell
# (the files at the top of src/ and of widgets/).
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

# Feature pairs from the README's layout: "- `from` → `to`: why".
pairs=$(sed -n 's/^- `\([A-Za-z0-9/]*\)` → `\([A-Za-z0-9/]*\)`:.*/pair \1 \2/p' "$src/../README.md")

cd "$src"
files=$(find . \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
# One pass: every quoted include of a file under src/ that stands on a higher floor.
{ printf '%s\n' "${allowed[@]}"; printf '%s\n' "$pairs"; } | awk -v files="$files" '
  function floor(path) {
    if (path ~ /^platform\//) return 0
    if (path ~ /^(core|localizations)\//) return 1
    if (path ~ /^models\//) return 2
    if (path ~ /^providers\//) return 3
    if (path ~ /^components\//) return 4
    if (path ~ /^backOffice\//) return 5
    if (path ~ /^widgets\/[^\/]*$/ || path !~ /\//) return 7
    return 6
  }
  function feature(path) {
    if (path ~ /^widgets\//) return "widgets/" substr(path, 9, index(substr(path, 9), "/") - 1)
    return substr(path, 1, index(path, "/") - 1)
  }
  BEGIN {
    n = split(files, list, "\n")
    for (i = 1; i <= n; i++) known[list[i]] = 1
  }
  $1 == "pair" { used["pair " $2 " " $3] = 0; next }
  { allowed[$1 " " $2] = 1; used[$1 " " $2] = 0 }
  END {
    failed = 0
    for (i = 1; i <= n; i++) {
      file = list[i]
      while ((getline line < file) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        sub(/^[^"]*"/, "", line); sub(/".*/, "", line)
        if (!(line in known)) continue
        if (floor(line) == 6 && floor(file) == 6 && feature(line) != feature(file)) {
          pair = "pair " feature(file) " " feature(line)
          if (pair in used) { used[pair] = 1; continue }
          print file " includes " line " of another feature folder, a pair the README does not name"; failed = 1
          continue
        }
        if (floor(line) <= floor(file)) continue
        if ((file " " line) in allowed) { used[file " " line] = 1; continue }
        print file " includes " line " from a higher floor"; failed = 1
      }
      close(file)
    }
    for (pair in used) if (!used[pair]) { print "stale exception or README pair: " pair; failed = 1 }
    exit failed
  }'
