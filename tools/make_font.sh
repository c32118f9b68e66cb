#!/bin/sh
# Builds the game's font: a subset of Noto Sans CJK SC holding printable ASCII, Latin-1, the
# characters listed in tools/font_chars.txt, the common Chinese characters (GB2312 level 1) and
# every character used in content/**/*.json.
# One font must carry both Latin and Chinese (SDL_ttf has no fallback chain), and the full
# collection is ~20 MB, so only what the game can show is kept.
# Usage: tools/make_font.sh   (run from anywhere; writes content/font/buzzpaw.ttf and -bold.ttf)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NOTO=/usr/share/fonts/opentype/noto
SC_INDEX=2  # Noto Sans CJK SC inside the .ttc collections
OUT="$ROOT/content/font"
CHARS=$(mktemp)
trap 'rm -f "$CHARS"' EXIT

/usr/bin/python3 - "$ROOT" "$CHARS" <<'PY'
import glob, json, sys
root, out = sys.argv[1], sys.argv[2]
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
with open(f"{root}/tools/font_chars.txt", encoding="utf-8") as f:
    for line in f:
        if not line.startswith("#"):
            chars |= set(line.strip())

def walk(value):
    if isinstance(value, str):
        chars.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            walk(k); walk(v)
    elif isinstance(value, list):
        for v in value:
            walk(v)

# The common Chinese characters (GB2312 level 1): texts that come from the server, such as the
# new-version popup's change list, are not known when the font is made.
for hi in range(0xB0, 0xD8):
    for lo in range(0xA1, 0xFF):
        try:
            chars.add(bytes([hi, lo]).decode("gb2312"))
        except UnicodeDecodeError:
            pass

for path in glob.glob(f"{root}/content/**/*.json", recursive=True):
    try:
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    except (OSError, ValueError) as e:
        print(f"make_font: skipping {path}: {e}", file=sys.stderr)
chars = sorted(c for c in chars if c.isprintable() or c == " ")
with open(out, "w", encoding="utf-8") as f:
    f.write("".join(chars))
print(f"make_font: {len(chars)} characters")
PY

mkdir -p "$OUT"
for style in Regular Bold; do
  name=buzzpaw
  [ "$style" = Bold ] && name=buzzpaw-bold
  pyftsubset "$NOTO/NotoSansCJK-$style.ttc" --font-number=$SC_INDEX \
    --text-file="$CHARS" --output-file="$OUT/$name.ttf" \
    --layout-features='kern,liga,locl' --notdef-outline --desubroutinize
  echo "make_font: $OUT/$name.ttf $(wc -c < "$OUT/$name.ttf") bytes"
done
