#!/usr/bin/env bash
# Builds the Debian package from the built tree, has lintian look at it, installs it into this
# machine with apt, checks what a user gets from the package alone (the tool on the PATH, graph
# files given to the program's desktop entry, the installed program opening the example network
# on a virtual screen) and removes it again, also when a check fails, leaving nothing behind.
# Usage: CheckPackage.sh BUILD_DIR SANITIZED(1|0)
set -euo pipefail
build=$1 sanitized=$2
type=application/x-circlewright-graph
entry=io.github.circlewright.Circlewright.desktop
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$sanitized" = 0 ] || skip "the sanitizer build is not packaged; the normal build's test run installs the package"
[ "$(id -u)" -eq 0 ] || skip "installing a package into the machine needs root"
command -v apt-get > /dev/null || skip "apt-get is not available"
for tool in cpack lintian xdg-mime xvfb-run xdotool runuser; do
  command -v $tool > /dev/null || fail "$tool is missing (scripts/deps installs it)"
done

# One installation at a time on this machine, whichever build tree runs the test.
exec 9> /var/lock/circlewright-package-test.lock
flock -w 900 9 || fail "another package test holds the lock"
# Any state but "not-installed" (also half-installed or only configuration files left) counts.
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status}' circlewright 2> /dev/null) || return 1
  [ "$status" != not-installed ]
}
installed && skip "circlewright is installed on this machine already (apt-get remove --purge circlewright); the test would remove it"

tmp=$(mktemp -d)
cleanup() {
  if installed; then
    apt-get remove --purge -y -q circlewright > "$tmp/remove.log" 2>&1 || cat "$tmp/remove.log" >&2
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }

(cd "$build" && cpack -G DEB -B "$tmp/package") > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/package/circlewright_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single circlewright_VERSION_amd64.deb: ${debs[*]}"
deb=$(basename "${debs[0]}")

lintian --fail-on error "$tmp/package/$deb" > "$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian reports errors"; }

(cd "$tmp/package" && apt_get install "./$deb") > "$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "apt-get install ./$deb"; }
installed || fail "apt-get succeeded but the package is not installed"
version=$(dpkg-query -W -f='${Version}' circlewright)
[ "$deb" = "circlewright_${version}_amd64.deb" ] || fail "$deb holds version $version"
[[ $(zcat /usr/share/doc/circlewright/changelog.gz) == "circlewright ($version) "* ]] ||
  fail "the changelog's last entry is not of version $version"

# The tool from the package, found on the PATH before anything else of that name.
tool=$(command -v circlewright-tool) || fail "circlewright-tool is not on the PATH"
dpkg -S "$tool" > /dev/null 2>&1 || fail "$tool on the PATH is not the package's"
"$tool" --help > "$tmp/help.log" 2>&1 || { cat "$tmp/help.log"; fail "circlewright-tool --help failed"; }
grep -q '^Usage: circlewright-tool' "$tmp/help.log" || fail "circlewright-tool --help printed no usage"
for page in circlewright circlewright-tool; do
  zgrep -q "^\.TH .* \"Circlewright $version\"" "/usr/share/man/man1/$page.1.gz" ||
    fail "no man page of version $version for $page"
done

# The package's triggers rebuilt the desktop's databases: graph files go to the desktop entry.
user=$tmp/user
mkdir -p "$user/home" "$user/run"
as_user() {
  runuser -u nobody -- env HOME="$user/home" XDG_CONFIG_HOME="$user/home/.config" \
    XDG_DATA_HOME="$user/home/.local/share" XDG_RUNTIME_DIR="$user/run" "$@"
}
grep -q "^50:$type:\*\.eng$" /usr/share/mime/globs2 || fail "the MIME database does not know $type"
[ "$(as_user xdg-mime query default $type)" = "$entry" ] || fail "xdg-mime does not name $entry for $type"

# The desktop entry's command opens a copy of the example network, as a user: the program's own
# folder must stay as the package left it. Its title names the file once the file is open.
cp /usr/lib/circlewright/example.eng "$user/friends.eng"
chmod 755 "$tmp"
chmod 700 "$user/run"
chown -R nobody:nogroup "$user"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/$entry)
[ "$command" = "circlewright %f" ] || fail "the desktop entry runs \"$command\""
cat > "$user/open.sh" << EOF
circlewright "$user/friends.eng" > "$user/program.log" 2>&1 &
program=\$!
window=\$(timeout 60 xdotool search --sync --name "Circlewright 1.0 - friends.eng" | head -n 1)
[ -n "\$window" ] || { kill "\$program"; exit 1; }
pid=\$(xdotool getwindowpid "\$window")
readlink "/proc/\$pid/exe" > "$user/exe"
kill "\$pid"
EOF
as_user xvfb-run -a bash "$user/open.sh" || { cat "$user/program.log"; fail "the installed program did not open the example network"; }
[ "$(cat "$user/exe")" = /usr/lib/circlewright/circlewright ] || fail "the window was not the installed program's: $(cat "$user/exe")"

# Removed, it takes everything with it, its MIME type too.
apt_get remove --purge circlewright > "$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log"; fail "apt-get remove"; }
! installed || fail "the package is still installed"
[ ! -e /usr/lib/circlewright ] || fail "/usr/lib/circlewright is left behind"
[ ! -e /usr/bin/circlewright-tool ] || fail "/usr/bin/circlewright-tool is left behind"
! grep -q "$type" /usr/share/mime/globs2 || fail "the MIME database still knows $type"
echo "$deb installed, ran and was removed"
