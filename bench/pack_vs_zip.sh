#!/bin/sh
# Packing a generated library against zip of the same files, in the same run: "vmu pack all"
# (the page and one archive per installed item, into a new folder and over the last pack's
# archives) beside "zip" writing the same entries, once as one archive (zip -q -@ over the whole
# list) and once archive by archive (one zip an item, as pack writes them). Prints the medians
# and the ratios.
#
#   bench/pack_vs_zip.sh BUILD [MODULES] [RUNS]
#
# BUILD is the build folder (build/), MODULES the library's size (1000), RUNS the timed runs (5).
# Uses farm-bench where it is installed, else the shell's clock.
set -eu
build=$1 modules=${2:-1000} runs=${3:-5}
vmu=$build/src/vmu sample=$build/src/vmu-sample
command -v zip >/dev/null || { echo "zip is not installed" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vmu-pack-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" VMU_STATE_DIR="$scratch/state" VMU_DATA_DIR="$scratch/data"
lib=$scratch/lib
"$sample" --root "$lib" --modules "$modules" >/dev/null

# One pack gives the entries of every archive: the lists that zip is given.
"$vmu" --root "$lib" pack all --output "$scratch/first" >/dev/null
mkdir "$scratch/lists"
for archive in "$scratch"/first/*.zip; do
  unzip -Z1 "$archive" >"$scratch/lists/$(basename "$archive" .zip).list"
done
cat "$scratch"/lists/*.list >"$scratch/all.list"
echo "library: $modules modules, $(ls "$scratch"/first/*.zip | wc -l) archives," \
  "$(grep -vc '/$' "$scratch/all.list") files, $(du -sk "$lib" | cut -f1) KiB"

cat >"$scratch/pack.sh" <<SCRIPT
#!/bin/sh
# A new folder each run, so that no removal of the last run's archives is timed.
exec "$vmu" --root "$lib" pack all --output "\$(mktemp -d "$scratch/fresh.XXXXXX")" >/dev/null
SCRIPT
# Publishing again: the archives replace those of the last pack, as a file archive is updated.
cat >"$scratch/repack.sh" <<SCRIPT
#!/bin/sh
exec "$vmu" --root "$lib" pack all --output "$scratch/again" >/dev/null
SCRIPT
cat >"$scratch/zip-one.sh" <<SCRIPT
#!/bin/sh
rm -f "$scratch/all.zip" && cd "$lib" && exec zip -q -X -@ "$scratch/all.zip" <"$scratch/all.list"
SCRIPT
cat >"$scratch/zip-each.sh" <<SCRIPT
#!/bin/sh
rm -rf "$scratch/each" && mkdir "$scratch/each" && cd "$lib" || exit 1
for list in "$scratch"/lists/*.list; do
  name=\$(basename "\$list" .list)
  zip -q -X -@ "$scratch/each/\$name.zip" <"\$list" || exit 1
done
SCRIPT
chmod +x "$scratch"/*.sh

if command -v farm-bench >/dev/null; then
  echo "== vmu pack all vs one zip of the same files"
  farm-bench -n "$runs" --timeout 900 --vs "$scratch/zip-one.sh" -- "$scratch/pack.sh"
  echo "== vmu pack all over the last pack's archives vs one zip of the same files"
  farm-bench -n "$runs" --timeout 900 --vs "$scratch/zip-one.sh" -- "$scratch/repack.sh"
  echo "== vmu pack all vs one zip per archive"
  farm-bench -n "$runs" --timeout 900 --vs "$scratch/zip-each.sh" -- "$scratch/pack.sh"
else
  for script in pack repack zip-one zip-each; do
    start=$(date +%s.%N)
    i=0
    while [ $i -lt "$runs" ]; do "$scratch/$script.sh"; i=$((i + 1)); done
    echo "$script: $(echo "($(date +%s.%N) - $start) / $runs" | bc -l) s a run"
  done
fi
# The archives of a second pack are the first's, byte for byte.
"$vmu" --root "$lib" pack all --output "$scratch/out" >/dev/null
for archive in "$scratch"/first/*.zip; do
  cmp -s "$archive" "$scratch/out/$(basename "$archive")" || { echo "differs: $archive" >&2; exit 1; }
done
echo "a second pack gave the same bytes"
