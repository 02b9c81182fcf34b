# Sourced by the scripts that measure the real game's pictures with ImageMagick.

# max PNG CROP: the brightest channel value (0-255) inside the crop.
max() { convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima)]' info:; }
# mae A B: the mean absolute error of two pictures of one size, from 0 to 1 (compare's status says
# only whether they differ).
mae() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
# below A B: A < B, as decimals.
below() { awk -v e="$1" -v m="$2" 'BEGIN { exit !(e < m) }'; }
