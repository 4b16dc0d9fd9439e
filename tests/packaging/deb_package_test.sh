#!/bin/sh
# Builds the Debian packages of a build folder with cpack (vmu, and vmu-sample with the sample
# library generator), checks their control fields and contents, the copyright files, the
# changelogs, the manual pages and the desktop entry, runs lintian on them when it is
# installed, unpacks them into a scratch root and runs the programs from there; also checks
# that "cmake --install" puts the same files under a prefix.
#
#   deb_package_test.sh BUILD_DIR VERSION CPACK CMAKE gui|core SOURCE_DIR
#
# Exit code 77 (a skip for ctest) when dpkg-deb is missing.
set -eu
build=$1 version=$2 cpack=$3 cmake=$4 kind=$5 source=$6

fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
note() { echo "note: $*"; }

command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is not installed"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vmu-deb-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not make the packages"; }
ls "$scratch"/out/*.deb | sed 's|.*/||' | sort >"$scratch/debs"
echo "packages: $(tr '\n' ' ' <"$scratch/debs")"
[ "$(wc -l <"$scratch/debs")" -eq 2 ] || fail "cpack did not make exactly the two packages"
main_deb=$(ls "$scratch"/out/vmu_"$version"_*.deb 2>/dev/null) || fail "no package vmu $version"
sample_deb=$(ls "$scratch"/out/vmu-sample_"$version"_*.deb 2>/dev/null) ||
  fail "no package vmu-sample $version"

# Control fields, the same in both packages but the name and the description.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$main_deb" "$sample_deb"; do
  name=$(basename "$deb" | sed 's/_.*//')
  [ "$(field "$deb" Package)" = "$name" ] || fail "Package of $name is '$(field "$deb" Package)'"
  [ "$(field "$deb" Version)" = "$version" ] ||
    fail "Version of $name is '$(field "$deb" Version)', not $version"
  [ "$(field "$deb" Section)" = utils ] || fail "Section of $name is '$(field "$deb" Section)'"
  [ -n "$(field "$deb" Maintainer)" ] || fail "$name has no Maintainer"
  [ "$(field "$deb" Description | wc -l)" -ge 2 ] || fail "$name has no long Description"
done
[ "$(field "$main_deb" Description | head -n 1)" != "$(field "$sample_deb" Description | head -n 1)" ] ||
  fail "vmu and vmu-sample have the same summary"

# Contents: each package its program, manual page, copyright file and changelog; with the
# window, vmu also the window program under libexec, its desktop entry and icons; all under
# /usr, and nothing of the other.
contents() { dpkg-deb -c "$1" | awk '{print $NF}' | sed 's|/$||'; }
contents "$main_deb" >"$scratch/main.contents"
contents "$sample_deb" >"$scratch/sample.contents"
main_files="./usr/bin/vmu ./usr/share/man/man1/vmu.1.gz
  ./usr/share/doc/vmu/copyright ./usr/share/doc/vmu/changelog.gz"
if [ "$kind" = gui ]; then
  main_files="$main_files ./usr/libexec/vmu/vmu-window ./usr/share/applications/vmu.desktop
    ./usr/share/icons/hicolor/scalable/apps/vmu.svg ./usr/share/icons/hicolor/64x64/apps/vmu.png"
fi
sample_files="./usr/bin/vmu-sample ./usr/share/man/man1/vmu-sample.1.gz
  ./usr/share/doc/vmu-sample/copyright ./usr/share/doc/vmu-sample/changelog.gz"
for path in $main_files; do
  grep -qxF "$path" "$scratch/main.contents" || fail "vmu lacks $path"
done
for path in $sample_files; do
  grep -qxF "$path" "$scratch/sample.contents" || fail "vmu-sample lacks $path"
done
grep -e '/vmu-sample' "$scratch/main.contents" && fail "vmu carries files of vmu-sample"
grep -e '/doc/vmu$' -e '/doc/vmu/' -e '/vmu$' -e '/vmu\.' "$scratch/sample.contents" &&
  fail "vmu-sample carries files of vmu"
for list in "$scratch/main.contents" "$scratch/sample.contents"; do
  if grep -v -e '^\.$' -e '^\./usr' "$list"; then
    fail "a package puts files outside /usr"
  fi
  if grep -E '/(include|lib)(/|$)' "$list"; then
    fail "a package carries headers or libraries"
  fi
done

root="$scratch/root"
dpkg-deb -x "$main_deb" "$root"
dpkg-deb -x "$sample_deb" "$root"

# Dependencies: the C and C++ run time, and a Debian package for every Qt library that the
# programs load; with the window, Qt's platform plugins, which no library scan sees, and Qt's
# translations, without which Qt's own buttons would say Yes and No under Russian text.
depends_of() {
  field "$1" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' >"$scratch/depends"
  echo "depends of $(field "$1" Package): $(field "$1" Depends)"
}
needed_by() {
  needed="libc6 libstdc++6"
  for library in $(objdump -p "$1" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}'); do
    # libQt6Widgets.so.6 comes with libqt6widgets6.
    needed="$needed $(echo "$library" | sed 's/^libQt6\([A-Za-z]*\)\.so\.6$/libqt6\16/' | tr 'A-Z' 'a-z')"
  done
  echo "$needed"
}
# The programs are stripped as Debian strips them: no symbol table, no .comment section.
for program in "$root"/usr/bin/* "$root"/usr/libexec/vmu/*; do
  [ -f "$program" ] || continue
  sections=$(readelf -SW "$program")
  if echo "$sections" | grep -qE ' \.(symtab|comment) '; then
    fail "${program#"$root"} is not stripped of its symbol table and .comment section"
  fi
done

# The commands load no toolkit: vmu itself links no Qt library, the window program does.
if objdump -p "$root/usr/bin/vmu" | awk '$1 == "NEEDED" {print $2}' | grep -e '^libQt' -e '^libGL' \
    -e '^libX' -e '^libxcb' -e '^libwayland'; then
  fail "vmu links a GUI library"
fi
depends_of "$main_deb"
needed=$(needed_by "$root/usr/bin/vmu")
if [ "$kind" = gui ]; then
  [ -x "$root/usr/libexec/vmu/vmu-window" ] || fail "the window program is not executable"
  needed="$needed $(needed_by "$root/usr/libexec/vmu/vmu-window") qt6-qpa-plugins qt6-translations-l10n"
fi
for package in $needed; do
  grep -qxF "$package" "$scratch/depends" || fail "Depends of vmu lacks $package"
done
depends_of "$sample_deb"
for package in $(needed_by "$root/usr/bin/vmu-sample"); do
  grep -qxF "$package" "$scratch/depends" || fail "Depends of vmu-sample lacks $package"
done
if grep -e '^libqt6' -e '^qt6-' -e '^vmu$' "$scratch/depends"; then
  fail "vmu-sample depends on Qt or on vmu"
fi

# The copyright files: Debian's machine-readable format, the licence of LICENSE word for word.
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" >"$scratch/license"
[ -s "$scratch/license" ] || fail "LICENSE holds no MIT licence text"
for package in vmu vmu-sample; do
  copyright="$root/usr/share/doc/$package/copyright"
  head -n 1 "$copyright" |
    grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file of $package is not in the machine-readable format"
  for line in "Upstream-Name: vmu" "Files: *" "Copyright: 2026 vmu developers" "License: Expat"; do
    grep -qxF "$line" "$copyright" || fail "the copyright file of $package lacks '$line'"
  done
  sed -n '/^License: Expat$/,$p' "$copyright" | sed '1d; s/^ //; s/^\.$//' >"$scratch/copyright.license"
  cmp -s "$scratch/license" "$scratch/copyright.license" ||
    fail "the licence in the copyright file of $package is not that of LICENSE"
done

# gzip -9n: maximum compression (XFL 2), no file name (FLG 0) and no time stamp (MTIME 0).
check_gzip() {
  gzip -t "$1" || fail "$1 is not gzip"
  header=$(od -An -tu1 -N9 "$1" | tr -s ' ' | sed 's/^ //')
  echo "$header" | grep -qx '31 139 8 0 0 0 0 0 2' ||
    fail "${1#"$root"} is not compressed with gzip -9n (header $header)"
}

# The changelogs: Debian's format, the package's version on top, one file for both packages.
for package in vmu vmu-sample; do
  changelog="$root/usr/share/doc/$package/changelog.gz"
  check_gzip "$changelog"
  gzip -dc "$changelog" >"$scratch/changelog"
  head -n 1 "$scratch/changelog" | grep -qxF "vmu ($version) unstable; urgency=medium" ||
    fail "the changelog of $package begins with '$(head -n 1 "$scratch/changelog")'"
  grep -qE '^ -- .+ <[^>]+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} [+-][0-9]{4}$' \
    "$scratch/changelog" || fail "the changelog of $package has no trailer line"
  if command -v dpkg-parsechangelog >/dev/null 2>&1; then
    parsed=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) ||
      fail "dpkg-parsechangelog cannot read the changelog of $package"
    [ "$parsed" = "$version" ] || fail "the changelog of $package is of version $parsed"
  fi
done
cmp -s "$root/usr/share/doc/vmu/changelog.gz" "$root/usr/share/doc/vmu-sample/changelog.gz" ||
  fail "vmu and vmu-sample carry different changelogs"

# The manual pages: compressed as Debian wants, of this version, and read by man without a
# warning.
for program in vmu vmu-sample; do
  page="$root/usr/share/man/man1/$program.1.gz"
  check_gzip "$page"
  upper=$(echo "$program" | tr 'a-z' 'A-Z' | sed 's/-/\\\\-/')
  gzip -dc "$page" | grep -qE "^\\.TH $upper 1 \"[0-9-]+\" \"vmu $version\"" ||
    fail "the manual page of $program names no version $version in its .TH line"
  if command -v man >/dev/null 2>&1; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns of the page of $program: $warnings"
  fi
done

"$root/usr/bin/vmu-sample" --root "$scratch/library" --modules 5 >/dev/null ||
  fail "the installed vmu-sample does not run"
[ -f "$scratch/library/categories.lst" ] || fail "the installed vmu-sample wrote no library"

if [ "$kind" = gui ]; then
  desktop="$root/usr/share/applications/vmu.desktop"
  for line in "Type=Application" "Name=Менеджер модулей Velmora" "Name[en]=Velmora module manager" \
      "GenericName=Менеджер модулей Библии" "GenericName[en]=Bible module manager" \
      "Keywords=Библия;модули;словари;" "Keywords[en]=Bible;modules;dictionaries;" \
      "Exec=vmu" "Icon=vmu" "Categories=Utility;"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
  done
  if command -v desktop-file-validate >/dev/null 2>&1; then
    # It prints hints as well as errors; the entry is to be clean of both.
    problems=$(desktop-file-validate "$desktop" 2>&1) || fail "the desktop entry is not valid: $problems"
    [ -z "$problems" ] || fail "desktop-file-validate: $problems"
  else
    note "desktop-file-validate is not installed; the desktop entry was not validated"
  fi
fi

# lintian: no error and no warning; the informational tags are shown, not counted.
if command -v lintian >/dev/null 2>&1; then
  set +e
  lintian --display-info --fail-on error,warning "$main_deb" "$sample_deb" >"$scratch/lintian" 2>&1
  status=$?
  set -e
  grep -v 'running with root privileges is not recommended' "$scratch/lintian" | sed 's/^/lintian: /'
  [ $status -eq 0 ] || fail "lintian finds errors or warnings in the packages"
else
  note "lintian is not installed; the packages were not checked with it (apt-get install lintian)"
fi

all_files="$main_files $sample_files"
DESTDIR="$scratch/staged" "$cmake" --install "$build" --prefix /usr/local >/dev/null ||
  fail "cmake --install failed"
for path in $all_files; do
  [ -e "$scratch/staged/usr/local/${path#./usr/}" ] ||
    fail "cmake --install did not put ${path#./usr/} under the prefix"
done

# One version everywhere: the program's answer is that of the package.
set +e
# Never the settings of the user who runs the test.
answer=$(XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/vmu" --version 2>&1)
status=$?
set -e
[ $status -eq 0 ] || fail "the installed vmu --version ended with $status: $answer"
echo "vmu --version: $answer"
[ "$answer" = "vmu $(field "$main_deb" Version)" ] ||
  fail "vmu --version does not answer the package's version $(field "$main_deb" Version)"
"$root/usr/bin/vmu" --root "$scratch/library" list 1 >/dev/null ||
  fail "the installed vmu does not run a command"
if [ "$kind" = gui ]; then
  # Without a command vmu hands over to the installed window program, which answers a wrong
  # option as the window does.
  set +e
  answer=$(XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/vmu" --colour 2>&1)
  status=$?
  set -e
  [ $status -eq 2 ] && [ "$answer" = "vmu: Неизвестный параметр «colour»." ] ||
    fail "the installed vmu does not hand a wrong option over to the window program ($status): $answer"
fi
echo "the packages install and run"
