#!/usr/bin/env bash
# The performance targets, each measured as a ratio within one run, with PASS
# or FAIL. Warm cache: every command runs once before it is timed, and the
# best of several runs counts.
#   bash bench/run.sh              every target (makes 2 x 1,000,000 files once)
#   QUORVANE_BENCH_QUICK=1 bash bench/run.sh    without the million-file runs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
missing=()
for p in libimage-exiftool-perl python3-pefile time binutils-mingw-w64-i686 gcc-mingw-w64-i686 \
         rsync fuse3 libfuse3-dev pkg-config xvfb xauth ansible-core openbox \
         g++-mingw-w64-x86-64-posix wine64; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash scripts/build.sh bench
bin=build-bench/bin
out=${QUORVANE_BENCH_DIR:-bench/out}
mkdir -p "$out"

tree() {  # N EVERY [FOLDERS]: the folder of a generated pair of directories
    local dir=$out/tree-$1-$2${3:+-in-$3}
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        echo "making $dir" >&2
        "$bin/make_tree" "$dir" "$1" "$2" ${3:+"$3"}
        touch "$dir/.complete"
    fi
    echo "$dir"
}

best_ms() {  # RUNS command...: the best wall time in milliseconds, after a run that warms up
    local runs=$1
    shift
    [ -n "${cold:-}" ] || "$@" > /dev/null 2>&1 || [ $? -eq 1 ]
    local best=
    for ((r = 0; r < runs; r++)); do
        local start end ms
        if [ -n "${cold:-}" ]; then
            sync
            echo 3 > /proc/sys/vm/drop_caches
        fi
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1 || [ $? -eq 1 ]
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

cpu_s() {  # RUNS command...: the least user and system time of the runs, in seconds ("USER SYSTEM")
    local runs=$1 times best= r
    shift
    times=$(mktemp)
    for ((r = 0; r < runs; r++)); do
        /usr/bin/time -o "$times" -f "%U %S" "$@" > /dev/null 2>&1 || [ $? -eq 1 ]
        best=$(awk -v best="$best" 'END { if (best == "" || $1 + $2 < b[1] + b[2]) print $1, $2; else print best }
                                    BEGIN { split(best, b, " ") }' "$times")
    done
    rm -f "$times"
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict() {  # NAME VALUE LIMIT [max|min]
    local pass
    if [ "${4:-max}" = max ]; then pass=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l) }')
    else pass=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v >= l) }'); fi
    if [ "$pass" = 1 ]; then echo "PASS  $1: $2 (limit $3)"; else echo "FAIL  $1: $2 (limit $3)"; fi
}

results=()

cold_ms() {  # command...: the better of two runs with the caches dropped before each
    cold=1 best_ms 2 "$@"
}

# 1. Directory comparison against the exact-work floor and rsync's dry run,
# which looks at the same files and reads none.
sizes=(100000)
[ -n "${QUORVANE_BENCH_QUICK:-}" ] || sizes+=(1000000)
for n in "${sizes[@]}"; do
    runs=5
    [ "$n" -lt 1000000 ] || runs=3
    t=$(tree "$n" 100)
    cli=$(best_ms $runs "$bin/quorvane-cli" compare "$t/a" "$t/b")
    floor=$(best_ms $runs "$bin/exact_work_floor" "$t/a" "$t/b")
    stat=$(best_ms $runs "$bin/stat_floor" "$t/a" "$t/b")
    rsync=$(best_ms $runs rsync -a -n -i --delete "$t/a/" "$t/b/")
    echo "2 x $n files: quorvane-cli ${cli} ms, exact-work floor ${floor} ms, stat-only floor ${stat} ms," \
         "rsync -n ${rsync} ms; exact-work floor / stat floor $(ratio "$floor" "$stat")"
    results+=("$(verdict "1. compare 2 x $n vs exact-work floor" "$(ratio "$cli" "$floor")" 0.6)")
    if [ "$n" -lt 1000000 ]; then
        # What the warm comparison spends: no more processor time in all than
        # the floor, and at most twice its user time (the work of ours around
        # each file's system calls).
        read -r cliUser cliSystem < <(cpu_s $runs "$bin/quorvane-cli" compare "$t/a" "$t/b")
        read -r floorUser floorSystem < <(cpu_s $runs "$bin/exact_work_floor" "$t/a" "$t/b")
        echo "2 x $n files, processor time: quorvane-cli user ${cliUser} s, system ${cliSystem} s;" \
             "exact-work floor user ${floorUser} s, system ${floorSystem} s"
        results+=("$(verdict "1. compare 2 x $n user time per file vs the floor's" \
                     "$(ratio "$cliUser" "$floorUser")" 2)")
        results+=("$(verdict "1. compare 2 x $n user + system time vs the floor's" \
                     "$(awk -v a="$cliUser" -v b="$cliSystem" -v c="$floorUser" -v d="$floorSystem" \
                        'BEGIN { printf "%.2f", (c + d > 0 ? (a + b) / (c + d) : 0) }')" 1)")
    fi
    results+=("$(verdict "1. compare 2 x $n vs rsync -a -n -i --delete" "$(ratio "$cli" "$rsync")" 0.99)")
done

# 5. Data-file comparison against the floor on B's side alone.
t=$(tree 100000 100)
[ -f "$t/a.dat" ] || "$bin/quorvane-cli" save "$t/a" "$t/a.dat"
data=$(best_ms 5 "$bin/quorvane-cli" compare --data "$t/a.dat" "$t/b")
floorB=$(best_ms 5 "$bin/exact_work_floor" --b-only "$t/a" "$t/b")
echo "data file of 100000 records: quorvane-cli ${data} ms, floor on B alone ${floorB} ms"
results+=("$(verdict "5. data-file compare vs B-side floor" "$(ratio "$data" "$floorB")" 0.8)")

# 2. Cold cache: files of a deployment's sizes, one in ten a program, read
# from the disk after the caches are dropped.
if (sync && echo 3 > /proc/sys/vm/drop_caches) 2> /dev/null; then
    t=$out/tree-realistic-100000
    if [ ! -f "$t/.complete" ]; then
        rm -rf "$t"
        "$bin/make_tree" --sizes tests/fixtures/pe/first.dll "$t" 100000 100
        touch "$t/.complete"
    fi
    echo "cold cache: the caches are dropped (echo 3 > /proc/sys/vm/drop_caches) before each run"
    coldCli=$(cold_ms "$bin/quorvane-cli" compare "$t/a" "$t/b")
    coldFloor=$(cold_ms "$bin/exact_work_floor" "$t/a" "$t/b")
    echo "2 x 100000 files of 4 to 64 KB, cold: quorvane-cli ${coldCli} ms, exact-work floor ${coldFloor} ms"
    results+=("$(verdict "2. cold compare vs cold exact-work floor" "$(ratio "$coldCli" "$coldFloor")" 0.5)")
else
    echo "cold cache: skipped, the caches cannot be dropped here (needs root)"
    results+=("SKIP  2. cold compare: the caches cannot be dropped here")
fi

# 3. A slow share: every request answered a millisecond late, many at once.
# Each program's requests are counted on a share mounted for it alone; the
# share prints its counters when it is unmounted.
share=$out/share
if [ -x "$bin/slow_share" ] && [ -c /dev/fuse ]; then
    t=$(tree 5000 100)
    pairs=5000
    mkdir -p "$share"
    mountpoint -q "$share" && fusermount3 -u "$share"
    trap 'mountpoint -q "$share" && fusermount3 -u "$share"' EXIT
    mount_share() {  # LOG: the share mounted, its counters to LOG once unmounted
        log=$1
        "$bin/slow_share" "$t" "$share" -f 2> "$log" &
        sharePid=$!
        for _ in $(seq 50); do mountpoint -q "$share" && break; sleep 0.1; done
    }
    # A release still on its way when the share is unmounted ends the share
    # with a read error, after its counters.
    unmount_share() { fusermount3 -u "$share"; wait "$sharePid" || grep -q "requests served" "$log"; }
    # The requests of a run: every file opened is released once, whether or
    # not its release arrived before the unmount, so the opens count twice
    # and the releases not at all.
    requests() {
        awk '/requests served/ { delete n; total = 0; sub(/.*at once: /, ""); for (i = 1; i < NF; i += 2) n[$i] = $(i + 1)
                                 for (k in n) if (k != "release") total += n[k]; print total + n["open"] }' "$1"
    }
    mount_share "$out/slow_share.log"
    shareCli=$(best_ms 2 "$bin/quorvane-cli" compare "$share/a" "$share/b")
    unmount_share
    mount_share "$out/slow_share_cli.log"
    "$bin/quorvane-cli" compare "$share/a" "$share/b" > /dev/null || [ $? -eq 1 ]
    unmount_share
    mount_share "$out/slow_share_floor.log"
    start=$(date +%s%N)
    "$bin/exact_work_floor" "$share/a" "$share/b" > /dev/null
    shareFloor=$(( ($(date +%s%N) - start) / 1000000 ))
    unmount_share
    cliPerPair=$(ratio "$(requests "$out/slow_share_cli.log")" "$pairs")
    floorPerPair=$(ratio "$(requests "$out/slow_share_floor.log")" "$pairs")
    echo "2 x $pairs files on a share answering in 1 ms: quorvane-cli ${shareCli} ms," \
         "exact-work floor ${shareFloor} ms; requests per pair: quorvane-cli ${cliPerPair}," \
         "the floor ${floorPerPair}"
    echo "  quorvane-cli, one run: $(tail -n 1 "$out/slow_share_cli.log")"
    echo "  the floor, one run: $(tail -n 1 "$out/slow_share_floor.log")"
    results+=("$(verdict "3. share: exact-work floor / quorvane-cli" "$(ratio "$shareFloor" "$shareCli")" 10 min)")
    results+=("$(verdict "3. share: requests per pair, quorvane-cli / the floor" \
                 "$(ratio "$cliPerPair" "$floorPerPair")" 1)")
else
    echo "slow share: skipped, no FUSE here"
    results+=("SKIP  3. slow share: no FUSE here")
fi

# The walk of -r: 100,000 files in 1,000 folders against the floor extended
# to the same walk.
t=$(tree 100000 100 1000)
walk=$(best_ms 5 "$bin/quorvane-cli" compare -r "$t/a" "$t/b")
floorWalk=$(best_ms 5 "$bin/exact_work_floor" --recursive "$t/a" "$t/b")
echo "-r over 100000 files in 1000 folders: quorvane-cli ${walk} ms, floor with the walk ${floorWalk} ms"
results+=("$(verdict "compare -r vs the floor with the walk" "$(ratio "$walk" "$floorWalk")" 1.25)")

# 5. Version strings of 2 x 1000 PE files against exiftool and pefile.
pe=$out/pe-1000
if [ ! -f "$pe/.complete" ]; then
    rm -rf "$pe"
    bash bench/make_pe_tree.sh "$pe" 1000
    touch "$pe/.complete"
fi
# Debian's python3-pefile belongs to Debian's python3, whatever else is on the PATH.
python=/usr/bin/python3
[ "$("$python" bench/pefile_versions.py "$pe/a" "$pe/b")" = "2000 files" ] || { echo "pefile run failed" >&2; exit 1; }
[ "$(exiftool -q -ProductVersion -FileVersion "$pe/a" | grep -c 'Product Version')" -gt 500 ] ||
    { echo "exiftool run failed" >&2; exit 1; }
ours=$(best_ms 5 "$bin/quorvane-cli" compare "$pe/a" "$pe/b")
exif=$(best_ms 3 exiftool -q -ProductVersion -FileVersion "$pe/a" "$pe/b")
pef=$(best_ms 3 "$python" bench/pefile_versions.py "$pe/a" "$pe/b")
echo "versions of 2 x 1000 PE files: quorvane-cli ${ours} ms, exiftool ${exif} ms, pefile ${pef} ms"
results+=("$(verdict "5. exiftool / quorvane" "$(ratio "$exif" "$ours")" 100 min)")
results+=("$(verdict "5. pefile / quorvane" "$(ratio "$pef" "$ours")" 20 min)")

# Inputs that cost far more than their size once: a version block of 2,700
# string tables against an ordinary DLL, per file; and a data file of 20 MB
# of bare line ends, whose memory must follow its text.
crafted=$out/tables-1000
if [ ! -f "$crafted/.complete" ]; then
    rm -rf "$crafted"
    mkdir -p "$crafted/many/a" "$crafted/many/b" "$crafted/plain/a" "$crafted/plain/b"
    for i in $(seq 1 1000); do
        for side in a b; do
            cp tests/fixtures/pe/many_tables.dll "$crafted/many/$side/$i.dll"
            cp tests/fixtures/pe/first.dll "$crafted/plain/$side/$i.dll"
        done
    done
    touch "$crafted/.complete"
fi
many=$(best_ms 3 "$bin/quorvane-cli" compare "$crafted/many/a" "$crafted/many/b")
plain=$(best_ms 3 "$bin/quorvane-cli" compare "$crafted/plain/a" "$crafted/plain/b")
echo "2 x 1000 files of 2,700 string tables ${many} ms, of one table ${plain} ms (the block is 60 times larger)"
results+=("$(verdict "crafted version blocks / ordinary ones" "$(ratio "$many" "$plain")" 25)")
ends=$out/line-ends.dat
[ -f "$ends" ] || { printf '// quorvane data\n'; head -c 20000000 /dev/zero | tr '\0' '\n'; } > "$ends"
mkdir -p "$out/empty"
# Same names only: listed as records with no file in B, four million empty
# records would make a report of as many lines; the row measures the reading.
rss=$( { /usr/bin/time -v "$bin/quorvane-cli" compare --same-names-only --data "$ends" "$out/empty" > /dev/null || true; } 2>&1 |
       awk '/Maximum resident set size/ { print $NF }')
echo "data file of 20 MB of line ends: peak resident set $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
results+=("$(verdict "20 MB of line ends, peak RSS in MiB" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" 64)")

# 4. Peak memory for 2 x 1,000,000 files with 100 differences.
if [ -z "${QUORVANE_BENCH_QUICK:-}" ]; then
    t=$(tree 1000000 10000)
    # quorvane-cli exits 1 when files differ, as they do here.
    rss=$( { /usr/bin/time -v "$bin/quorvane-cli" compare "$t/a" "$t/b" > /dev/null || true; } 2>&1 |
           awk '/Maximum resident set size/ { print $NF }')
    mib=$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')
    echo "2 x 1000000 files, 100 differences: peak resident set ${mib} MiB"
    results+=("$(verdict "4. peak RSS in MiB" "$mib" 64)")
fi

# 6. The window: one pane read again, the Compare command against the CLI, the
# longest wait of the window's thread during a Compare of 2 x 1,000,000 files,
# and a report of 1,000,000 lines scrolled. On an X server where there is one.
if [ -x "$bin/gui_bench" ]; then
    t=$(tree 100000 100)
    display=(env QT_QPA_PLATFORM=offscreen)
    command -v xvfb-run > /dev/null && display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    gui=$("${display[@]}" "$bin/gui_bench" "$t/a" "$t/b" 2> /dev/null)
    refresh=$(awk '/^refresh_ms/ { print $2 }' <<< "$gui")
    compare=$(awk '/^compare_ms/ { print $2 }' <<< "$gui")
    cli=$(best_ms 5 "$bin/quorvane-cli" compare "$t/a" "$t/b")
    echo "window on 100000 files: pane read again ${refresh} ms; Compare ${compare} ms against quorvane-cli ${cli} ms"
    results+=("$(verdict "6. pane refresh in seconds" "$(awk -v m="$refresh" 'BEGIN { printf "%.2f", m / 1000 }')" 1)")
    results+=("$(verdict "6. window Compare / quorvane-cli" "$(ratio "$compare" "$cli")" 1.2)")
    big=$t
    [ -n "${QUORVANE_BENCH_QUICK:-}" ] || big=$(tree 1000000 10000)
    stall=$("${display[@]}" "$bin/gui_bench" --stall "$big/a" "$big/b" 2> /dev/null)
    echo "window Compare of $(basename "$big"): $(tr '\n' ' ' <<< "$stall")"
    results+=("$(verdict "6. longest stall of the window's thread in ms" "$(awk '/^longest_stall_ms/ { print $2 }' <<< "$stall")" 100)")
    cancel=$(awk '/^cancel_ms/ { print $2 }' <<< "$stall")
    if [ "${cancel:--1}" -ge 0 ]; then
        results+=("$(verdict "6. from Cancel to the report in ms" "$cancel" 100)")
    elif [ -n "${QUORVANE_BENCH_QUICK:-}" ]; then
        results+=("SKIP  6. from Cancel to the report: the comparison ended before Cancel")
    else
        results+=("FAIL  6. from Cancel to the report: the comparison ended before Cancel")
    fi
    scroll=$("${display[@]}" "$bin/gui_bench" --scroll 1000000 2> /dev/null)
    echo "report of 1000000 lines: $(tr '\n' ' ' <<< "$scroll")"
    results+=("$(verdict "6. 1,000,000-line report: worst scroll step in ms" "$(awk '/^worst_scroll_step_ms/ { print $2 }' <<< "$scroll")" 50)")
fi

# 6. Entering a folder of 200,000 files, until the window has drawn it: the Qt
# window on Xvfb and the Win32 window under Wine, each on a private X server.
# Both also give the folder's reading alone, the start in it and the way out.
seconds() { awk -v m="$(awk -v key="$1" '$1 == key { print $2 }' <<< "$2")" 'BEGIN { printf "%.2f", m / 1000 }'; }
big=$(tree 200000 1000)/a
if [ -x "$bin/gui_bench" ]; then
    qt=$(bash tests/support/with_x_server.sh "$bin/gui_bench" --enter "$big" 2> /dev/null)
    echo "Qt window, folder of 200000 files: $(tr '\n' ' ' <<< "$qt")"
    results+=("$(verdict "6. Qt window: entering 200,000 files in seconds" "$(seconds enter_ms "$qt")" 2)")
fi
bash scripts/build.sh bench-windows
WINEPREFIX=$(bash tests/support/make_wine_prefix.sh)
export WINEPREFIX
win32=$(bash tests/support/with_x_server.sh bash tests/support/wine_run.sh \
            "$PWD/build-bench-windows/bin/win32_gui_bench.exe" "Z:$(cd "$big" && pwd)" 2> /dev/null)
"$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2> /dev/null || true
rm -rf "$WINEPREFIX"
unset WINEPREFIX
echo "Win32 window under Wine, folder of 200000 files: $(tr '\n' ' ' <<< "$win32")"
results+=("$(verdict "6. Win32 window under Wine: entering 200,000 files in seconds" "$(seconds enter_ms "$win32")" 2)")

# 8. The contents: 2 x 1,000 files of 1 MiB with 36 real differences,
# compared with --facts all, against sha256sum over both trees.
contents=$(bash bench/contents_bench.sh "$bin/quorvane-cli" "$out")
contentsMs=$(awk '/^contents_ms/ { print $2 }' <<< "$contents")
sha256sumMs=$(awk '/^sha256sum_ms/ { print $2 }' <<< "$contents")
echo "contents of 2 x 1000 files of 1 MiB, 36 differing: quorvane-cli compare --facts all ${contentsMs} ms," \
     "sha256sum over both trees ${sha256sumMs} ms"
results+=("$(verdict "8. compare --facts all / sha256sum" "$(ratio "$contentsMs" "$sha256sumMs")" 0.6)")
found=$(awk '/^differing/ { print $2 }' <<< "$contents")
if [ "$found" = 36 ]; then results+=("PASS  8. differing files found: $found of 36")
else results+=("FAIL  8. differing files found: $found of 36"); fi
signalMs=$(awk '/^signal_ms/ { print $2 }' <<< "$contents")
echo "a signal during the read of a pair of 16 GiB files ends the run in ${signalMs} ms at worst"
results+=("$(verdict "8. from SIGINT or SIGTERM during a read to the end in ms" "$signalMs" 100)")

# 7. A fleet: 50 hosts on this machine through Ansible (the collection's
# fleet_check, 10 forks), against the same 50 comparisons by quorvane-cli one
# after the other. The difference is what Ansible costs; the row holds the
# report to its 50 hosts.
fleet=$(bash bench/fleet_bench.sh "$bin/quorvane-cli" "$out")
fleetMs=$(awk '/^fleet_ms/ { print $2 }' <<< "$fleet")
sequentialMs=$(awk '/^sequential_ms/ { print $2 }' <<< "$fleet")
echo "fleet of 50 hosts, 1000 files each: ansible-playbook quorvane.check.fleet_check -f 10 ${fleetMs} ms," \
     "50 quorvane-cli runs one after the other ${sequentialMs} ms;" \
     "Ansible's cost $(awk -v f="$fleetMs" -v s="$sequentialMs" 'BEGIN { printf "%.0f", (f - s) / 50 }') ms a host"
results+=("$(verdict "7. fleet of 50 hosts: hosts in the report" "$(awk '/^hosts_in_report/ { print $2 }' <<< "$fleet")" 50 min)")

echo
printf '%s\n' "${results[@]}"
! printf '%s\n' "${results[@]}" | grep -q '^FAIL'
