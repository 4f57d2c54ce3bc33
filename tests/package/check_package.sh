#!/usr/bin/env bash
# Makes the Debian package from the build tree, unpacks it with dpkg -x into a root of its
# own and checks it as an administrator would meet it: the control fields, every file in
# its place, a stripped binary that starts and opens its window, the version the same
# everywhere, manual pages that man renders without a warning, and no lintian errors (its
# warnings are printed).
#
# usage: check_package.sh CPACK BUILD-DIR VERSION X11-WINDOW-LIB WORK-DIR
set -euo pipefail

cpack=$1 build=$2 version=$3 x11_lib=$4 work=$5
for tool in dpkg-deb dpkg-shlibdeps readelf lintian desktop-file-validate man Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (see the Makefile's PACKAGES)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/velquor_*.deb)
echo "package: $deb"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == velquor ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version), the program's is $version"
[[ $(field Section) == education ]] || fail "Section is $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
# Computed from the binary: the Qt libraries it links, with versions.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library (>= "[0-9]* ]] || fail "Depends lacks $library with a version"
done

# The files, unpacked as dpkg would install them.
root=$work/root
dpkg -x "$deb" "$root"
app=org.velquor.Velquor
expected=(
    usr/bin/velquor
    usr/share/applications/$app.desktop
    usr/share/metainfo/$app.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$app.svg
    usr/share/man/man1/velquor.1.gz
    usr/share/man/de/man1/velquor.1.gz
    usr/share/doc/velquor/copyright
    usr/share/doc/velquor/changelog.gz
    usr/share/doc/velquor/OFL-LiberationSans.txt
    usr/share/doc/velquor/OFL-ComicNeue.txt
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for path in "${expected[@]}"; do
    [[ -f $root/$path ]] || fail "not in the package: /$path"
done
# Nothing else, and nothing outside /usr.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
             comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[[ -z $unexpected ]] || fail "unexpected files: $unexpected"

# A stripped binary: no symbol table and no debugging information.
if readelf -S "$root/usr/bin/velquor" | grep -qE '\.(symtab|debug_info)'; then
    fail "usr/bin/velquor is not stripped"
fi
[[ -x $root/usr/bin/velquor ]] || fail "usr/bin/velquor is not executable"

# One version everywhere.
[[ $("$root/usr/bin/velquor" --version) == "Velquor $version" ]] ||
    fail "velquor --version says \"$("$root/usr/bin/velquor" --version)\""
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo has no release entry for $version"
[[ $(zcat "$root/usr/share/doc/velquor/changelog.gz" | head -n 1) == "velquor ($version) "* ]] ||
    fail "the changelog's latest entry is not $version"
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop entry invalid"
grep -q '^Exec=velquor --fill-screen$' "$root/usr/share/applications/$app.desktop" ||
    fail "the desktop entry has no projector action"

# The manual pages render without a warning, as lintian has man render them (there only a
# warning, here a failure), and each is in its language: its first section's heading.
declare -A man_heading=(
    [usr/share/man/man1/velquor.1.gz]=NAME
    [usr/share/man/de/man1/velquor.1.gz]=BEZEICHNUNG
)
for page in "${!man_heading[@]}"; do
    [[ -f $root/$page ]] || continue # reported above
    if ! rendered=$(env -u MAN_KEEP_FORMATTING LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFSEQ= \
                        man --warnings -l "$root/$page" 2>"$work/man.log"); then
        fail "man cannot render /$page: $(cat "$work/man.log")"
    elif [[ -s $work/man.log ]]; then
        fail "man warns about /$page: $(cat "$work/man.log")"
    fi
    grep -qx "${man_heading[$page]}" <<<"$rendered" ||
        fail "/$page has no section ${man_heading[$page]}: not in its language"
done

# The installed program opens its window.
# shellcheck source=SCRIPTDIR/../../scripts/lib/x11-window.sh
source "$x11_lib"
pid=""
finish() {
    if [[ -n $pid ]]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    x11_stop_server
}
trap finish EXIT
x11_start_server 1280x1024x24 "$work/xvfb.log"
env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$root/usr/bin/velquor" >"$work/velquor.log" 2>&1 &
pid=$!
if window=$(x11_wait_for_window Velquor 20 "$pid"); then
    x11_expect_pixels "$window" 10 "$work/window.png" "39,26=FFFFFF title picture" ||
        fail "the installed program's title screen does not show"
    echo "the installed program shows its window"
else
    fail "the installed program opened no window: $(cat "$work/velquor.log")"
fi
finish
pid=""

# lintian: errors fail, warnings are listed.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
grep -E '^[EW]: ' "$work/lintian.log" || echo "lintian: no errors, no warnings"
if grep -q '^E: ' "$work/lintian.log"; then
    fail "lintian reports errors"
fi

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package as expected"
