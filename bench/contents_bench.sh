#!/usr/bin/env bash
# The contents compared: 2 x 1,000 files of 1 MiB of random bytes, 36 of them
# with one byte changed in B (size and time kept), compared with --facts all
# against sha256sum over both trees (one process, one thread), warm: every
# command runs once before the best of several runs is taken. Also checks that
# the comparison found the 36 and no other, and measures how long a signal
# (SIGINT, SIGTERM) takes to end a comparison in the middle of reading a pair
# of 16 GiB files (sparse: no block on the disk), the worst of six.
# Prints "contents_ms N", "sha256sum_ms N", "differing N" and "signal_ms N".
#   contents_bench.sh QUORVANE_CLI OUT_DIR
set -euo pipefail
cli=$(realpath "$1")
out=$(realpath "$2")
files=1000 changed=36
work=$out/contents-$files

if [ ! -f "$work/.complete" ]; then
    rm -rf "$work"
    mkdir -p "$work/a" "$work/b"
    for ((i = 0; i < files; i++)); do
        head -c 1048576 /dev/urandom > "$work/a/f$i.bin"
        cp -p "$work/a/f$i.bin" "$work/b/f$i.bin"
    done
    # One byte a file, somewhere in it, every 27th file: its bits inverted,
    # so that the byte written is never the one that stood there.
    for ((i = 0; i < changed; i++)); do
        f=$work/b/f$((i * 27)).bin
        at=$(( (i * 29123) % 1048576 ))
        byte=$(od -An -tu1 -j "$at" -N1 "$f" | tr -d ' ')
        printf "\\$(printf '%03o' $((255 - byte)))" |
            dd of="$f" bs=1 seek="$at" conv=notrunc status=none
        touch -r "$work/a/f$((i * 27)).bin" "$f"
    done
    touch "$work/.complete"
fi

best_ms() {  # RUNS command...: the best wall time in milliseconds, after a run that warms up
    local runs=$1 best='' r start end ms
    shift
    "$@" > /dev/null 2>&1 || [ $? -eq 1 ]
    for ((r = 0; r < runs; r++)); do
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1 || [ $? -eq 1 ]
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

echo "contents_ms $(best_ms 5 "$cli" compare --facts all "$work/a" "$work/b")"
echo "sha256sum_ms $(best_ms 3 sha256sum -b "$work"/a/*.bin "$work"/b/*.bin)"
# The count of differing files stands on the line after the summary's heading
# (the last line counts the files on one side only).
echo "differing $("$cli" compare --facts all "$work/a" "$work/b" |
    awk 'heading { print $1; exit } /^差異ﾌｧｲﾙ数 \/ 同名ﾌｧｲﾙ数$/ { heading = 1 }')"

# From the signal to the program's end, once it is reading the pair through.
mkdir -p "$work/huge/a" "$work/huge/b"
for side in a b; do
    [ -f "$work/huge/$side/huge.bin" ] || truncate -s 16G "$work/huge/$side/huge.bin"
done
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$1/io" 2> /dev/null || echo -1; }
worst=0
# With job control, as in a terminal: a shell without it starts background
# commands with SIGINT ignored.
set -m
for signal in INT TERM INT TERM INT TERM; do
    "$cli" compare --facts all "$work/huge/a" "$work/huge/b" > /dev/null 2>&1 &
    pid=$!
    for ((wait = 0; wait < 3000; wait++)); do  # 30 s at most
        read=$(bytes_read "$pid")
        if [ "${read:--1}" -lt 0 ] || [ "$read" -ge $((256 << 20)) ]; then break; fi
        sleep 0.01
    done
    start=$(date +%s%N)
    kill -s "$signal" "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$ms" -gt "$worst" ] && worst=$ms
done
set +m
echo "signal_ms $worst"
