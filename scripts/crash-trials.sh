#!/usr/bin/env bash
# Crash trials of the database backup and restore.
#
# Builds a live database of 10,000 components and a larger one to restore, then runs backups and
# restores and kills each one with SIGKILL at a random moment of its copy step. After every trial
# the live database must pass the program's own check and SQLite's integrity check, hold either all
# its old rows or all the new ones and stay in the rollback journal; every backup file present must
# be whole, holding either the earlier backup or the new one; the restore's source must be
# unchanged.
#
# Usage: scripts/crash-trials.sh [TRIALS]   (default 50 of each; at least 50 for the record)
# Builds into build-crash (or $QUORVA_CRASH_BUILD) with its own CMake configuration. Needs the
# sqlite3 shell. Exits 1 when any trial lost or damaged a database or a backup.
set -euo pipefail

trials=${1:-50}
components=10000
# The restored database is larger than the live one, so that a restore cut short leaves the live
# file shorter than its own header says until the journal is rolled back.
new_components=12500
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVA_CRASH_BUILD:-$root/build-crash}

if ! command -v sqlite3 >/dev/null; then
    echo "crash-trials: the sqlite3 shell is needed (Debian package sqlite3)" >&2
    exit 2
fi

echo "Building quorva_crash_trial in $build ..."
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVA_TESTS=ON -DQUORVA_BENCH=OFF \
    -DQUORVA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target quorva_crash_trial -j2 >/dev/null
trial_bin=$build/bin/quorva_crash_trial

work=$(mktemp -d "${TMPDIR:-/tmp}/quorva-crash-trials.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The restore's private copies live here, so that those a kill leaves behind go with the trials.
mkdir -p "$work/tmp" "$work/app" "$work/backups"
export TMPDIR=$work/tmp
live=$work/app/Velmo.mdb
backup=$work/backups/Velmo.mdb

echo "Making the databases ($components and $new_components components) ..."
"$trial_bin" make "$work/old.mdb" "$components" old
"$trial_bin" make "$work/new.mdb" "$new_components" new
cp "$work/new.mdb" "$work/new-wal.mdb"
sqlite3 "$work/new-wal.mdb" "PRAGMA journal_mode=WAL;" >/dev/null

# A reader of the FIFO that never gets a line: "read -t" on it waits a fraction of a second
# without starting a process.
mkfifo "$work/never"
exec {never}<>"$work/never"

failures=0
fail() {
    echo "  FAILED: $*" >&2
    failures=$((failures + 1))
}

# The rows of a database as "tag:count" lines, after SQLite's integrity check: "ok" first.
contents() {
    sqlite3 "$1" "PRAGMA integrity_check; SELECT fqm_xv_module || ':' || count(*) FROM tqmxv_component GROUP BY fqm_xv_module;" 2>&1 | tr '\n' ' '
}

# Checks a database file found after a trial: the program's own full check first (read-only, as
# the program's start would see it), then SQLite's, which also recovers what the kill left. Sets
# "holds" to the tag of the rows found ("" when the file failed).
holds=""
count_of() {
    if [[ $1 == new ]]; then echo "$new_components"; else echo "$components"; fi
}
verify() {
    local what=$1 file=$2 old=$3 new=$4 found check
    holds=""
    if ! check=$("$trial_bin" check "$file" 2>&1); then
        fail "$what: the program's check says: $check"
        return
    fi
    found=$(contents "$file")
    case $found in
    "ok $old:$(count_of "$old") ") holds=$old ;;
    "ok $new:$(count_of "$new") ") holds=$new ;;
    *) fail "$what: found '$found'" ;;
    esac
}

# Runs one operation, kills it a random time after its copy step began, and prints how it ended:
# "killed" or "finished".
run_killed() {
    local op=$1 target=$2 max_us=$3 line delay_us status
    "$trial_bin" "$op" "$live" "$target" >"$work/fifo" 2>>"$work/stderr" &
    local pid=$!
    local out
    exec {out}<"$work/fifo"
    if ! read -r -t 60 line <&"$out" || [[ "$line" != copying ]]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        exec {out}<&-
        echo "error"
        return
    fi
    delay_us=$(((RANDOM << 15 | RANDOM) % (max_us + 1)))
    read -r -t "$(printf '0.%06d' "$delay_us")" -u "$never" || true
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    exec {out}<&-
    case $status in
    0) echo "finished" ;;
    137) echo "killed" ;;
    *) echo "error $status" ;;
    esac
}

mkfifo "$work/fifo"

# How long the copy step takes when nothing interrupts it: the kills fall within 1.25 times that.
measure() {
    local op=$1 target=$2 best=0 us
    for _ in 1 2 3; do
        cp "$work/old.mdb" "$live"
        us=$("$trial_bin" "$op" "$live" "$target" | sed -n 's/^done //p')
        ((us > best)) && best=$us
    done
    echo $((best * 5 / 4))
}

backup_max=$(measure backup "$backup")
restore_max=$(measure restore "$work/new.mdb")
echo "Copy step without kills: backup up to $((backup_max * 4 / 5)) us, restore up to $((restore_max * 4 / 5)) us"

declare -A ended=()
leftovers=0

echo "Backup trials ..."
for ((i = 1; i <= trials; i++)); do
    cp "$work/old.mdb" "$live"
    cp "$work/new.mdb" "$backup" # the earlier backup, which a failed backup must leave whole
    outcome=$(run_killed backup "$backup" "$backup_max")
    [[ $outcome == error* ]] && fail "backup trial $i: $outcome: $(tail -n 1 "$work/stderr")"
    ended["backup $outcome"]=$((${ended["backup $outcome"]:-0} + 1))
    verify "backup trial $i, backup file" "$backup" new old
    backup_holds=$holds
    [[ -n $holds ]] && ended["backup file holds $holds rows"]=$((${ended["backup file holds $holds rows"]:-0} + 1))
    verify "backup trial $i, live database" "$live" old old
    left=0
    for temporary in "$work/backups/"*.tmp-*; do
        [[ -e $temporary && $temporary != *-journal ]] && left=$((left + 1))
    done
    leftovers=$((leftovers + left))
    # The next backup removes what a killed one left: never more than this trial's own file.
    ((left <= 1)) || fail "backup trial $i: $left temporary files beside the backup"
    echo "  backup trial $i: $outcome, backup file holds ${backup_holds:-nothing whole}, temporary files left: $left"
done

echo "Restore trials ..."
for ((i = 1; i <= trials; i++)); do
    cp "$work/old.mdb" "$live"
    rm -rf "${TMPDIR:?}/"*
    source_file=$work/new.mdb
    ((i % 2 == 0)) && source_file=$work/new-wal.mdb
    source_sum=$(sha1sum <"$source_file")
    outcome=$(run_killed restore "$source_file" "$restore_max")
    [[ $outcome == error* ]] && fail "restore trial $i: $outcome: $(tail -n 1 "$work/stderr")"
    ended["restore $outcome"]=$((${ended["restore $outcome"]:-0} + 1))
    journal=""
    if [[ -s "$live-journal" ]]; then
        journal=" mid-copy (journal left to roll back)"
        ended["restore killed mid-copy"]=$((${ended["restore killed mid-copy"]:-0} + 1))
    fi
    verify "restore trial $i, live database" "$live" old new
    [[ -n $holds ]] && ended["restore leaves $holds rows"]=$((${ended["restore leaves $holds rows"]:-0} + 1))
    echo "  restore trial $i: $outcome$journal, live database holds ${holds:-nothing whole}"
    mode=$(sqlite3 "$live" "PRAGMA journal_mode;")
    [[ $mode == delete ]] || fail "restore trial $i: the live database is in journal mode $mode"
    [[ $(sha1sum <"$source_file") == "$source_sum" ]] || fail "restore trial $i changed its source"
done

echo
echo "Results ($trials trials of each; databases of $components and $new_components components):"
for key in "${!ended[@]}"; do
    printf '  %-32s %d\n' "$key" "${ended[$key]}"
done | sort
echo "  temporary files left beside the backup by killed backups: $leftovers (each with its -journal,
    removed by the next backup to the same file; never the backup itself)"
echo "  failures (lost or damaged databases and backups, wrong modes, errors): $failures"
[[ $failures -eq 0 ]]
