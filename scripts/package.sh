#!/usr/bin/env bash
# Builds, in OUTPUT (build-deb/ unless given), from the commit checked out
# (HEAD) and nothing else:
#   - the upstream tarball cms-tovix_<version>.orig.tar.xz, made with
#     git archive, debian/ left out;
#   - the Debian source and binary packages, with debhelper, from that
#     tarball and the commit's debian/;
#   - the source RPM and the RPM, with rpmbuild, from the same tarball and
#     the RPM recipe packaging/rpm/cms-tovix.recipe.
# Prints the path of the .deb; install it with:
#   apt-get install ./build-deb/cms-tovix_*_amd64.deb
# Refuses a work tree that differs from HEAD, whose changes would not be in
# the packages; TOVIX_PACKAGE_DIRTY=1 packages HEAD anyway, with a warning.
# The same commit gives the same bytes whatever the folder, the time or the
# builder's umask: times are those of the last commit unless
# SOURCE_DATE_EPOCH says otherwise.
#   package.sh [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
scripts/setup.sh dpkg-dev debhelper rpm elfutils >&2
out=$(realpath -m "${1:-build-deb}")

changes=$(git status --porcelain --untracked-files=normal)
if [ -n "$changes" ]; then
    if [ "${TOVIX_PACKAGE_DIRTY:-}" != 1 ]; then
        {
            echo "package.sh: the work tree differs from HEAD; the packages are made from HEAD"
            echo "alone, so these changes would be left out. Commit or stash them, or set"
            echo "TOVIX_PACKAGE_DIRTY=1 to package HEAD without them:"
            echo "$changes"
        } >&2
        exit 1
    fi
    {
        echo "package.sh: WARNING: packaging HEAD ($(git rev-parse --short HEAD)) without these changes:"
        echo "$changes"
    } >&2
fi

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-terse}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(git show HEAD:debian/changelog | dpkg-parsechangelog -l- -SVersion)
upstream=${version%-*}
tree=$out/cms-tovix-$upstream
orig=$out/cms-tovix_$upstream.orig.tar.xz

rm -rf "$out"
mkdir -p "$out"
# git archive gives every file the commit's time and fixed owners, and here
# the modes 644 and 755; xz on one thread always packs the same way.
git -c tar.umask=0022 archive --format=tar --prefix="cms-tovix-$upstream/" HEAD -- . ':(exclude)debian' |
    xz -6 -T1 >"$orig"
tar -xJf "$orig" -C "$out"
git archive --format=tar HEAD debian | tar -x -C "$tree"
(cd "$tree" && dpkg-buildpackage --no-sign >&2)

# The RPMs, in a folder of their own. Debian has none of the packages the
# RPM recipe's BuildRequires name (Fedora's and openSUSE's), so they are not
# checked (--nodeps): the build uses Debian's Qt and tools, which setup.sh
# installed. rpmbuild reads macros from the home folder: a private one; its
# scripts go to a folder of its own too.
# rpm records the folder it builds in, so that is always build-rpm/ in this
# checkout, whatever OUTPUT is. Debian's rpm splits no debug symbols off;
# Fedora's and openSUSE's build settings do, as these lines of theirs.
rpm_top=$PWD/build-rpm
rm -rf "$rpm_top"
mkdir -p "$rpm_top/home" "$rpm_top/tmp" "$rpm_top/SOURCES"
cp "$orig" "$rpm_top/SOURCES/"
cat >"$rpm_top/macros" <<'MACROS'
%_enable_debug_packages 1
%_debugsource_packages 1
%install %{?_enable_debug_packages:%{?buildsubdir:%{debug_package}}}\
%%install\
%{nil}
MACROS
# The recipe as the tarball has it, its time too, under the name RPM's
# tools expect of a package's recipe, which the source RPM keeps.
tar -xJf "$orig" -C "$rpm_top" "cms-tovix-$upstream/packaging/rpm/cms-tovix.recipe"
recipe=$rpm_top/cms-tovix.spec
mv "$rpm_top/cms-tovix-$upstream/packaging/rpm/cms-tovix.recipe" "$recipe"
HOME=$rpm_top/home rpmbuild -ba --nodeps --quiet --load "$rpm_top/macros" \
    --define "_topdir $rpm_top" --define "_tmppath $rpm_top/tmp" "$recipe" >&2
mv "$rpm_top"/RPMS/*/cms-tovix-*.rpm "$rpm_top"/SRPMS/cms-tovix-*.src.rpm "$out/"
rm -rf "$rpm_top"
ls "$out"/cms-tovix_"$version"_*.deb
