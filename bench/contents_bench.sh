#!/usr/bin/env bash
# The contents compared: 2 x 1,000 files of 1 MiB of random bytes, 36 of them
# with one byte changed in B (size and time kept), compared with --facts all
# against sha256sum over both trees (one process, one thread), warm: every
# command runs once before the best of several runs is taken. Also checks that
# the comparison found the 36 and no other.
# Prints "contents_ms N", "sha256sum_ms N" and "differing N".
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
    # One byte a file, somewhere in it, every 27th file.
    for ((i = 0; i < changed; i++)); do
        f=$work/b/f$((i * 27)).bin
        printf '\x5a' | dd of="$f" bs=1 seek=$(( (i * 29123) % 1048576 )) conv=notrunc status=none
        touch -r "$work/a/f$((i * 27)).bin" "$f"
    done
    touch "$work/.complete"
fi

best_ms() {  # RUNS command...: the best wall time in milliseconds, after a run that warms up
    local runs=$1 best= r start end ms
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
echo "differing $("$cli" compare --facts all "$work/a" "$work/b" | tail -n 1 | cut -d' ' -f1)"
