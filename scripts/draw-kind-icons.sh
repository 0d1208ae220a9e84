#!/usr/bin/env bash
# Draws the 32 gadget-kind icons of the toolbox into src/resources/icons/.
# Run by hand when a picture changes; the PNGs are committed and embedded
# at build time, so ImageMagick is not needed to build.
# Every icon is 34 x 24 pixels, the canvas kind 35 x 24.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/src/resources/icons
mkdir -p "$out"

font=DejaVu-Sans
bold=DejaVu-Sans-Bold
mono=DejaVu-Sans-Mono
face='#e6e6e6'     # widget face
edge='#6a6a6a'     # widget outline
dark='#303030'
sel='#3875d7'      # selection blue
ink='#9a9a9a'      # grey "text" lines

# icon NAME [WIDTH] -- ImageMagick drawing arguments...
icon() {
  local name=$1 w=34
  shift
  if [[ $1 =~ ^[0-9]+$ ]]; then w=$1; shift; fi
  convert -size "${w}x24" xc:none -strokewidth 1 "$@" -strip \
    -define png:exclude-chunks=date,time "PNG32:$out/$name.png"
}

icon button \
  -fill "$face" -stroke "$edge" -draw 'roundrectangle 1.5,3.5 32.5,20.5 4,4' \
  -stroke white -draw 'line 4,5 29,5' \
  -stroke none -fill "$dark" -font "$bold" -pointsize 10 -gravity center -annotate +0+0 'OK'

icon buttonimage \
  -fill "$face" -stroke "$edge" -draw 'roundrectangle 1.5,3.5 32.5,20.5 4,4' \
  -fill '#9cd0ff' -stroke '#406080' -draw 'rectangle 9.5,6.5 24.5,17.5' \
  -stroke none -fill '#3c9a3c' -draw 'polygon 10,17 14,11 17,14 20,10 24,17' \
  -fill '#ffd400' -draw 'circle 20,9 21.5,9'

icon calendar \
  -fill white -stroke "$edge" -draw 'rectangle 5.5,2.5 28.5,22.5' \
  -fill '#c83030' -stroke none -draw 'rectangle 6,3 28,7' \
  -fill "$dark" -draw 'rectangle 10,1 11,4' -draw 'rectangle 22,1 23,4' \
  -fill "$dark" \
  -draw 'rectangle 8,10 9,11' -draw 'rectangle 12,10 13,11' -draw 'rectangle 16,10 17,11' -draw 'rectangle 20,10 21,11' -draw 'rectangle 24,10 25,11' \
  -draw 'rectangle 8,14 9,15' -draw 'rectangle 12,14 13,15' -draw 'rectangle 20,14 21,15' -draw 'rectangle 24,14 25,15' \
  -draw 'rectangle 8,18 9,19' -draw 'rectangle 12,18 13,19' -draw 'rectangle 16,18 17,19' -draw 'rectangle 20,18 21,19' \
  -fill "$sel" -draw 'rectangle 15,13 18,16'

icon canvas 35 \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 33.5,22.5' \
  -stroke none -fill '#ffd400' -draw 'rectangle 4,12 12,19' \
  -fill '#2f6fd8' -draw 'circle 25,15 25,20' \
  -fill none -stroke '#d02020' -strokewidth 2 -draw 'bezier 4,8 10,2 16,12 22,5' \
  -stroke '#8a5a20' -strokewidth 2 -draw 'line 29,3 22,10' \
  -stroke none -fill "$dark" -draw 'polygon 22,10 20,13 23,11'

icon checkbox \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,6.5 11.5,16.5' \
  -fill none -stroke '#1a8a1a' -strokewidth 2 -draw 'polyline 3,11 6,14 11,6' \
  -strokewidth 1 -stroke "$ink" -draw 'line 15,9 31,9' -draw 'line 15,14 27,14'

icon combobox \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,5.5 32.5,18.5' \
  -fill "$face" -draw 'rectangle 22.5,5.5 32.5,18.5' \
  -stroke none -fill "$dark" -draw 'polygon 24,10 31,10 27.5,14' \
  -stroke "$ink" -draw 'line 4,12 18,12'

icon container \
  -fill '#ececec' -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -fill none -stroke '#a8a8a8' -draw 'rectangle 3.5,3.5 30.5,20.5' \
  -fill "$face" -stroke "$edge" -draw 'roundrectangle 6.5,6.5 20.5,11.5 2,2' \
  -fill white -draw 'rectangle 6.5,14.5 27.5,18.5'

icon date \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,5.5 32.5,18.5' \
  -fill "$face" -draw 'rectangle 24.5,5.5 32.5,18.5' \
  -stroke none -fill "$dark" -draw 'polygon 26,10 31,10 28.5,13' \
  -font "$font" -pointsize 7 -annotate +3+15 '31.12'

icon editor \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -fill "$face" -draw 'rectangle 26.5,1.5 32.5,22.5' \
  -fill '#a0a0a0' -stroke none -draw 'rectangle 28,5 31,11' \
  -stroke "$dark" -draw 'line 4,5 22,5' -draw 'line 4,9 19,9' -draw 'line 4,13 23,13' -draw 'line 4,17 14,17' \
  -stroke "$sel" -draw 'line 15,15 15,19'

# folder X Y: sets F to the drawing arguments of a small yellow folder at
# (X, Y), 8 x 7 pixels.
folder() {
  local x=$1 y=$2
  F=(-fill '#f0c040' -stroke '#a07810'
     -draw "polygon $x.5,$((y+1)).5 $((x+3)).5,$((y+1)).5 $((x+4)).5,$y.5 $((x+7)).5,$y.5 $((x+7)).5,$((y+6)).5 $x.5,$((y+6)).5")
}

folder 4 8; f1=("${F[@]}")
icon explorercombo \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,5.5 32.5,18.5' \
  -fill "$face" -draw 'rectangle 23.5,5.5 32.5,18.5' \
  -stroke none -fill "$dark" -draw 'polygon 25,10 31,10 28,14' \
  "${f1[@]}" \
  -stroke "$ink" -draw 'line 14,12 20,12'

folder 4 3; f1=("${F[@]}"); folder 4 9; f2=("${F[@]}"); folder 4 15; f3=("${F[@]}")
icon explorerlist \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  "${f1[@]}" "${f2[@]}" "${f3[@]}" \
  -stroke "$ink" -draw 'line 14,6 28,6' -draw 'line 14,12 26,12' -draw 'line 14,18 29,18'

folder 3 2; f1=("${F[@]}"); folder 12 9; f2=("${F[@]}"); folder 12 15; f3=("${F[@]}")
icon explorertree \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -stroke '#909090' -draw 'line 7,9 7,19' -draw 'line 7,12.5 11,12.5' -draw 'line 7,18.5 11,18.5' \
  "${f1[@]}" "${f2[@]}" "${f3[@]}" \
  -stroke "$ink" -draw 'line 14,5 28,5'

icon frame \
  -fill none -stroke "$edge" -draw 'polyline 4,8.5 1.5,8.5 1.5,21.5 32.5,21.5 32.5,8.5 29,8.5' \
  -stroke none -fill "$dark" -font "$font" -pointsize 7 -annotate +5+11 'Frame'

icon hyperlink \
  -fill '#1a4fd0' -stroke none -font "$font" -pointsize 11 -annotate +2+15 'link' \
  -stroke '#1a4fd0' -draw 'line 2,17 25,17' \
  -stroke none -fill "$dark" -draw 'polygon 24,9 24,21 27,18 30,23 32,22 29,17 33,17'

icon image \
  -fill '#fdfdfd' -stroke "$edge" -draw 'rectangle 3.5,1.5 30.5,22.5' \
  -fill '#9cd0ff' -stroke none -draw 'rectangle 5,3 29,21' \
  -fill '#ffd400' -draw 'circle 23,8 25.5,8' \
  -fill '#3c9a3c' -draw 'polygon 5,21 12,10 18,17 22,13 29,21'

icon ipaddress \
  -fill white -stroke "$edge" -draw 'rectangle 0.5,5.5 33.5,18.5' \
  -stroke none -fill "$dark" -font DejaVu-Sans-Condensed -pointsize 7 -annotate +2+15 '10.0.0.1'

icon listicon \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -fill "$face" -draw 'rectangle 1.5,1.5 32.5,6.5' \
  -draw 'line 16.5,1.5 16.5,6.5' \
  -stroke none -fill '#4a90e0' -draw 'rectangle 4,9 7,12' -draw 'rectangle 4,15 7,18' \
  -stroke "$ink" -draw 'line 9,10.5 14,10.5' -draw 'line 9,16.5 14,16.5' \
  -draw 'line 19,10.5 29,10.5' -draw 'line 19,16.5 27,16.5'

icon listview \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -stroke none -fill "$sel" -draw 'rectangle 2,8 32,12' \
  -stroke "$ink" -draw 'line 5,5 24,5' -draw 'line 5,15 27,15' -draw 'line 5,19 21,19' \
  -stroke white -draw 'line 5,10 26,10'

icon opengl \
  -fill '#202020' -stroke none -draw 'rectangle 1,1 32,22' \
  -fill '#e04040' -draw 'polygon 9,9 19,9 19,20 9,20' \
  -fill '#40c040' -draw 'polygon 9,9 14,4 24,4 19,9' \
  -fill '#4070e0' -draw 'polygon 19,9 24,4 24,15 19,20'

icon option \
  -fill white -stroke "$edge" -draw 'circle 6.5,11.5 6.5,6.5' \
  -stroke none -fill "$dark" -draw 'circle 6.5,11.5 6.5,9' \
  -stroke "$ink" -draw 'line 15,9 31,9' -draw 'line 15,14 27,14'

icon panel \
  -fill "$face" -stroke "$edge" -draw 'rectangle 1.5,7.5 32.5,22.5' \
  -fill '#d0d0d0' -draw 'roundrectangle 13.5,3.5 23.5,9.5 1,1' \
  -fill "$face" -draw 'roundrectangle 2.5,1.5 13.5,9.5 1,1' \
  -stroke none -draw 'rectangle 3,7 13,8' \
  -stroke "$ink" -draw 'line 5,14 26,14' -draw 'line 5,18 20,18'

icon progressbar \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,7.5 32.5,16.5' \
  -stroke none -fill '#38b038' -draw 'rectangle 3,9 20,15'

icon scintilla \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -fill "$face" -stroke none -draw 'rectangle 2,2 7,22' \
  -stroke '#9a9a9a' -draw 'line 4,5 5,5' -draw 'line 4,9 5,9' -draw 'line 4,13 5,13' -draw 'line 4,17 5,17' \
  -stroke '#1a3fc0' -draw 'line 10,5 16,5' -draw 'line 10,13 15,13' \
  -stroke '#202020' -draw 'line 18,5 28,5' -draw 'line 13,9 20,9' \
  -stroke '#c02020' -draw 'line 22,9 29,9' -draw 'line 17,13 25,13' \
  -stroke '#2a8a2a' -draw 'line 10,17 27,17'

icon scrollarea \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -fill '#c8dcf4' -stroke '#6a8ab0' -draw 'rectangle 4.5,4.5 30,21' \
  -fill "$face" -stroke "$edge" -draw 'rectangle 26.5,1.5 32.5,22.5' -draw 'rectangle 1.5,17.5 32.5,22.5' \
  -draw 'line 26.5,17.5 26.5,22.5' \
  -fill '#a0a0a0' -stroke none -draw 'rectangle 28,4 31,9' -draw 'rectangle 4,19 12,21'

icon scrollbar \
  -fill "$face" -stroke "$edge" -draw 'rectangle 1.5,7.5 32.5,16.5' \
  -draw 'rectangle 1.5,7.5 8.5,16.5' -draw 'rectangle 25.5,7.5 32.5,16.5' \
  -stroke none -fill "$dark" -draw 'polygon 3,12 7,9 7,15' -draw 'polygon 31,12 27,9 27,15' \
  -fill '#a8a8a8' -stroke "$edge" -draw 'rectangle 12.5,8.5 19.5,15.5'

icon spin \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,4.5 32.5,19.5' \
  -fill "$face" -draw 'rectangle 23.5,4.5 32.5,12' -draw 'rectangle 23.5,12 32.5,19.5' \
  -stroke none -fill "$dark" -draw 'polygon 25,10 31,10 28,6.5' -draw 'polygon 25,14 31,14 28,17.5' \
  -font "$font" -pointsize 9 -annotate +5+16 '42'

icon splitter \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 14.5,22.5' -draw 'rectangle 19.5,1.5 32.5,22.5' \
  -fill "$face" -stroke none -draw 'rectangle 15,2 19,22' \
  -fill "$dark" -draw 'rectangle 16,8 17,9' -draw 'rectangle 16,11 17,12' -draw 'rectangle 16,14 17,15' \
  -draw 'polygon 8,12 11,9 11,15' -draw 'polygon 26,12 23,9 23,15'

icon string \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,5.5 32.5,18.5' \
  -stroke none -fill "$dark" -font "$font" -pointsize 9 -annotate +4+16 'abc' \
  -stroke "$dark" -draw 'line 23,8 23,16'

icon text \
  -fill "$dark" -stroke none -font "$font" -pointsize 12 -gravity center -annotate +0+0 'Text'

icon trackbar \
  -fill "$face" -stroke "$edge" -draw 'rectangle 2.5,8.5 31.5,11.5' \
  -stroke "$edge" -draw 'line 3,17 3,19' -draw 'line 10,17 10,19' -draw 'line 17,17 17,19' -draw 'line 24,17 24,19' -draw 'line 31,17 31,19' \
  -fill '#5a8ee0' -stroke '#2a4e90' -draw 'polygon 16.5,4.5 22.5,4.5 22.5,13.5 19.5,16.5 16.5,13.5'

icon tree \
  -fill white -stroke "$edge" -draw 'rectangle 1.5,1.5 32.5,22.5' \
  -stroke '#909090' -draw 'line 6.5,9 6.5,18.5' -draw 'line 6.5,13.5 10,13.5' -draw 'line 6.5,18.5 10,18.5' \
  -fill white -stroke "$dark" -draw 'rectangle 3.5,2.5 9.5,8.5' \
  -draw 'line 5,5.5 8,5.5' \
  -stroke "$ink" -draw 'line 12,5.5 26,5.5' \
  -stroke none -fill "$sel" -draw 'rectangle 11,12 29,15' \
  -stroke "$ink" -draw 'line 12,18.5 24,18.5'

icon web \
  -fill '#4a90e0' -stroke '#1a4f90' -draw 'circle 17,12 17,1.5' \
  -fill '#40a040' -stroke none -draw 'polygon 10,5 16,4 17,9 13,12 14,17 10,15 8,9' -draw 'polygon 20,13 25,11 26,16 21,19' \
  -fill none -stroke '#d8ecff' -draw 'ellipse 17,12 4,10.5 0,360' -draw 'line 6.5,12 27.5,12' \
  -draw 'line 8,6.5 26,6.5' -draw 'line 8,17.5 26,17.5'

ls "$out" | wc -l
