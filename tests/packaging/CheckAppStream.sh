#!/usr/bin/env bash
# Validates the AppStream metainfo offline and checks that every screenshot it names is a picture
# of the project, at the size the metainfo gives, in the folder its address points to.
# Usage: CheckAppStream.sh METAINFO SOURCE_DIR
set -euo pipefail
metainfo=$1 source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
prefix=https://github.com/circlewright/circlewright/raw/main/
images=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo") || fail "no screenshots"
while read -r image; do
  url=$(sed 's/.*>\(.*\)<.*/\1/' <<< "$image")
  [[ $url == "$prefix"* ]] || fail "$url is not in the project's repository"
  file=$source/${url#"$prefix"}
  [ -f "$file" ] || fail "$url names ${url#"$prefix"}, which the repository does not hold"
  size=$(sed -n 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/p' <<< "$image")
  [ "$(identify -format '%wx%h' "$file")" = "$size" ] || fail "$file is not of the size $size that the metainfo gives"
done <<< "$images"
echo "valid, with $(wc -l <<< "$images") screenshots"
