#!/usr/bin/env bash
# Renders the hand-written SVG masters into the PNGs built into the program:
# the background pictures at their 482-pixel size and at twice that (crisp
# on high-DPI screens) and the icon at the sizes desktops ask for. Needs rsvg-convert;
# run it after changing an SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for svg in pictures/*.svg; do
  name=$(basename "$svg" .svg)
  # Opaque pictures are stored without an alpha channel: Qt then draws
  # them as they are decoded, without a converted copy.
  rsvg-convert -w 482 -h 482 -b white "$svg" | convert - -alpha off -strip "PNG24:pictures/${name}.png"
  rsvg-convert -w 964 -h 964 -b white "$svg" | convert - -alpha off -strip "PNG24:pictures/${name}@2x.png"
done
for size in 16 24; do
  rsvg-convert -w "$size" -h "$size" icons/small.svg -o "icons/${size}.png"
done
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" icons/com.example.ZikaoEnglishOne.svg -o "icons/${size}.png"
done
