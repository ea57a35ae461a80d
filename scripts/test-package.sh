#!/usr/bin/env bash
# Builds the Debian packages and the RPMs, checks them with lintian, rpm and
# rpmlint, checks the program's hardening, builds the packages a second time
# elsewhere to see the same bytes, installs the .deb with apt-get, runs its
# autopkgtest and starts the installed program on a virtual screen until it
# shows a window captioned "CMS Tovix". The RPMs are built and checked here,
# never installed: this is Debian. Changes the system: run as root on a
# machine you may install packages on (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xauth openbox xdotool x11-utils desktop-file-utils appstream \
    lintian autopkgtest binutils rpm rpmlint cpio
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

deb=$(umask 0022 && scripts/package.sh build-deb)
out=$(dirname "$deb")
version=$(dpkg-deb -f "$deb" Version)
echo "built: $(cd "$out" && ls cms-tovix*.deb cms-tovix*.rpm cms-tovix*.dsc | tr '\n' ' ')"

# No error and no warning; information and pedantic tags are listed.
TMPDIR=$work lintian -EvIL +pedantic --tag-display-limit 0 "$out/cms-tovix_${version}_amd64.changes" \
    >"$work/lintian" 2>&1 || true
grep -v '^N: ' "$work/lintian" | grep -v 'running with root privileges' || true
if grep -q '^[EW]: ' "$work/lintian"; then fail "lintian reports errors or warnings"; fi

# Hardened: stack protector or fortified calls, and no lazy binding.
dpkg-deb -x "$deb" "$work/deb"
program=$work/deb/usr/bin/cms-tovix
imported=$(readelf --dyn-syms -W "$program" | grep -Eo ' UND (__stack_chk_fail|__[a-z_0-9]+_chk)@' ||
    true)
[ -n "$imported" ] || fail "the program imports neither __stack_chk_fail nor a _chk function"
grep -q 'BIND_NOW' <<<"$(readelf -d "$program")" || fail "the program is not linked with BIND_NOW"
echo "hardened: BIND_NOW,$(sort -u <<<"$imported" | sed 's/ UND //; s/@$//' | tr '\n' ' ')"

# Sources from the commit: a work tree with a file git does not know is
# refused before anything is built.
probe=untracked-file-probe
: >"$probe"
if scripts/package.sh "$work/dirty" >"$work/dirty.log" 2>&1; then
    fail "scripts/package.sh packaged a work tree with an untracked file"
elif ! grep -q "$probe" "$work/dirty.log"; then
    fail "scripts/package.sh refused the work tree without naming the change"
fi
rm -f "$probe"

# Qt's private API: the .deb depends on exactly the Qt it was built with.
qt_version=$(dpkg-query -W -f '${Version}' libqt6core6)
qt_version=${qt_version%%+*}
grep -qF "qt6-base-abi (= $qt_version)" <<<"$(dpkg-deb -f "$deb" Depends)" ||
    fail "the .deb does not depend on qt6-base-abi (= $qt_version)"

# The RPMs: the same files, licence and dependencies, under the names Fedora
# and openSUSE give them; a source RPM of the same tarball.
rpm_file=$out/cms-tovix-$version.x86_64.rpm
srpm_file=$out/cms-tovix-$version.src.rpm
rpm_query=(rpm --dbpath "$work/rpmdb" -qp)
"${rpm_query[@]}" -i "$rpm_file"
info=$("${rpm_query[@]}" --queryformat '%{NAME} %{VERSION}-%{RELEASE} %{LICENSE} %{PACKAGER}\n' "$rpm_file")
[ "$info" == "cms-tovix $version MIT AND CC0-1.0 CMS Tovix launcher maintainers <launcher@tovix-cms.ru>" ] ||
    fail "RPM name, version, licence or packager: $info"
changelog=$("${rpm_query[@]}" --changelog "$rpm_file" | head -1)
[[ $changelog == *"CMS Tovix launcher maintainers <launcher@tovix-cms.ru> - $version" ]] ||
    fail "the RPM's newest changelog entry: $changelog"
requires=$("${rpm_query[@]}" --requires "$rpm_file")
for name in xdg-utils '(liberation-sans-fonts or liberation-fonts)' \
    '(qt6-qtsvg(x86-64) or libQt6Svg6(x86-64))' '(qt6-qttranslations or qt6-translations)' \
    "((qt6-qtbase-gui(x86-64) = $qt_version) or (libQt6Gui6(x86-64) = $qt_version))" \
    'libQt6Widgets.so.6()(64bit)'; do
    grep -qxF "$name" <<<"$requires" || fail "the RPM does not require $name"
done
grep -qxF '(qt6-qtwayland(x86-64) or qt6-wayland(x86-64))' \
    <<<"$("${rpm_query[@]}" --recommends "$rpm_file")" || fail "the RPM does not recommend Qt's Wayland plugin"
# Each side's own files aside (Debian's changelog, copyright and lintian's
# notes; RPM's licence folder and build-id links), the same files.
deb_files=$(cd "$work/deb" && find . ! -type d | sed 's/^\.//' |
    grep -v -e '^/usr/share/doc/cms-tovix/' -e '^/usr/share/lintian/' | sort)
rpm_files=$("${rpm_query[@]}" --queryformat '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm_file" |
    awk '$1 !~ /^d/ && $2 !~ /^\/usr\/lib\/\.build-id\// && $2 !~ /^\/usr\/share\/licenses\// { print $2 }' | sort)
if [ "$deb_files" != "$rpm_files" ]; then
    fail "the RPM and the .deb hold different files"
    diff <(echo "$deb_files") <(echo "$rpm_files") >&2 || true
fi
"${rpm_query[@]}" -l "$rpm_file" | grep -qx '/usr/share/licenses/cms-tovix[^/]*/LICENSE' ||
    fail "the RPM holds no licence file"
# The source RPM holds the RPM recipe and the very tarball the Debian package has.
mkdir "$work/srpm"
(cd "$work/srpm" && rpm2cpio "$srpm_file" | cpio -id --quiet)
cmp "$work/srpm/cms-tovix_${version%-*}.orig.tar.xz" "$out/cms-tovix_${version%-*}.orig.tar.xz" ||
    fail "the source RPM's tarball is not the Debian package's"
# rpm marks the recipe among a source RPM's files; rpmlint below checks its
# name and its content.
rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$srpm_file" | grep -q '^s ' ||
    fail "the source RPM holds no RPM recipe"
# rpmlint: what remains is justified in packaging/rpm/rpmlint.toml. The
# -debuginfo and -debugsource packages are rpm's own making, which the
# distributions do not lint either.
rpmlint -c packaging/rpm/rpmlint.toml "$rpm_file" "$srpm_file" \
    >"$work/rpmlint" 2>&1 || true
grep -E ': [EW]: |checked' "$work/rpmlint" || true
if grep -qE ': [EW]: ' "$work/rpmlint"; then fail "rpmlint reports errors or warnings"; fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
desktop-file-validate /usr/share/applications/ru.tovix_cms.Launcher.desktop
appstreamcli validate --no-net /usr/share/metainfo/ru.tovix_cms.Launcher.metainfo.xml

# The package's own test, on this machine as it is.
autopkgtest --output-dir "$out/autopkgtest" "$out/cms-tovix_${version}.dsc" "$deb" -- null ||
    fail "autopkgtest"

# shellcheck source=scripts/virtual-screen.sh
. scripts/virtual-screen.sh
start_virtual_screen 80 "$work"
mkdir -m 700 "$work/runtime"
# No session bus: libdbus would start one of its own that outlives the test.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache \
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
if [ "$shown" == yes ]; then
    echo "installed package: shows \"CMS Tovix\""
else
    fail "the installed program showed no window captioned \"CMS Tovix\""
    cat "$work/stderr" >&2
fi

# Reproducible: another folder, a later time and another umask give the
# same bytes (the RPMs are always built in build-rpm/, since rpm records the
# folder it builds in).
again=$(umask 0002 && scripts/package.sh build-repro/elsewhere/deeper)
for file in "$deb" "$out/cms-tovix-dbgsym_${version}_amd64.deb" "$out"/cms-tovix-*.rpm; do
    if cmp "$file" "$(dirname "$again")/$(basename "$file")"; then
        echo "reproducible: $(basename "$file")"
    else
        fail "$(basename "$file") differs when built in another folder, time and umask"
    fi
done
rm -rf build-repro
exit $failed
