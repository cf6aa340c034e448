#!/usr/bin/env bash
# Makes two folders a/ and b/ of N PE files each: the committed fixtures copied
# over and over, and one in ten a larger file with megabytes of data in front
# of its version resource. Every tenth file of b is a newer build.
#   bash bench/make_pe_tree.sh DIR N
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:?folder}")
n=${2:?count}
mkdir -p "$out/a" "$out/b" "$out/big"
bash tests/fixtures/pe/build.sh --big "$out/big" > /dev/null
fixtures=(tests/fixtures/pe/*.dll)
bigs=("$out"/big/*.dll)
for ((i = 0; i < n; i++)); do
    name=$(printf 'lib%05d.dll' "$i")
    if ((i % 10 == 5)); then
        src=${bigs[$((i / 10 % ${#bigs[@]}))]}
    else
        src=${fixtures[$((i % ${#fixtures[@]}))]}
    fi
    cp "$src" "$out/a/$name"
    if ((i % 10 == 0)); then cp tests/fixtures/pe/first_v2.dll "$out/b/$name"; else cp "$src" "$out/b/$name"; fi
done
touch -d '2002-01-29 09:05:08' "$out"/a/* "$out"/b/*
