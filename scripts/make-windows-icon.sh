#!/usr/bin/env bash
# Makes resources/win32/BraskSerwis.ico, the Windows program's icon (one 48 x 48 image in 24-bit
# colour), from resources/BraskSerwis.png with ImageMagick. The committed file is the output;
# run this only when the picture changes.
set -euo pipefail
cd "$(dirname "$0")/../resources"
size=48
pixels=$(mktemp)
trap 'rm -f "$pixels"' EXIT
# Bottom-up rows of blue, green, red bytes: the order of a Windows bitmap.
convert BraskSerwis.png -resize ${size}x${size}! -flip -depth 8 bgr:"$pixels"
python3 - "$pixels" "$size" win32/BraskSerwis.ico <<'PY'
import struct, sys
pixels, size, out = open(sys.argv[1], "rb").read(), int(sys.argv[2]), sys.argv[3]
row = size * 3
assert len(pixels) == row * size and row % 4 == 0
mask_row = ((size + 31) // 32) * 4  # the AND mask: all 0, every pixel opaque
image = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
image += pixels + bytes(mask_row * size)
header = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
open(out, "wb").write(header + entry + image)
PY
echo "wrote resources/win32/BraskSerwis.ico"
