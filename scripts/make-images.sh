#!/usr/bin/env bash
# Draws the banner (710 x 100 JPEG) and the icon (48 x 48, 24-bit) under resources/ with
# ImageMagick. The committed files are the output; run this only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")/../resources"
font=DejaVu-Sans-Bold
font_regular=DejaVu-Sans

# A chip: a square body with four pins on each side, drawn at the given origin and size.
chip() {
  local x=$1 y=$2 s=$3 pin=$4 colour=$5
  local draw="fill $colour rectangle $x,$y $((x + s)),$((y + s))"
  local step=$((s / 5)) i
  for i in 1 2 3 4; do
    local p=$((i * step))
    draw+=" rectangle $((x + p - 1)),$((y - pin)) $((x + p + 1)),$y"
    draw+=" rectangle $((x + p - 1)),$((y + s)) $((x + p + 1)),$((y + s + pin))"
    draw+=" rectangle $((x - pin)),$((y + p - 1)) $x,$((y + p + 1))"
    draw+=" rectangle $((x + s)),$((y + p - 1)) $((x + s + pin)),$((y + p + 1))"
  done
  echo "$draw"
}

convert -size 710x100 gradient:'#3a3d42'-'#1c1d20' \
  -fill '#e0832f' -draw 'rectangle 0,94 709,99' \
  -draw "$(chip 26 22 50 8 '#e0832f')" \
  -fill '#2a2c30' -draw 'rectangle 36,32 66,62' \
  -fill '#f2f2f2' -font "$font" -pointsize 34 -annotate +104+52 'Brask Serwis' \
  -fill '#b8bcc2' -font "$font_regular" -pointsize 16 \
  -annotate +106+78 'Etykiety i raporty sprzętu komputerowego' \
  -strip -quality 90 BraskSerwisBanner.jpg

convert -size 48x48 xc:'#2a2c30' \
  -draw "$(chip 11 11 26 6 '#e0832f')" \
  -fill '#2a2c30' -draw 'rectangle 17,17 31,31' \
  -fill '#f2f2f2' -font "$font" -pointsize 13 -gravity center -annotate +0+0 'B' \
  -strip -depth 8 -type TrueColor -define png:color-type=2 PNG24:BraskSerwis.png
