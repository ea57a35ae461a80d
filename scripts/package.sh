#!/usr/bin/env bash
# Builds the Debian source and binary packages with debhelper, and an RPM
# from the same install rules, in OUTPUT (build-deb/ unless given), from the
# files git knows in this work tree. Prints the path of the .deb; install it
# with: apt-get install ./build-deb/cms-tovix_*_amd64.deb
# The same sources give the same .deb whatever the folder, the time or the
# builder's umask: file times are those of the last commit unless
# SOURCE_DATE_EPOCH says otherwise.
#   package.sh [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
scripts/setup.sh dpkg-dev debhelper rpm >&2
out=$(realpath -m "${1:-build-deb}")
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-terse}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
tree=$out/cms-tovix-$upstream

rm -rf "$out"
mkdir -p "$out"
# The upstream tarball: everything but debian/, as git sees the work tree.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && [[ $file != debian/* ]] && printf '%s\0' "$file"
    done |
    tar --create --null --files-from=- --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
        --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX --format=gnu \
        --transform="s,^,cms-tovix-$upstream/," |
    xz -6 >"$out/cms-tovix_$upstream.orig.tar.xz"
tar -xJf "$out/cms-tovix_$upstream.orig.tar.xz" -C "$out"
cp -r debian "$tree/"

(cd "$tree" && dpkg-buildpackage --no-sign >&2)
# The RPM from the tree debhelper built, with the same flags and files.
obj=$tree/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
# rpmbuild keeps a database in the home folder: a private one.
mkdir -p "$out/rpm/home"
(cd "$obj" && HOME=$out/rpm/home cpack -G RPM -B "$out/rpm" >&2)
mv "$out"/rpm/cms-tovix-*.rpm "$out/"
rm -rf "$out/rpm"
ls "$out"/cms-tovix_"$version"_*.deb
