#!/usr/bin/env bash
# Draws the auto-prompt window's skin pictures with ImageMagick: for each
# state (F floating, H top or bottom, V left or right) its background with
# the title and every hot spot's button, and each button highlighted alone.
# Usage: draw_prompt_skin.sh <layout file> <output directory> <prefix> normal|contrast
set -euo pipefail
layout=$1 out=$2 prefix=$3 look=$4
mkdir -p "$out"
if [ "$look" = contrast ]; then
  back='rgb(0,0,0)' band='rgb(0,0,0)' title='rgb(255,255,255)'
  face='rgb(0,0,0)' edge='rgb(255,255,255)' ink='rgb(255,255,255)'
  hot='rgb(255,255,0)' hot_edge='rgb(255,255,255)' hot_ink='rgb(0,0,0)'
else
  back='rgb(222,232,246)' band='rgb(40,96,170)' title='rgb(255,255,255)'
  face='rgb(250,250,252)' edge='rgb(120,140,170)' ink='rgb(20,30,50)'
  hot='rgb(255,214,110)' hot_edge='rgb(200,120,0)' hot_ink='rgb(20,30,50)'
fi
font=DejaVu-Sans
button() {  # fill, stroke, ink, x, y, width, height, label: the draw arguments
  local x2=$(($4 + $6 - 1)) y2=$(($5 + $7 - 1))
  printf '%s\n' -fill "$1" -stroke "$2" -strokewidth 2 -draw "roundrectangle $4,$5 $x2,$y2 6,6" \
    -stroke none -fill "$3" -pointsize 11 -draw "text $(($4 + 6)),$(($5 + $7 / 2 + 4)) '$8'"
}
for state in F H V; do
  case $state in
    F) size=300x120 band_draw="rectangle 0,0 299,27" title_at="12,19" title_text='Lumaro Manager' ;;
    H) size=620x40 band_draw="rectangle 0,0 87,39" title_at="10,25" title_text='Lumaro' ;;
    V) size=76x424 band_draw="rectangle 0,0 75,27" title_at="8,19" title_text='Lumaro' ;;
  esac
  lower=$(echo "$state" | tr 'A-Z' 'a-z')
  args=(-size "$size" "xc:$back" -fill "$band" -draw "$band_draw"
        -font "$font" -fill "$title" -pointsize 12 -draw "text $title_at '$title_text'")
  while read -r s n x y w h label; do
    [ "$s" = "$state" ] || continue
    mapfile -t drawn < <(button "$face" "$edge" "$ink" "$x" "$y" "$w" "$h" "$label")
    args+=("${drawn[@]}")
    mapfile -t lit < <(button "$hot" "$hot_edge" "$hot_ink" 0 0 "$w" "$h" "$label")
    convert -size "${w}x${h}" "xc:$back" -font "$font" "${lit[@]}" -type TrueColor \
      "BMP3:$out/${prefix}_${lower}${n}.bmp"
  done < <(grep -v '^#' "$layout")
  convert "${args[@]}" -type TrueColor "BMP3:$out/${prefix}_${lower}.bmp"
done
