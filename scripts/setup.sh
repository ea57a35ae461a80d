#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build and run, when they
# are missing. Extra package names given as arguments are installed too.
set -euo pipefail

# Qt's private Gui headers, its Wayland client, wayland-client, wayland-scanner
# and wayland-protocols: the program talks to the compositor's activation
# protocol itself; without them it builds without that. libxcb: on X11 the
# window frame hands drags to the window manager itself.
packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev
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
    # On a new machine another apt (unattended upgrades, often) may hold the
    # locks: wait for them, but not for ever. apt-get install waits and says
    # so itself; apt-get update gives up at once, so it is tried again here.
    lock_wait=${TOVIX_APT_LOCK_TIMEOUT:-600}
    deadline=$((SECONDS + lock_wait))
    said=no
    until output=$("${sudo[@]}" apt-get -q update 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$output" || [ $SECONDS -ge $deadline ]; then
            echo "$output" >&2
            exit 100
        fi
        if [ $said == no ]; then
            echo "Waiting up to $lock_wait s for another package manager to finish: $(grep -m1 'Could not get lock' <<<"$output")"
            said=yes
        fi
        sleep 3
    done
    echo "$output"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout=$((deadline - SECONDS > 0 ? deadline - SECONDS : 1)) \
        install -y --no-install-recommends "${missing[@]}"
fi
