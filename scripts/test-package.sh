#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, checks the installed
# desktop files, and starts the installed program on a virtual screen until
# it shows a window captioned "CMS Tovix". Changes the system: run as root on
# a machine you may install packages on (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xauth openbox xdotool x11-utils desktop-file-utils appstream
deb=$(scripts/package.sh)
apt_get=(apt-get)
[ "$(id -u)" -eq 0 ] || apt_get=(sudo apt-get)
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -q "$deb"

desktop-file-validate /usr/share/applications/ru.tovix_cms.Launcher.desktop
appstreamcli validate --no-net /usr/share/metainfo/ru.tovix_cms.Launcher.metainfo.xml

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck source=scripts/virtual-screen.sh
. scripts/virtual-screen.sh
start_virtual_screen 80
export XDG_RUNTIME_DIR=$work
/usr/bin/cms-tovix >"$work/stderr" 2>&1 &
pids+=($!)
shown=no
for _ in $(seq 100); do
    if xdotool search --onlyvisible --name '^CMS Tovix$' >/dev/null 2>&1; then
        shown=yes
        break
    fi
    sleep 0.2
done
if [ "$shown" != yes ]; then
    echo "the installed program showed no window captioned \"CMS Tovix\"" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "installed package: shows \"CMS Tovix\""
