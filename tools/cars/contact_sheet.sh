#!/usr/bin/env bash
# Draws every car of the catalogue from the side and from three quarters ahead, and lays the pictures out in one
# grid with each car's identifier, name and style: the sheet to look at after changing the car generator.
#   tools/cars/contact_sheet.sh [OUT.png] [IDS...]     (default: cars-contact-sheet.png, every car)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-cars-contact-sheet.png}"
shift || true
playtest=build/release/tools/playtest/playtest
script=tests/play/cars/car_picture.json
catalogue=data/cars/catalogue.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ids=("$@")
if [ ${#ids[@]} -eq 0 ]; then
  mapfile -t ids < <(grep -o '"id": [0-9]*' "$catalogue" | grep -o '[0-9]*')
fi
label() {  # "24 Meridian (Saloon)" from the car's line of the catalogue
  local line
  line=$(grep "\"id\": $1," "$catalogue")
  local name style
  name=$(sed -n 's/.*"name": "\([^"]*\)".*/\1/p' <<<"$line")
  style=$(sed -n 's/.*"style": "\([^"]*\)".*/\1/p' <<<"$line")
  echo "$1 ${name:-?} ($style)"
}
draw() {
  "$playtest" "$script" --car "$1" --out "$work/$1" >/dev/null 2>"$work/$1.log" || echo "car $1: the picture failed" >&2
}
export -f draw
export playtest script work
printf '%s\n' "${ids[@]}" | xargs -P 2 -I{} bash -c 'draw {}'
tiles=()
for id in "${ids[@]}"; do
  [ -f "$work/$id/side.png" ] || continue
  convert \( "$work/$id/side.png" -crop 640x170+0+90 +repage \) \
    \( "$work/$id/three_quarter.png" -crop 640x250+0+75 +repage \) -append -resize 50% -background '#202428' -fill white -font DejaVu-Sans -pointsize 14 \
    label:"$(label "$id")" -gravity center -append "$work/tile_$id.png"
  tiles+=("$work/tile_$id.png")
done
montage "${tiles[@]}" -tile 8x -geometry +4+4 -background '#101214' "$out"
echo "$out: ${#tiles[@]} cars"
