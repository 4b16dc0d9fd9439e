#!/usr/bin/env bash
# Checks that floor_reader reads exactly the files of each operation: on a small generated
# library, the paths it names in each mode against those found with the shell's own globs (a
# module's velmora.ini, its velmora when that is missing or empty; the commentaries; the
# dictionaries' .idx), and that its page write, eviction and measurement do what bench/run
# takes them to do.
#
#   floor_reader_test.sh FLOOR_READER BENCH_TOOL
set -euo pipefail
floor_reader=$1
bench_tool=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$bench_tool" generate "$scratch" 200 >/dev/null
root=$scratch/m200
# One module with an empty installed descriptor: its reserve one is read after it.
module=$(find "$root" -mindepth 1 -maxdepth 1 -type d ! -name Commentaries ! -name Dictionaries \
  -print -quit)
: >"$module/velmora.ini"
printf 'Title = reserve\r\n' >"$module/velmora"

descriptors() {
  local folder
  for folder in "$1"/*/; do
    folder=${folder%/}
    [ -e "$folder/velmora.ini" ] && echo "$folder/velmora.ini"
    if [ ! -s "$folder/velmora.ini" ] && [ -e "$folder/velmora" ]; then
      echo "$folder/velmora"
    fi
  done
  return 0
}
expected() {
  descriptors "$root"
  [ "$1" = list ] && return 0
  descriptors "$root/Commentaries"
  [ "$1" = books ] && return 0
  find "$root/Dictionaries" -maxdepth 1 -type f -iname '*.idx'
}

failed=0
check() {
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1: expected '$2', got '$3'" >&2
    failed=1
  fi
}
for mode in list books report; do
  "$floor_reader" files "$mode" "$root" | tr '\0' '\n' | sort >"$scratch/got"
  expected "$mode" | sort >"$scratch/expected"
  check "files $mode" "$(wc -l <"$scratch/expected") $(md5sum <"$scratch/expected")" \
    "$(wc -l <"$scratch/got") $(md5sum <"$scratch/got")"
  check "$mode reads" 0 "$("$floor_reader" "$mode" "$root"; echo $?)"
  check "evict $mode" 0 "$("$floor_reader" evict "$mode" "$root"; echo $?)"
done
check "the module with the empty descriptor" 1 "$(grep -c "^$module/velmora$" "$scratch/got")"
check "the dictionaries' indexes" 1 "$([ "$(grep -c '\.idx$' "$scratch/got")" -gt 0 ] && echo 1)"

page=$scratch/page.html
echo old >"$page"
"$floor_reader" write "$page" 3000001
check "page size" 3000001 "$(stat -c %s "$page")"
"$floor_reader" report "$root" "$page" 12345
check "page size after the report's floor" 12345 "$(stat -c %s "$page")"
check "no temporary file left" 0 "$(find "$scratch" -maxdepth 1 -name '*.tmp' | wc -l)"

read -r ns kb status < <("$floor_reader" measure -- "$floor_reader" nothing)
check "measure status" 0 "$status"
check "measure figures" 1 "$([ "$ns" -gt 0 ] && [ "$kb" -gt 0 ] && echo 1)"
read -r ns kb status < <("$floor_reader" measure -- false)
check "measure of a failing program" 1 "$status"
exit "$failed"
