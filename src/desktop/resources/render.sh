#!/usr/bin/env bash
# Renders the hand-written SVG masters into the PNGs built into the program:
# the background pictures at their 482-pixel size, the diagrams of the
# written-answer drills at the size their SVG gives, each also at twice its
# size (crisp on high-DPI screens), and the two sections' icons at the
# sizes desktops ask for. Needs rsvg-convert and ImageMagick; run it after changing an SVG and
# commit the PNGs. With picture names as arguments (e.g. "start"), only those
# pictures are rendered.
set -euo pipefail
cd "$(dirname "$0")"

# The square background pictures stand behind the menus at a fixed size.
backgrounds=" start mode practice "

render() {
  local name=$1 svg=pictures/$1.svg
  local one=(-z 1) two=(-z 2)
  if [[ $backgrounds == *" $name "* ]]; then
    one=(-w 482 -h 482)
    two=(-w 964 -h 964)
  fi
  # Opaque pictures are stored without an alpha channel: Qt then draws
  # them as they are decoded, without a converted copy.
  rsvg-convert "${one[@]}" -b white "$svg" | convert - -alpha off -strip "PNG24:pictures/${name}.png"
  rsvg-convert "${two[@]}" -b white "$svg" | convert - -alpha off -strip "PNG24:pictures/${name}@2x.png"
}

if (($# > 0)); then
  for name in "$@"; do render "$name"; done
  exit 0
fi
for svg in pictures/*.svg; do
  render "$(basename "$svg" .svg)"
done
# The examination's icon in icons/, the practice section's in icons/practice/;
# each drawn from its simplified master at the two smallest sizes.
for size in 16 24; do
  rsvg-convert -w "$size" -h "$size" icons/small.svg -o "icons/${size}.png"
  rsvg-convert -w "$size" -h "$size" icons/small-practice.svg -o "icons/practice/${size}.png"
done
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" icons/com.example.ZikaoEnglishOne.svg -o "icons/${size}.png"
  rsvg-convert -w "$size" -h "$size" icons/com.example.ZikaoEnglishOne.Practice.svg \
    -o "icons/practice/${size}.png"
done
