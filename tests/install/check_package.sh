#!/usr/bin/env bash
# Checks the Debian package: the files it installs, and that every shared library the program links
# and every plugin and font it needs at run time come from a package it declares in Depends.
# Usage: check_package.sh --deb <package.deb>       checks a package built by scripts/package.sh
#        check_package.sh <cmake> <cpack> <build>   packages the build folder and checks that
# The second form installs the build into a staging folder under the package's install prefix and
# packages that folder with the build's own CPack settings; it skips CPack's usual step of building
# every target first, so a test of the package never compiles anything.
set -euo pipefail

missing=()
for tool in dpkg dpkg-deb objdump ldd; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Not installed: ${missing[*]} (a Debian system with binutils)."
    [ "${CI:-}" = true ] && exit 1
    echo SKIP
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$1" = --deb ]; then
    deb=$2
else
    cmake=$1
    cpack=$2
    build=$3
    prefix=$(sed -n 's/^set(CPACK_PACKAGING_INSTALL_PREFIX "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [ -n "$prefix" ] || {
        echo "FAIL: $build/CPackConfig.cmake sets no CPACK_PACKAGING_INSTALL_PREFIX"
        exit 1
    }
    "$cmake" --install "$build" --prefix "$work/stage$prefix" >/dev/null
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" \
        -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$work/stage;/" \
        >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log"
        exit 1
    }
    debs=("$work"/out/*.deb)
    deb=${debs[0]}
fi
[ -f "$deb" ] || {
    echo "FAIL: no package at $deb"
    exit 1
}

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

[ "$(dpkg-deb -f "$deb" Package)" = quorva ] || fail "the package is not named quorva"
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/quorva ./usr/share/quorva/Velmo.mdb ./usr/share/quorva/Export.xlsx \
    ./usr/share/quorva/QUORVA.html; do
    grep -qx -- "$f" <<<"$contents" || fail "the package does not hold $f"
done
grep -q '^\./usr/share/applications/.*\.desktop$' <<<"$contents" || fail "no menu entry"
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "no metainfo"
grep -q '^\./usr/share/icons/hicolor/256x256/apps/.*\.png$' <<<"$contents" || fail "no icon"

# Depends as a list of package names.
mapfile -t depends < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' |
    grep -v '^$')
declared() {
    local p
    for p in "${depends[@]}"; do
        [ "$p" = "$1" ] && return 0
    done
    return 1
}
# What Qt loads at run time and the linker does not see: the SQLite driver, the SVG icon engine,
# and the report font.
for p in libqt6sql6-sqlite libqt6svg6 fonts-liberation2; do
    declared "$p" || fail "Depends lacks $p"
done

# Every library the program links directly. A sanitizer build also links the sanitizers' run-time
# libraries, which a package built for users never does.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/quorva
mapfile -t needed < <(objdump -p "$program" | awk '/NEEDED/ {print $2}' |
    grep -Ev '^lib(a|ub|l|t)san\.so')
for lib in "${needed[@]}"; do
    path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib {print $3}')
    if [ -z "$path" ] || [ ! -e "$path" ]; then
        fail "$lib is not found on this system"
        continue
    fi
    # dpkg knows a file by the path its package ships, with or without /usr in front.
    owner=
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] &&
            break
    done
    if [ -z "$owner" ]; then
        fail "no package owns $path ($lib)"
    elif ! declared "$owner"; then
        fail "$lib comes from $owner, which Depends does not declare"
    fi
done

[ $failed -eq 0 ] &&
    echo "$(basename "$deb"): its files are in place and Depends covers ${#needed[@]} libraries."
exit $failed
