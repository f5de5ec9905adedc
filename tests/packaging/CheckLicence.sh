#!/usr/bin/env bash
# The licence is the same everywhere it is named, and the package's maintainer follows Debian's
# DEBFULLNAME and DEBEMAIL, falling back to the project's placeholder.
# Usage: CheckLicence.sh SOURCE_DIR
set -euo pipefail
root=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -q "GNU GENERAL PUBLIC LICENSE" "$root/LICENSE" && grep -q "Version 3, 29 June 2007" "$root/LICENSE" ||
  fail "LICENSE is not the GPL version 3"
grep -q "^License: GPL-3+" "$root/packaging/debian/copyright" || fail "the copyright file names another licence"
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
  "$root/packaging/io.github.circlewright.Circlewright.metainfo.xml" || fail "the metainfo names another licence"
grep -q "GNU General Public License, version 3 or later" "$root/src/app/dialogs/TfrmAbout.ui" ||
  fail "the About box does not name the licence"

script=$root/packaging/Maintainer.cmake
own=$(env -u DEBFULLNAME -u DEBEMAIL cmake -P "$script" 2>&1)
[ "$own" = "Circlewright developers <circlewright@users.noreply.github.com>" ] || fail "placeholder maintainer: $own"
packager=$(DEBFULLNAME="Åsa Berg" DEBEMAIL=asa@example.org cmake -P "$script" 2>&1)
[ "$packager" = "Åsa Berg <asa@example.org>" ] || fail "DEBFULLNAME and DEBEMAIL give: $packager"
half=$(env -u DEBEMAIL DEBFULLNAME="Åsa Berg" cmake -P "$script" 2>&1)
[ "$half" = "$own" ] || fail "a name without an address gives: $half"
echo "licence and maintainer agree"
