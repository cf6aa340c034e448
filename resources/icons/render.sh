#!/usr/bin/env bash
# Renders the program icon's 32 x 32 PNG from its SVG. Needs ImageMagick
# (apt-get install imagemagick librsvg2-bin); the PNG is committed, so the
# build never needs this.
set -euo pipefail
cd "$(dirname "$0")"
if command -v rsvg-convert > /dev/null; then
    rsvg-convert -w 32 -h 32 quorvane.svg -o quorvane-32.png
else
    /usr/bin/convert -background none -density 96 quorvane.svg -resize 32x32 quorvane-32.png
fi
