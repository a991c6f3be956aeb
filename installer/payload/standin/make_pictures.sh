#!/usr/bin/env bash
# Draws the stand-in pictures committed beside this script: background.jpg (1920 x 1080, the window
# background) and page.jpg (1000 x 510, the picture of pages 1 and 3). Both are baseline JPEGs with
# three components, as the kit expects of the real ones. Needs ImageMagick 6 and fonts-wqy-microhei.
# Not part of the build: run it by hand after changing a picture.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert   # /usr/local/bin/convert may be another program
FONT=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
JPEG=(-strip -colorspace sRGB -type TrueColor -interlace none -sampling-factor 2x2)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Background: a calm light gradient with blurred colour fields, two pale discs and three fine waves.
# The fields are blurred at a quarter of the size, which is fast and as smooth.
$IM -size 480x270 -define gradient:angle=120 gradient:'#e4efff-#efe6ff' \
  \( -size 480x270 xc:none \
     -fill '#a9cdfbcc' -draw 'circle 70,40 70,170' \
     -fill '#c9b6f7bb' -draw 'circle 430,250 430,380' \
     -fill '#b3ece0aa' -draw 'circle 380,30 380,110' \
     -fill '#ffd8e8aa' -draw 'circle 140,260 140,330' \
     -blur 0x45 \) -composite \
  -resize 1920x1080! "$work/background.png"
$IM "$work/background.png" \
  \( -size 1920x1080 xc:none -fill none \
     -stroke '#ffffffb0' -strokewidth 3 -draw 'bezier -50,820 500,560 1100,980 1980,620' \
     -stroke '#ffffff80' -strokewidth 2 -draw 'bezier -50,880 600,650 1200,1040 1980,700' \
     -stroke '#ffffff60' -strokewidth 2 -draw 'bezier -50,940 700,740 1300,1080 1980,780' \
     -blur 0x1.2 \) -composite \
  \( -size 1920x1080 xc:none -fill '#ffffff38' -draw 'circle 1500,300 1500,560' \
     -fill '#ffffff26' -draw 'circle 420,760 420,960' -blur 0x6 \) -composite \
  -attenuate 0.1 +noise Gaussian \
  "${JPEG[@]}" -quality 90 background.jpg

# Page picture: the product name and a line on it at the left, a quick menu at the right.
# Backdrop: blue to violet with soft light.
$IM -size 250x128 -define gradient:angle=115 gradient:'#4c8dff-#7b5cf0' \
  \( -size 250x128 xc:none -fill '#7fe0ff90' -draw 'circle 20,10 20,70' \
     -fill '#ff9fd680' -draw 'circle 240,125 240,185' -blur 0x22 \) -composite \
  -resize 1000x510! "$work/base.png"
# The quick menu: a white panel with a title strip and a grid of nine tiles, each with a white sign.
colours=('#5b8cff' '#ff7a8a' '#ffb347' '#34c6a4' '#a56bff' '#37b5f0' '#ff8c5a' '#7ccf4f' '#f06bc4')
signs=(circle square diamond plus triangle ring diamond circle square)
{
  echo "fill white roundrectangle 610,70 910,440 28,28"
  echo "fill '#eef1f8' roundrectangle 610,70 910,122 28,28 rectangle 610,100 910,122"
  echo "fill '#ff6b6b' circle 640,96 646,96 fill '#ffc145' circle 660,96 666,96 fill '#3fcf8e' circle 680,96 686,96"
  echo "fill '#eef1f8' roundrectangle 634,408 886,428 10,10"
  for i in 0 1 2 3 4 5 6 7 8; do
    x=$((634 + i % 3 * 90)) y=$((132 + i / 3 * 90)); cx=$((x + 36)) cy=$((y + 36))
    echo "fill '${colours[$i]}' roundrectangle $x,$y $((x + 72)),$((y + 72)) 18,18 fill white"
    case ${signs[$i]} in
      circle) echo "circle $cx,$cy $((cx + 15)),$cy";;
      square) echo "roundrectangle $((cx - 14)),$((cy - 14)) $((cx + 14)),$((cy + 14)) 5,5";;
      diamond) echo "polygon $cx,$((cy - 18)) $((cx + 18)),$cy $cx,$((cy + 18)) $((cx - 18)),$cy";;
      plus) echo "rectangle $((cx - 4)),$((cy - 17)) $((cx + 4)),$((cy + 17)) rectangle $((cx - 17)),$((cy - 4)) $((cx + 17)),$((cy + 4))";;
      triangle) echo "polygon $cx,$((cy - 17)) $((cx + 18)),$((cy + 14)) $((cx - 18)),$((cy + 14))";;
      ring) echo "push graphic-context fill none stroke white stroke-width 8 circle $cx,$cy $((cx + 13)),$cy pop graphic-context";;
    esac
  done
} >"$work/menu.mvg"
$IM "$work/base.png" \
  \( -size 1000x510 xc:none -fill '#1b1f5a' -draw 'roundrectangle 612,84 912,452 28,28' \
     -blur 0x16 -channel A -evaluate multiply 0.45 +channel \) -geometry +0+8 -composite \
  -draw "$(cat "$work/menu.mvg")" \
  -font "$FONT" -fill '#4a5070' -pointsize 19 -annotate +790+103 '快捷菜单' \
  -fill white -stroke white -strokewidth 1.2 -pointsize 72 -annotate +62+214 'Velmo快捷菜单' -stroke none \
  -fill '#ffffffe0' -pointsize 30 -annotate +66+270 '常用程序与网址，一点即达' \
  -fill '#ffffff33' -draw 'roundrectangle 64,312 300,362 25,25' \
  -fill white -pointsize 23 -annotate +90+346 '轻巧 · 快捷 · 随心' \
  -attenuate 0.1 +noise Gaussian \
  "${JPEG[@]}" -quality 92 page.jpg
