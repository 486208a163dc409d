#!/usr/bin/env bash
# Validates the menu entry and the software centre's entry with the desktop's own validators, and
# checks that they name each other, the icon and the program consistently.
# Usage: check_metadata.sh <packaging folder> <application id>
set -euo pipefail
folder=$1
id=$2
desktop=$folder/$id.desktop
metainfo=$folder/$id.metainfo.xml

missing=()
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Not installed: ${missing[*]} (packages desktop-file-utils, appstream)."
    [ "${CI:-}" = true ] && exit 1
    echo SKIP
    exit 77
fi

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# --no-net: the screenshot's address is not fetched, so the test runs offline.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = quorva ] || fail "the menu entry starts '$(entry Exec)', not quorva"
[ "$(entry Icon)" = "$id" ] || fail "the menu entry's icon is '$(entry Icon)', not $id"
[ "$(entry Categories)" = "Office;ProjectManagement;" ] ||
    fail "the menu entry's categories are '$(entry Categories)'"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<binary>quorva</binary>" "$metainfo" || fail "the metainfo does not provide quorva"
grep -Eq "<image>https://[^<]+/main_window\.png</image>" "$metainfo" ||
    fail "the metainfo does not show the README's screenshot"

[ $failed -eq 0 ] && echo "The menu entry and the metainfo are valid and agree."
exit $failed
