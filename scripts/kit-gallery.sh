#!/usr/bin/env bash
# Shows the kit's installer window on each page under Wine in Xvfb and saves screenshots
# (build/ARCH/kit-gallery/*.png), from the 32-bit build where this machine runs 32-bit code, else
# from the 64-bit one. Stand-in pictures are drawn with ImageMagick unless BACKGROUND=... and
# PICTURE=... name JPEG files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
velmo_pick_build
out=$build/kit-gallery
exe=$build/tests/kit_gallery.exe
[ -f "$exe" ] || { echo "kit-gallery: build first (scripts/build.sh --arch $arch)" >&2; exit 1; }
mkdir -p "$out"
prefix=${VELMO_GALLERY_PREFIX:-/tmp/velmo-gallery-prefix}
trap velmo_cleanup EXIT
velmo_ensure_display
[ -d "$prefix" ] || velmo_new_prefix "$prefix" win64
_velmo_prefixes=("$prefix")
export WINEPREFIX=$prefix

convert=/usr/bin/convert
background=${BACKGROUND:-$out/background.jpg}
picture=${PICTURE:-$out/picture.jpg}
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null || echo /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
if [ -z "${BACKGROUND:-}" ]; then
  "$convert" -size 1920x1080 gradient:'#1e3a8a-#0ea5e9' \
    \( -size 1920x1080 radial-gradient:'#ffffff55-#ffffff00' -geometry -500-300 \) -composite \
    \( -size 1400x1400 radial-gradient:'#a855f766-#a855f700' -geometry +900+300 \) -composite \
    -quality 88 -type TrueColor "$background"
fi
if [ -z "${PICTURE:-}" ]; then
  "$convert" -size 1000x510 gradient:'#e0f2fe-#c7d2fe' \
    -fill '#2563eb' -draw 'roundrectangle 90,150 250,310 36,36' \
    -fill '#ffffff' -draw 'rectangle 125,195 215,205' -draw 'rectangle 125,225 215,235' \
    -draw 'rectangle 125,255 190,265' \
    -font "$font" -fill '#1e293b' -pointsize 64 -annotate +300+245 'Velmo快捷菜单' \
    -fill '#475569' -pointsize 30 -annotate +304+305 '一键直达常用程序与网站' \
    -quality 90 -type TrueColor "$picture"
fi

shot() {  # shot NAME PAGE [xdotool commands...]
  local name=$1 page=$2; shift 2
  "$(velmo_loader "$arch")" "$exe" "$background" "$picture" "$page" >/dev/null 2>&1 &
  local pid=$! id=""
  for _ in $(seq 1 60); do
    id=$(xdotool search --name 'Velmo菜单—安装程序' 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.5
  done
  [ -n "$id" ] || { echo "kit-gallery: no window for $name" >&2; kill "$pid"; return 1; }
  sleep 1
  local x y
  eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y)=')"
  x=$X y=$Y
  while [ $# -gt 0 ]; do
    case $1 in
      move) xdotool mousemove $((x + $2)) $((y + $3)); shift 3 ;;
      click) xdotool mousemove $((x + $2)) $((y + $3)) click 1; shift 3 ;;
      key) xdotool key "$2"; shift 2 ;;
    esac
    sleep 0.4
  done
  sleep 0.5
  import -window root -crop "512x420+$x+$y" +repage "$out/$name.png"
  echo "kit-gallery: $out/$name.png"
  wineserver -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

shot page1 1 move 5 200
shot page1-agreed 1 click 47 381 move 440 383
shot page1-keyboard 1 key Tab key Tab key Tab key space key Tab move 5 200
shot page1-edit 1 click 300 331 move 5 200
shot page2 2 move 5 200
shot page3 3 move 497 16
