#!/bin/sh
# Draws every picture Quendral ships (title picture, icons, toolbar strip)
# from ImageMagick primitives, the DejaVu fonts and pixel grids written out
# below, so a change of colour or shape is made here and redrawn, never
# patched into a binary by hand.
#
# Usage: tools/artwork/draw-artwork.sh   (writes into app/resources/)
#
# The title picture, the toolbar and the 16- and 32-pixel icons are limited
# to 16 colours, so they are never drawn in full colour and reduced
# afterwards (ImageMagick's -remap picks a near colour, not the nearest,
# and strays show up as odd pixels). Instead every pixel gets a colour of a
# palette chosen on purpose: pixel grids, shapes drawn without
# antialiasing, and lettering whose soft edge is cut into a few fixed steps.

set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../app/resources"
mkdir -p "$out/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# colour_strip FILE COLOUR...
# A row of one-pixel swatches, used as a colour lookup table.
colour_strip() {
    file=$1
    shift
    swatches=""
    for colour in "$@"; do
        swatches="$swatches xc:$colour"
    done
    # shellcheck disable=SC2086 # the swatches are meant to split into words
    convert $swatches +append "$file"
}

# pixel_art FILE WIDTH HEIGHT COLOUR_TABLE < rows
# Turns a grid of characters into an XPM image. The colour table holds one
# "<char> c <colour>" line per character; "None" is transparent. Rows of the
# wrong length are refused, since ImageMagick would quietly shift the pixels.
pixel_art() {
    file=$1 width=$2 height=$3 table=$4
    rows=$(cat)
    bad=$(printf '%s\n' "$rows" | awk -v w="$width" 'length($0) != w { print NR }')
    count=$(printf '%s\n' "$rows" | grep -c .)
    if [ -n "$bad" ] || [ "$count" -ne "$height" ]; then
        echo "draw-artwork: $file: grid must be ${width}x${height} (bad rows: ${bad:-none}, rows: $count)" >&2
        exit 1
    fi
    {
        echo '/* XPM */'
        echo 'static char *art[] = {'
        printf '"%s %s %s 1",\n' "$width" "$height" "$(printf '%s\n' "$table" | grep -c .)"
        printf '%s\n' "$table" | grep . | sed 's/.*/"&",/'
        printf '%s\n' "$rows" | sed 's/.*/"&",/'
        echo '};'
    } >"$file"
}

# ---------------------------------------------------------------------------
# splash.bmp: 520x317, 16 colours, 4-bit uncompressed BMP
# splash@2x.png: the same drawn at twice the size, for screens of two or more
# device pixels to the point, where the small one would be enlarged and blur
# ---------------------------------------------------------------------------

paper='#F4F8F3'
mist1='#E2EFE8' mist2='#C9E3D8' mist3='#A7D0C2' mist4='#7DB5A6' mist5='#4E8F80'
sky1='#E3EEF5' sky2='#C8DDEB'
leaf_light='#8CC47A' leaf_mid='#5A9C4E' leaf_dark='#2F6B3A'
petal='#FFFFFF' heart='#E8B84A'
# The mid and soft inks lie a third and two thirds of the way from the ink
# to the paper, so the lettering's soft edges keep an even weight.
ink='#1E3A56' ink_mid='#65798A' ink_soft='#ADB9BF'

# A daisy on a slim stem at the left, rising out of soft banks of mist.
splash_scene="
fill '$sky1' path 'M 0,0 H 520 V 62 C 400,80 170,40 0,70 Z'
fill '$sky2' path 'M 0,0 H 520 V 34 C 380,52 150,16 0,40 Z'
fill '$mist1' path 'M 0,232 C 140,212 300,250 520,222 V 317 H 0 Z'
fill '$mist2' path 'M 0,252 C 170,236 330,270 520,246 V 317 H 0 Z'
fill '$mist3' path 'M 0,272 C 120,262 340,290 520,266 V 317 H 0 Z'
fill '$mist4' path 'M 0,290 C 180,282 350,304 520,286 V 317 H 0 Z'
fill '$mist5' path 'M 0,306 C 200,300 360,316 520,303 V 317 H 0 Z'

fill '$leaf_dark'
path 'M 58,304 C 52,232 97,170 84,96 L 88,96 C 102,170 60,232 66,304 Z'

push graphic-context translate 62,266 rotate -152
fill '$leaf_light' path 'M 0,0 Q 24,-17 54,0 Z'
fill '$leaf_mid' path 'M 0,0 Q 24,17 54,0 Z'
pop graphic-context
push graphic-context translate 67,224 rotate -28
fill '$leaf_light' path 'M 0,0 Q 22,-15 50,0 Z'
fill '$leaf_mid' path 'M 0,0 Q 22,15 50,0 Z'
pop graphic-context
push graphic-context translate 83,178 rotate -158
fill '$leaf_light' path 'M 0,0 Q 19,-13 42,0 Z'
fill '$leaf_mid' path 'M 0,0 Q 19,13 42,0 Z'
pop graphic-context
push graphic-context translate 89,140 rotate -38
fill '$leaf_light' path 'M 0,0 Q 16,-11 36,0 Z'
fill '$leaf_mid' path 'M 0,0 Q 16,11 36,0 Z'
pop graphic-context

push graphic-context translate 86,90
fill '$petal' stroke '$mist4' stroke-width 1
push graphic-context rotate 0   ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 45  ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 90  ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 135 ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 180 ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 225 ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 270 ellipse 0,-14 6,13 0,360 pop graphic-context
push graphic-context rotate 315 ellipse 0,-14 6,13 0,360 pop graphic-context
stroke none fill '$heart' circle 0,0 8,0
pop graphic-context
"

colour_strip "$work/inks.png" "$paper" "$ink_soft" "$ink_mid" "$ink"

# draw_splash SCALE OPTION... FILE: the title picture at SCALE times its
# size, written with ImageMagick's output options and file.
draw_splash() {
    scale=$1
    shift
    size="$((520 * scale))x$((317 * scale))"
    # Drawn without antialiasing, the scene uses only its thirteen colours.
    convert -size "$size" xc:"$paper" +antialias \
        -draw "scale $scale,$scale $splash_scene" "$work/scene-$scale.png"

    # The lettering is rendered as coverage (black paper, white ink), cut
    # into four steps and looked up in paper, two blends and ink: the soft
    # edges stay even and use three colours only. The version line is drawn
    # at two thirds strength so that it comes out in the mid ink. It is all
    # centred over the open space right of the daisy (x = 310).
    convert -size "$size" xc:black -gravity North -fill white \
        -font DejaVu-Serif-Bold -pointsize $((64 * scale)) \
        -annotate "+$((50 * scale))+$((78 * scale))" 'Quendral' \
        -font DejaVu-Sans -pointsize $((15 * scale)) \
        -annotate "+$((50 * scale))+$((170 * scale))" 'Homeopathic case taking and miasm assessment' \
        -fill 'gray(66.667%)' -pointsize $((12 * scale)) \
        -annotate "+$((50 * scale))+$((198 * scale))" 'Version 1.0' \
        -posterize 4 "$work/inks.png" -interpolate Nearest -clut \
        -transparent "$paper" "$work/lettering-$scale.png"

    convert "$work/scene-$scale.png" "$work/lettering-$scale.png" -composite -alpha off "$@"
}

draw_splash 1 -type Palette -compress None -strip BMP3:"$out/splash.bmp"
draw_splash 2 -strip PNG8:"$out/splash@2x.png"

# ---------------------------------------------------------------------------
# Application mark: a leaf on a round badge (quendral-16/32/128.png)
# ---------------------------------------------------------------------------

badge_rim='#1D5246' badge='#2E7D6B' badge_ring='#3F9580'
blade_light='#D4EEA8' blade_mid='#8CC865' blade_rib='#6AAE4A' stalk='#C8E89A'

# mark_shape full|plain: the mark on a 128-pixel grid, as MVG. The inner ring
# and the midrib are left out when the mark is shrunk onto the document
# icon, where they would only blur.
mark_shape() {
    echo "push graphic-context"
    echo "fill '$badge' stroke '$badge_rim' stroke-width 5 circle 64,64 64,5"
    if [ "$1" = full ]; then
        echo "fill none stroke '$badge_ring' stroke-width 2 circle 64,64 64,13"
    fi
    echo "pop graphic-context"
    echo "push graphic-context"
    echo "fill none stroke '$stalk' stroke-width 6 stroke-linecap round line 26,102 40,88"
    echo "pop graphic-context"
    echo "push graphic-context translate 34,94 rotate -45"
    echo "fill '$blade_light' path 'M 0,0 Q 44,-34 88,0 Z'"
    echo "fill '$blade_mid' path 'M 0,0 Q 44,34 88,0 Z'"
    if [ "$1" = full ]; then
        echo "fill none stroke '$blade_rib' stroke-width 2.5 stroke-linecap round line 4,0 74,0"
    fi
    echo "pop graphic-context"
}

convert -size 128x128 xc:none -draw "$(mark_shape full)" \
    -depth 8 -strip "$out/icons/quendral-128.png"

# At 32 pixels the mark is drawn again without antialiasing: shrinking the
# large one leaves a ragged rim once its soft edge is cut to on/off.
convert -size 32x32 xc:none +antialias -draw "
fill '$badge_rim' circle 15.5,15.5 15.5,0
fill '$badge' circle 15.5,15.5 15.5,1.2
fill '$stalk' polygon 5,26 6,27 9,24 8,23
push graphic-context translate 7.5,24.5 rotate -45
fill '$blade_light' path 'M 0,0 Q 12.5,-10 25,0 Z'
fill '$blade_mid' path 'M 0,0 Q 12.5,10 25,0 Z'
fill '$blade_rib' rectangle 1,-0.5 19,0.5
pop graphic-context
" +repage -strip PNG8:"$out/icons/quendral-32.png"

mark_colours=". c None
D c $badge_rim
T c $badge
L c $blade_light
M c $blade_mid
m c $blade_rib
S c $stalk"

pixel_art "$work/mark-16.xpm" 16 16 "$mark_colours" <<'EOF'
.....DDDDDD.....
...DDTTTTTTDD...
..DTTTTTTTTTTD..
.DTTTTTTTTTTLTD.
.DTTTTTTTTLLMTD.
DTTTTTTTLLmMMTTD
DTTTTTLLLmMMMTTD
DTTTTLLLmMMMTTTD
DTTTLLLmMMMTTTTD
DTTTLLmMMMTTTTTD
DTTLLmMMTTTTTTTD
.DTLmMTTTTTTTTD.
.DTSTTTTTTTTTTD.
..DTTTTTTTTTTD..
...DDTTTTTTDD...
.....DDDDDD.....
EOF
convert "$work/mark-16.xpm" -strip PNG8:"$out/icons/quendral-16.png"

# ---------------------------------------------------------------------------
# Document icon: a page with a folded corner bearing the mark
# (quendral-document-16/32/128.png)
# ---------------------------------------------------------------------------

page_edge='#5A6670' page='#FFFFFF' page_fold='#DDE3E8' page_text='#B4BEC8'

pixel_art "$work/document-16.xpm" 16 16 "$mark_colours
k c $page_edge
w c $page
f c $page_fold
g c $page_text" <<'EOF'
..kkkkkkkk......
..kwwwwwwkk.....
..kwggggwkfk....
..kwwwwwwkffk...
..kwggggwkkkkk..
..kwwwwwwwwwwk..
..kwwwDDDDwwwk..
..kwwDTTTLDwwk..
..kwDTTTLMTDwk..
..kwDTTLMTTDwk..
..kwDTLMTTTDwk..
..kwDTSTTTTDwk..
..kwwDTTTTDwwk..
..kwwwDDDDwwwk..
..kwwwwwwwwwwk..
..kkkkkkkkkkkk..
EOF
convert "$work/document-16.xpm" -strip PNG8:"$out/icons/quendral-document-16.png"

# At 32 pixels the page is drawn without antialiasing (pixel indices,
# inclusive) and carries the hand-drawn 16-pixel mark.
convert -size 32x32 xc:none +antialias -draw "
fill '$page_edge' polygon 4,0 19,0 27,8 27,31 4,31
fill '$page' polygon 5,1 18,1 26,9 26,30 5,30
fill '$page_edge' polygon 19,0 19,8 27,8
fill '$page_fold' polygon 20,2 20,7 25,7
fill '$page_text' rectangle 8,4 16,4 rectangle 8,7 16,7 rectangle 8,10 23,10
" "$out/icons/quendral-16.png" -geometry +8+14 -composite \
    +repage -strip PNG8:"$out/icons/quendral-document-32.png"

convert -size 128x128 xc:none -draw "
stroke '$page_edge' stroke-width 4 stroke-linejoin round
fill '$page' path 'M 18,3 H 80 L 109,32 V 124 H 18 Z'
fill '$page_fold' path 'M 80,3 V 32 H 109 Z'
stroke '$page_text' stroke-width 5 stroke-linecap round
line 32,20 66,20 line 32,34 66,34 line 32,48 94,48
" \( -size 128x128 xc:none -draw "$(mark_shape plain)" -resize 64x64 \) \
    -geometry +31+56 -composite +repage -depth 8 -strip \
    "$out/icons/quendral-document-128.png"

# ---------------------------------------------------------------------------
# toolbar.png: eight 16x15 buttons side by side, 16 colours
# New, Open, Save, Cut, Copy, Paste, Print, About
# ---------------------------------------------------------------------------

toolbar_colours=". c None
k c #1E1E28
w c #FFFFFF
l c #D8DCE0
g c #A0A8B0
d c #606870
b c #3C78C8
n c #1E3C78
y c #F4D060
o c #C89630
r c #D03C3C
m c #802020
t c #D2A064
u c #8C5A28
e c #3CA050"

pixel_art "$work/tb-new.xpm" 16 15 "$toolbar_colours" <<'EOF'
................
...kkkkkkkk.....
...kwwwwwwkk....
...kwwwwwwklk...
...kwwwwwwkllk..
...kwwwwwwkkkk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kkkkkkkkkkk..
................
EOF

pixel_art "$work/tb-open.xpm" 16 15 "$toolbar_colours" <<'EOF'
................
................
.kkkk...........
kooook..........
kooookkkkkkk....
koooooooooook...
kooookkkkkkkkkkk
koookyyyyyyyyyk.
koookyyyyyyyyyk.
kookyyyyyyyyyk..
kookyyyyyyyyyk..
kokyyyyyyyyyk...
kkyyyyyyyyyk....
kkkkkkkkkkk.....
................
EOF

pixel_art "$work/tb-save.xpm" 16 15 "$toolbar_colours" <<'EOF'
................
.nnnnnnnnnnnnn..
.nbwwwwwwwwwwbn.
.nbwwwwwwwwwwbn.
.nbwggggggggwbn.
.nbwwwwwwwwwwbn.
.nbwggggggggwbn.
.nbwwwwwwwwwwbn.
.nbbbbbbbbbbbbn.
.nbbbbbbbbbbbbn.
.nbbllllllllbbn.
.nbbllddllllbbn.
.nbbllddllllbbn.
.nbbllllllllbbn.
.nnnnnnnnnnnnnn.
EOF

pixel_art "$work/tb-cut.xpm" 16 15 "$toolbar_colours" <<'EOF'
................
..k..........k..
..kl........lk..
...kl......lk...
...kl......lk...
....kl....lk....
.....kl..lk.....
......kddk......
......kddk......
..rrrrk..krrrr..
.rr..rr..rr..rr.
.r....r..r....r.
.r....r..r....r.
.rm..mr..rm..mr.
..mmmm....mmmm..
EOF

pixel_art "$work/tb-copy.xpm" 16 15 "$toolbar_colours" <<'EOF'
.kkkkkkkkk......
.kwwwwwwwk......
.kwgggggwk......
.kwwwwwwwk......
.kwgggkkkkkkkkk.
.kwwwwkwwwwwwwk.
.kwgggkwgggggwk.
.kwwwwkwwwwwwwk.
.kwgggkwgggggwk.
.kwwwwkwwwwwwwk.
.kkkkkkwgggggwk.
......kwwwwwwwk.
......kwgggggwk.
......kwwwwwwwk.
......kkkkkkkkk.
EOF

pixel_art "$work/tb-paste.xpm" 16 15 "$toolbar_colours" <<'EOF'
....kkkkk.......
.uuuklllkuuuu...
.utkkkkkkkttu...
.uttttttttttu...
.uttttttttttu...
.uttttkkkkkkkkk.
.uttttkwwwwwwwk.
.uttttkwgggggwk.
.uttttkwwwwwwwk.
.uttttkwgggggwk.
.uttttkwwwwwwwk.
.uttttkwgggggwk.
.uttttkwwwwwwwk.
.uuuuukwwwwwwwk.
......kkkkkkkkk.
EOF

pixel_art "$work/tb-print.xpm" 16 15 "$toolbar_colours" <<'EOF'
....kkkkkkk.....
....kwwwwwk.....
....kwgggwk.....
....kwwwwwk.....
.kkkkkkkkkkkkkk.
.klllllllllllek.
.kggggggggggggk.
.kggggggggggggk.
.kddddddddddddk.
.kgkwwwwwwwwkgk.
.kkkwggggggwkkk.
...kwwwwwwwwk...
...kwggggggwk...
...kwwwwwwwwk...
...kkkkkkkkkk...
EOF

pixel_art "$work/tb-about.xpm" 16 15 "$toolbar_colours" <<'EOF'
.....nnnnnn.....
...nnbbbbbbnn...
..nbbbbwwbbbbn..
.nbbbbbwwbbbbbn.
.nbbbbbbbbbbbbn.
nbbbbbwwwbbbbbbn
nbbbbbbwwbbbbbbn
nbbbbbbwwbbbbbbn
nbbbbbbwwbbbbbbn
nbbbbbbwwbbbbbbn
.nbbbbbwwbbbbbn.
.nbbbbwwwwbbbbn.
..nbbbbbbbbbbn..
...nnbbbbbbnn...
.....nnnnnn.....
EOF

convert "$work/tb-new.xpm" "$work/tb-open.xpm" "$work/tb-save.xpm" \
    "$work/tb-cut.xpm" "$work/tb-copy.xpm" "$work/tb-paste.xpm" \
    "$work/tb-print.xpm" "$work/tb-about.xpm" +append +repage -strip PNG8:"$out/toolbar.png"

# ---------------------------------------------------------------------------
# A last look: the 16-colour pictures must have stayed within 16 colours.
# ---------------------------------------------------------------------------

for picture in splash.bmp splash@2x.png toolbar.png icons/quendral-16.png icons/quendral-32.png \
    icons/quendral-document-16.png icons/quendral-document-32.png; do
    colours=$(identify -format '%k' "$out/$picture")
    if [ "$colours" -gt 16 ]; then
        echo "draw-artwork: $picture has $colours colours, more than 16" >&2
        exit 1
    fi
done
