#!/bin/sh
# Builds the Debian package of a build folder with cpack, checks its control fields and
# contents, unpacks it into a scratch root and runs the programs from there; also checks that
# "cmake --install" puts the same files under a prefix.
#
#   deb_package_test.sh BUILD_DIR VERSION CPACK CMAKE gui|core
#
# Exit code 77 (a skip for ctest) when dpkg-deb is missing, or when the window program is not
# built or does not answer --version yet; every other check has run by then.
set -eu
build=$1 version=$2 cpack=$3 cmake=$4 kind=$5

fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is not installed"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vmu-deb-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not make the package"; }
set -- "$scratch"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1
echo "package: $(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vmu ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Contents: the programs, and with the window its desktop entry and icons; all under /usr.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|/$||' >"$scratch/contents"
expected="./usr/bin/vmu-sample"
if [ "$kind" = gui ]; then
  expected="$expected ./usr/bin/vmu ./usr/share/applications/vmu.desktop
    ./usr/share/icons/hicolor/scalable/apps/vmu.svg ./usr/share/icons/hicolor/64x64/apps/vmu.png"
fi
for path in $expected; do
  grep -qxF "$path" "$scratch/contents" || fail "the package lacks $path"
done
if grep -v -e '^\.$' -e '^\./usr' "$scratch/contents"; then
  fail "the package puts files outside /usr"
fi
if grep -E '/(include|lib)(/|$)' "$scratch/contents"; then
  fail "the package carries headers or libraries"
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"

# Dependencies: the C and C++ run time, and a Debian package for every Qt library that the
# programs load, plus Qt's platform plugins, which no library scan sees.
depends=$(field Depends)
echo "depends: $depends"
echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' >"$scratch/depends"
needed="libc6 libstdc++6"
for program in "$root"/usr/bin/*; do
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}'); do
    # libQt6Widgets.so.6 comes with libqt6widgets6.
    needed="$needed $(echo "$library" | sed 's/^libQt6\([A-Za-z]*\)\.so\.6$/libqt6\16/' | tr 'A-Z' 'a-z')"
  done
done
if [ "$kind" = gui ]; then
  needed="$needed qt6-qpa-plugins"
fi
for package in $needed; do
  grep -qxF "$package" "$scratch/depends" || fail "Depends lacks $package"
done

"$root/usr/bin/vmu-sample" --root "$scratch/library" --modules 5 >/dev/null ||
  fail "the installed vmu-sample does not run"
[ -f "$scratch/library/categories.lst" ] || fail "the installed vmu-sample wrote no library"

if [ "$kind" = gui ]; then
  desktop="$root/usr/share/applications/vmu.desktop"
  for line in "Type=Application" "Name=Менеджер модулей Velmora" "Name[en]=Velmora module manager" \
      "Exec=vmu" "Icon=vmu" "Categories=Utility;"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
  done
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
  fi
fi

DESTDIR="$scratch/staged" "$cmake" --install "$build" --prefix /usr/local >/dev/null ||
  fail "cmake --install failed"
for path in $expected; do
  [ -e "$scratch/staged/usr/local/${path#./usr/}" ] ||
    fail "cmake --install did not put ${path#./usr/} under the prefix"
done

[ "$kind" = gui ] || skip "the window program vmu is not built (core build)"
set +e
# Never the settings of the user who runs the test.
answer=$(XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/vmu" --version 2>&1)
status=$?
set -e
[ $status -eq 0 ] || fail "the installed vmu --version ended with $status: $answer"
[ -n "$answer" ] || skip "vmu does not answer --version yet"
echo "vmu --version: $answer"
echo "$answer" | grep -qF "$version" || fail "vmu --version does not name version $version"
echo "the package installs and runs"
