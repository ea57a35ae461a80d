#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build and run, when they
# are missing. Extra package names given as arguments are installed too.
set -euo pipefail

# Qt's private Gui headers, its Wayland client, wayland-client, wayland-scanner
# and wayland-protocols: the program talks to the compositor's activation
# protocol itself; without them it builds without that. libxcb: on X11 the
# window frame hands drags to the window manager itself.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev
          qt6-base-private-dev qt6-wayland-dev libwayland-dev libwayland-bin wayland-protocols
          fonts-liberation2 qt6-translations-l10n "$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
