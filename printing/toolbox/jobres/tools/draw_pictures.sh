#!/usr/bin/env bash
# Draws the toolbox's pictures with ImageMagick into a folder:
#   draw_pictures.sh <folder>
# Every picture lies on a key colour that its top-left pixel carries, and
# holds a marker block in its middle of colour (200, id / 256, id % 256), so
# that a test reading a drawn window can tell which picture it shows. The
# ink gauges (1100 to 1135, nine per pen) fill 0 to 8 eighths of their
# height in the pen's colour.
set -euo pipefail
out=$1
mkdir -p "$out"
key="rgb(0,128,128)"
marker() { echo "rgb(200,$(( $1 / 256 )),$(( $1 % 256 )))"; }

# picture <id> <width> <height> <face colour>: a framed face with its marker.
picture() {
  local id=$1 w=$2 h=$3 face=$4 cx=$(( $2 / 2 )) cy=$(( $3 / 2 ))
  convert -size "${w}x${h}" "xc:$key" -fill "$face" -stroke black -draw "rectangle 2,2 $(( w - 3 )),$(( h - 3 ))" \
    -stroke none -fill "$(marker "$id")" -draw "rectangle $(( cx - 3 )),$(( cy - 3 )) $(( cx + 2 )),$(( cy + 2 ))" \
    -type TrueColor "BMP3:$out/$id.bmp"
}

# gauge <id> <eighths> <pen colour>
gauge() {
  local id=$1 level=$2 pen=$3 w=24 h=66
  local top=$(( 2 + (64 - 8 * level) ))
  local args=(-size "${w}x${h}" "xc:rgb(255,255,255)" -fill none -stroke black -draw "rectangle 0,0 $(( w - 1 )),$(( h - 1 ))")
  if (( level > 0 )); then args+=(-stroke none -fill "$pen" -draw "rectangle 2,$top $(( w - 3 )),$(( h - 3 ))"); fi
  args+=(-stroke none -fill "$(marker "$id")" -draw "rectangle 9,2 14,5")
  convert "${args[@]}" -type TrueColor "BMP3:$out/$id.bmp"
}

# icon <id> <face colour>
icon() {
  local id=$1 face=$2
  convert -size 32x32 xc:none -fill "$face" -stroke black -draw "rectangle 3,8 28,25" -stroke none \
    -fill "$(marker "$id")" -draw "rectangle 13,13 18,18" -define icon:auto-resize=32 "ICO:$out/$id.ico"
}

# The about pictures of the model groups, the product picture, the page
# headers, the frames, the cable test pictures and the status pictures.
for id in 102 115 926; do picture "$id" 64 48 "rgb(224,224,224)"; done
picture 143 96 64 "rgb(240,240,200)"
for id in 206 207 208; do picture "$id" 200 24 "rgb(200,220,255)"; done
picture 711 48 48 "rgb(220,220,220)"
picture 712 48 48 "rgb(230,230,230)"
picture 732 80 60 "rgb(200,255,200)"
picture 962 80 60 "rgb(255,220,200)"
# The maintenance pictures: alignment, cleaning, test page and cable test.
for id in 720 721 723 724 725 726 729 730 731; do picture "$id" 80 60 "rgb(210,230,255)"; done
picture 733 80 60 "rgb(255,200,200)"
for id in 2162 2163 2164; do picture "$id" 96 64 "rgb(200,240,200)"; done
for id in 2165 2166 2167 2168 2169; do picture "$id" 96 64 "rgb(255,200,200)"; done
# Gauges: cyan 1100+, yellow 1109+, black 1118+, magenta 1127+.
for n in 0 1 2 3 4 5 6 7 8; do
  gauge $(( 1100 + n )) "$n" "rgb(0,160,224)"
  gauge $(( 1109 + n )) "$n" "rgb(240,220,0)"
  gauge $(( 1118 + n )) "$n" "rgb(32,32,32)"
  gauge $(( 1127 + n )) "$n" "rgb(220,0,140)"
done
for id in 202 208 666 667 668; do icon "$id" "rgb(192,192,192)"; done
for id in 203 209; do icon "$id" "rgb(255,64,64)"; done
