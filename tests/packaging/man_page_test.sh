#!/bin/sh
# Checks the manual pages against the programs' own help, so that the two cannot drift apart:
# every command that "vmu help" lists is an entry of the page's COMMANDS section and every
# entry there is such a command; every option of "vmu help", and of "vmu-sample --help", is
# named in the page; and the page's version is the one "vmu --version" answers.
#
#   man_page_test.sh VMU VMU_SAMPLE VMU_PAGE VMU_SAMPLE_PAGE
#
# The pages are the troff sources the build made (build/packaging/*.1).
set -eu
vmu=$1 sample=$2 vmu_page=$3 sample_page=$4

fail() { echo "FAILED: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vmu-man-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The page's text with its dashes as the reader sees them (troff writes a minus as \-).
sed 's/\\-/-/g' "$vmu_page" >"$scratch/vmu.1"
sed 's/\\-/-/g' "$sample_page" >"$scratch/vmu-sample.1"

# The commands of the help: the first word of each entry under "Команды:", up to the blank
# line after them; an entry is indented by two blanks, its continuation lines by more.
"$vmu" help >"$scratch/help" || fail "vmu help ended with $?"
sed -n '/^Команды:$/,/^$/p' "$scratch/help" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' |
  sort >"$scratch/help.commands"
[ -s "$scratch/help.commands" ] || fail "found no commands in the output of vmu help"
echo "commands of vmu help: $(tr '\n' ' ' <"$scratch/help.commands")"

# The commands of the page: in its COMMANDS section, the bold first word of the line after
# each .TP.
sed -n '/^\.SH COMMANDS/,/^\.SH /p' "$scratch/vmu.1" |
  awk 'after_tp { if (match($0, /^\\fB[a-z][a-z-]*\\fR/)) print substr($0, 4, RLENGTH - 6) }
       { after_tp = ($0 == ".TP") }' | sort >"$scratch/page.commands"
echo "commands of the page: $(tr '\n' ' ' <"$scratch/page.commands")"

comm -23 "$scratch/help.commands" "$scratch/page.commands" >"$scratch/missing"
[ ! -s "$scratch/missing" ] ||
  fail "the manual page of vmu lacks the commands: $(tr '\n' ' ' <"$scratch/missing")"
comm -13 "$scratch/help.commands" "$scratch/page.commands" >"$scratch/extra"
[ ! -s "$scratch/extra" ] ||
  fail "the manual page of vmu lists commands that vmu help does not: $(tr '\n' ' ' <"$scratch/extra")"

# Options: every long option that a help names is named in the page.
check_options() {
  help=$1 page=$2 program=$3
  options=$(grep -oE -- '--[a-z][a-z-]*' "$help" | sort -u)
  [ -n "$options" ] || fail "found no options in the help of $program"
  for option in $options; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$page" ||
      fail "the manual page of $program does not name $option"
  done
  echo "options of $program: $(echo $options)"
}
sed -n '/^Параметры:$/,/^$/p' "$scratch/help" >"$scratch/help.options"
check_options "$scratch/help.options" "$scratch/vmu.1" vmu
"$sample" --help >"$scratch/sample.help" || fail "vmu-sample --help ended with $?"
check_options "$scratch/sample.help" "$scratch/vmu-sample.1" vmu-sample

# The version in the pages' .TH line.
answer=$("$vmu" --version 2>&1 </dev/null) || fail "vmu --version ended with $?"
version=${answer#vmu }
for page in "$scratch/vmu.1" "$scratch/vmu-sample.1"; do
  grep -qE "^\\.TH [A-Z-]+ 1 \"[0-9-]+\" \"vmu $version\"" "$page" ||
    fail "$(basename "$page") names no version $version ('vmu --version': $answer)"
done
echo "the manual pages agree with the programs' help"
