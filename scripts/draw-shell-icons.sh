#!/usr/bin/env bash
# Draws the designer's own icons into src/resources/shell_icons/: the
# program icon (48 x 48), the main toolbar (22 x 22) and the main menu
# (16 x 16). Run by hand when a picture changes; the PNGs are committed and
# embedded at build time, so ImageMagick is not needed to build.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/src/resources/shell_icons
mkdir -p "$out"

bold=DejaVu-Sans-Bold
mono=DejaVu-Sans-Mono-Bold
face='#e6e6e6'     # widget face
edge='#5a5a5a'     # outline
dark='#303030'
title='#3875d7'    # window title bar
paper='#fdfdfd'
ink='#9a9a9a'      # grey "text" lines
red='#d03030'
green='#2e9a2e'
gold='#f0c040'

# icon NAME SIZE -- ImageMagick drawing arguments...
icon() {
  local name=$1 size=$2
  shift 2
  convert -size "${size}x${size}" xc:none -strokewidth 1 "$@" -strip \
    -define png:exclude-chunks=date,time "PNG32:$out/$name.png"
}

# --- program icon ---------------------------------------------------------------
icon program 48 \
  -fill white -stroke "$edge" -draw 'roundrectangle 2.5,5.5 41.5,42.5 3,3' \
  -fill "$title" -stroke none -draw 'rectangle 3,6 41,13' \
  -fill white -draw 'circle 37,9.5 38.5,9.5' \
  -fill "$face" -stroke "$edge" -draw 'roundrectangle 7.5,18.5 24.5,25.5 2,2' \
  -fill white -draw 'rectangle 7.5,29.5 36.5,35.5' \
  -stroke "$ink" -draw 'line 10,32.5 22,32.5' \
  -fill '#ffe070' -stroke '#a07810' -strokewidth 1.5 -draw 'polygon 46,20 30,36 26,41 31,38 47,22' \
  -fill "$red" -stroke none -draw 'polygon 44,18 48,22 47,23 43,19' \
  -fill "$dark" -draw 'polygon 26,41 27.5,38.5 28.5,39.5'

# --- main toolbar, 22 x 22 ---------------------------------------------------------
# A small window outline used by several buttons.
win22=(-fill white -stroke "$edge" -draw 'rectangle 1.5,2.5 20.5,19.5'
       -fill "$title" -stroke none -draw 'rectangle 2,3 20,6')

icon tb_delete 22 \
  -fill "$face" -stroke "$edge" -draw 'roundrectangle 1.5,5.5 16.5,14.5 2,2' \
  -stroke "$red" -strokewidth 3 -draw 'line 10,10 19,19' -draw 'line 19,10 10,19'

icon tb_newform 22 \
  "${win22[@]}" \
  -fill "$green" -stroke none -draw 'rectangle 9,9 12,18' -draw 'rectangle 6,12 15,15'

icon tb_menubuilder 22 \
  "${win22[@]}" \
  -fill "$face" -stroke none -draw 'rectangle 2,7 20,9' \
  -fill "$dark" -draw 'rectangle 3,7 6,8' -draw 'rectangle 8,7 11,8' \
  -fill "$paper" -stroke "$edge" -draw 'rectangle 7.5,9.5 16.5,18.5' \
  -stroke "$ink" -draw 'line 9,12 15,12' -draw 'line 9,14.5 14,14.5' -draw 'line 9,17 15,17'

icon tb_toolbarbuilder 22 \
  "${win22[@]}" \
  -fill "$face" -stroke "$edge" -draw 'rectangle 2.5,7.5 19.5,12.5' \
  -fill '#4a90e0' -stroke none -draw 'rectangle 4,9 6,11' \
  -fill "$green" -draw 'rectangle 8,9 10,11' \
  -fill "$gold" -draw 'rectangle 12,9 14,11' \
  -fill "$red" -draw 'rectangle 16,9 18,11'

icon tb_statusbarbuilder 22 \
  "${win22[@]}" \
  -fill "$face" -stroke "$edge" -draw 'rectangle 2.5,14.5 19.5,19.5' \
  -draw 'line 11.5,14.5 11.5,19.5' \
  -stroke "$dark" -draw 'line 4,17 9,17' \
  -fill "$green" -stroke none -draw 'rectangle 13,16 17,18'

icon tb_codeview 22 \
  -fill "$paper" -stroke "$edge" -draw 'polygon 3.5,1.5 14.5,1.5 18.5,5.5 18.5,20.5 3.5,20.5' \
  -stroke '#1a3fc0' -draw 'line 6,6 11,6' -draw 'line 6,12 10,12' \
  -stroke "$dark" -draw 'line 8,9 15,9' -draw 'line 8,15 13,15' \
  -fill none -stroke "$dark" -strokewidth 2 -draw 'circle 14,14 14,10' \
  -draw 'line 17,17 21,21'

icon tb_purebasic 22 \
  -fill '#2a4e90' -stroke '#1a2e60' -draw 'roundrectangle 1.5,1.5 20.5,20.5 3,3' \
  -fill white -stroke none -font "$bold" -pointsize 11 -gravity center -annotate +0+0 'PB'

icon tb_savecode 22 \
  -fill '#3a6ab0' -stroke '#1a3a70' -draw 'polygon 1.5,1.5 17.5,1.5 20.5,4.5 20.5,20.5 1.5,20.5' \
  -fill white -stroke none -draw 'rectangle 4,2 16,8' \
  -fill '#1a3a70' -draw 'rectangle 12,3 14,7' \
  -fill white -draw 'rectangle 4,11 18,20' \
  -fill "$dark" -font "$mono" -pointsize 8 -annotate +5+18 'pb'

# --- main menu, 16 x 16 --------------------------------------------------------------
page16=(-fill "$paper" -stroke "$edge" -draw 'polygon 2.5,0.5 10.5,0.5 13.5,3.5 13.5,15.5 2.5,15.5')
disk16=(-fill '#3a6ab0' -stroke '#1a3a70' -draw 'polygon 0.5,0.5 12.5,0.5 15.5,3.5 15.5,15.5 0.5,15.5'
        -fill white -stroke none -draw 'rectangle 3,1 11,5' -fill '#1a3a70' -draw 'rectangle 8,2 10,4'
        -fill white -draw 'rectangle 3,8 12,15')
win16=(-fill white -stroke "$edge" -draw 'rectangle 0.5,1.5 15.5,14.5'
       -fill "$title" -stroke none -draw 'rectangle 1,2 15,4')

icon mn_newproject 16 \
  "${page16[@]}" \
  -fill "$gold" -stroke '#a07810' -draw 'polygon 12,6 13.2,9 16,9.3 13.8,11 14.6,14 12,12.3 9.4,14 10.2,11 8,9.3 10.8,9'

icon mn_loadproject 16 \
  -fill "$gold" -stroke '#a07810' -draw 'polygon 0.5,3.5 5.5,3.5 7.5,5.5 13.5,5.5 13.5,14.5 0.5,14.5' \
  -fill '#f8dc80' -draw 'polygon 2.5,8.5 15.5,8.5 13.5,14.5 0.5,14.5'

icon mn_saveproject 16 "${disk16[@]}"

icon mn_saveprojectas 16 \
  "${disk16[@]}" \
  -fill '#ffe070' -stroke '#a07810' -draw 'polygon 15,7 9,13 8,15.5 10.5,14.5 16,9'

icon mn_preferences 16 \
  -fill '#8a8a8a' -stroke "$dark" \
  -draw 'polygon 7,0.5 9,0.5 9.5,3 11.5,2 13,3.5 12,5.5 14.5,6.5 14.5,8.5 12,9.5 13,11.5 11.5,13 9.5,12 9,14.5 7,14.5 6.5,12 4.5,13 3,11.5 4,9.5 1.5,8.5 1.5,6.5 4,5.5 3,3.5 4.5,2 6.5,3' \
  -fill white -draw 'circle 8,7.5 8,5.5'

icon mn_exit 16 \
  -fill '#b08050' -stroke '#6a4a20' -draw 'rectangle 1.5,0.5 9.5,15.5' \
  -fill "$dark" -stroke none -draw 'rectangle 7,7 8,9' \
  -fill "$red" -draw 'polygon 9,6 12,6 12,3 16,8 12,13 12,10 9,10'

icon mn_createcode 16 \
  "${page16[@]}" \
  -stroke '#1a3fc0' -draw 'line 4,4 8,4' -draw 'line 4,10 7,10' \
  -stroke "$dark" -draw 'line 5,7 11,7' \
  -fill "$green" -stroke none -draw 'polygon 8,11 11,11 11,9 15,12.5 11,16 11,14 8,14'

icon mn_menubuilder 16 \
  "${win16[@]}" \
  -fill "$face" -stroke none -draw 'rectangle 1,5 15,6' \
  -fill "$paper" -stroke "$edge" -draw 'rectangle 4.5,6.5 11.5,13.5' \
  -stroke "$ink" -draw 'line 6,8.5 10,8.5' -draw 'line 6,11 10,11'

icon mn_toolbarbuilder 16 \
  "${win16[@]}" \
  -fill "$face" -stroke "$edge" -draw 'rectangle 1.5,5.5 14.5,9.5' \
  -fill '#4a90e0' -stroke none -draw 'rectangle 3,7 4,8' \
  -fill "$green" -draw 'rectangle 6,7 7,8' \
  -fill "$red" -draw 'rectangle 9,7 10,8'

icon mn_statusbarbuilder 16 \
  "${win16[@]}" \
  -fill "$face" -stroke "$edge" -draw 'rectangle 1.5,10.5 14.5,14.5' -draw 'line 8.5,10.5 8.5,14.5' \
  -fill "$green" -stroke none -draw 'rectangle 10,12 13,13'

icon mn_codeviewer 16 \
  "${page16[@]}" \
  -stroke '#1a3fc0' -draw 'line 4,4 8,4' \
  -stroke "$dark" -draw 'line 5,7 10,7' \
  -fill none -stroke "$dark" -strokewidth 1.6 -draw 'circle 10,10 10,7' -draw 'line 12,12 15,15'

icon mn_colorpicker 16 \
  -fill "$red" -stroke none -draw 'path "M 8,8 L 8,1 A 7,7 0 0,1 14.1,4.5 Z"' \
  -fill "$gold" -draw 'path "M 8,8 L 14.1,4.5 A 7,7 0 0,1 14.1,11.5 Z"' \
  -fill "$green" -draw 'path "M 8,8 L 14.1,11.5 A 7,7 0 0,1 8,15 Z"' \
  -fill '#20a0c0' -draw 'path "M 8,8 L 8,15 A 7,7 0 0,1 1.9,11.5 Z"' \
  -fill '#3050d0' -draw 'path "M 8,8 L 1.9,11.5 A 7,7 0 0,1 1.9,4.5 Z"' \
  -fill '#a040c0' -draw 'path "M 8,8 L 1.9,4.5 A 7,7 0 0,1 8,1 Z"' \
  -fill white -draw 'circle 8,8 8,6'

icon mn_about 16 \
  -fill '#3875d7' -stroke '#1a4f90' -draw 'circle 8,8 8,0.5' \
  -fill white -stroke none -draw 'rectangle 7,7 9,12' -draw 'circle 8,4.5 8,3.4'

icon mn_help 16 \
  -fill "$gold" -stroke '#a07810' -draw 'circle 8,8 8,0.5' \
  -fill "$dark" -stroke none -font "$bold" -pointsize 11 -gravity center -annotate +0+0 '?'

ls "$out" | wc -l
