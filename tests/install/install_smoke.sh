#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the installed layout, and starts the installed
# program offscreen (QUORVA_SMOKE_TEST=1: it ends by itself after start-up) for a user whose home
# and data folders are temporary: the data folder is made from the reference copies, a second
# start keeps the user's files, and nothing under the prefix is written.
# Usage: install_smoke.sh <cmake> <build folder> <application id>
set -euo pipefail
cmake=$1
build=$2
id=$3

if ! command -v sqlite3 >/dev/null 2>&1; then
    echo "Not installed: sqlite3 (package sqlite3)."
    [ "${CI:-}" = true ] && exit 1
    echo SKIP
    exit 77
fi

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The layout.
share=$prefix/share
expected=(
    bin/quorva
    share/quorva/Velmo.mdb share/quorva/Export.xlsx share/quorva/QUORVA.html
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png"
)
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quorva" ] || fail "bin/quorva is not executable"
# Nothing but the program in bin/: a delivered file there would make it a portable folder.
[ "$(ls -A "$prefix/bin")" = quorva ] || fail "bin/ holds more than quorva: $(ls -A "$prefix/bin")"
for size in 48 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || continue
    read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
    w=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
    h=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
    [ "$w.$h" = "$size.$size" ] || fail "the ${size} pixel icon is ${w}x$h"
done
# Every picture the installed guide shows is installed beside it.
while read -r picture; do
    [ -f "$share/quorva/$picture" ] || fail "the guide's picture $picture is not installed"
done < <(grep -o '<img src="[^"]*"' "$share/quorva/QUORVA.html" | sed 's/^<img src="//; s/"$//')
[ "$(sqlite3 "$share/quorva/Velmo.mdb" 'select count(*) from Tqmxv_CompanyDetails')" = 0 ] ||
    fail "the reference database holds an organisation: it is not a fresh one"
[ $failed -eq 0 ] || exit 1

# The installation as an ordinary user finds it: nothing under the prefix may be written.
chmod -R a-w "$prefix"
snapshot() {
    cd "$prefix"
    find . -exec stat -c '%n %s %Y %a' {} + | sort
    find share/quorva -type f -exec sha256sum {} + | sort
}
before=$(snapshot)

mkdir -m 700 "$work/runtime"
start() {
    # The arguments are the user's environment; the program starts from an unrelated folder.
    (cd "$work" && env "$@" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
        QUORVA_SMOKE_TEST=1 "$prefix/bin/quorva")
}

# First start, the data folder under XDG_DATA_HOME.
home=$work/home
mkdir -p "$home"
data=$work/xdg-data/Quorva
start HOME="$home" XDG_DATA_HOME="$work/xdg-data" || {
    fail "the first start failed"
    exit 1
}
for f in Velmo.mdb Export.xlsx; do
    cmp -s "$data/$f" "$share/quorva/$f" || fail "$f was not copied into the data folder"
done
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder's mode is $(stat -c %a "$data")"
[ ! -e "$home/.local/share/Quorva" ] || fail "the data folder ignored XDG_DATA_HOME"

# The user's files are theirs: a second start keeps them.
sqlite3 "$data/Velmo.mdb" "insert into Tqmxv_CompanyDetails (fqm_xv_companyname) values ('Mine')"
printf 'my template' >"$data/Export.xlsx"
start HOME="$home" XDG_DATA_HOME="$work/xdg-data" || fail "the second start failed"
[ "$(sqlite3 "$data/Velmo.mdb" 'select fqm_xv_companyname from Tqmxv_CompanyDetails')" = Mine ] ||
    fail "the second start replaced the user's database"
[ "$(cat "$data/Export.xlsx")" = "my template" ] || fail "the second start replaced the template"

# Without XDG_DATA_HOME the data folder is in the home folder.
start -u XDG_DATA_HOME HOME="$home" || fail "the start with HOME alone failed"
[ -f "$home/.local/share/Quorva/Velmo.mdb" ] || fail "no database in HOME/.local/share/Quorva"

[ "$before" = "$(snapshot)" ] || {
    fail "the installation changed:"
    diff <(echo "$before") <(snapshot) || true
}
[ $failed -eq 0 ] && echo "Installed, started twice; the data folder was made and kept."
exit $failed
