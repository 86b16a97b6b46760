#!/usr/bin/env bash
# The installed suite: cmake --install into a prefix (the manual pages, the
# shell completion and the licence files with it), then vela start makes
# the user's program directory under XDG_DATA_HOME on first use, starts the
# suite there (whose hand-overs go through the links to the installed
# programs), and a later start keeps the user's configuration and data.
source "$VELA_E2E_LIB"
e2e_setup
build=$(dirname "$VELA_BIN_DIR")
prefix="$E2E_DIR/prefix"
xdg="$E2E_DIR/xdg"
home="$xdg/vela"

cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
for f in bin/vela share/vela/news.txt share/man/man1/vela.1.gz share/man/man1/vela-start.1.gz \
  share/bash-completion/completions/vela share/zsh/vendor-completions/_vela \
  share/doc/vela/copyright share/doc/vela/LICENSE; do
  [ -f "$prefix/$f" ] || e2e_fail "$f not installed"
done
# man finds the pages of the prefix.
MANPATH="$prefix/share/man" man -w vela-start >/dev/null || e2e_fail "man does not find vela-start(1)"
for n in 1 2 3 4 5 6 7 8 9; do
  [ -x "$prefix/libexec/vela/VELA-$n" ] || e2e_fail "VELA-$n not installed"
done
# The supplied texts come from the installed copy, not from the source tree.
echo "Installed copy of the news." >>"$prefix/share/vela/news.txt"

e2e_start "env XDG_DATA_HOME=$xdg $prefix/bin/vela start"
e2e_wait "VELACRAFT"
e2e_wait "Press SPACE BAR to continue"
e2e_keys Space
e2e_wait "ONLINE: Date Set"
[ -L "$home/VELA-1" ] && [ "$(readlink "$home/VELA-1")" = "$prefix/libexec/vela/VELA-1" ] \
  || e2e_fail "VELA-1 of the program directory is not the installed program"
for f in VELA-DA1 VELA-DA2 VELA-DA3 VELA-DA4 VELA-DA5 DRIVERS/BRAND.DAT; do
  [ -f "$home/$f" ] || e2e_fail "$f missing in $home"
done
[ -d "$home/GRAPHS" ] || e2e_fail "no GRAPHS folder"
grep -qF "Installed copy of the news." "$home/VELA-DA5" || e2e_fail "VELA-DA5 was not written from the installed texts"
for d in 0 7 0 4 1 9 9 5; do e2e_type "$d"; sleep 0.15; done
e2e_wait "Is this correct? (Y/N)"
e2e_type y
e2e_wait "ONLINE: Time Set"
e2e_keys F1
e2e_wait "ONLINE: Main Menu"   # VELA-2, started through its link

# The user's own changes: a driver added to the disk, another data location.
printf 'brand,model,fs\nMy Brand,MY-1,40\n' >"$E2E_DIR/mine.csv"
"$prefix/bin/vela" drivers import "$E2E_DIR/mine.csv" --location "$home/DRIVERS" >/dev/null || e2e_fail "import failed"
printf 'MYDRIVERS\\' | dd of="$home/VELA-DA3" bs=1 conv=notrunc status=none
config=$(od -An -tx1 "$home/VELA-DA3")
disk=$(cat "$home"/DRIVERS/* | od -An -tx1)

XDG_DATA_HOME="$xdg" "$prefix/bin/vela" start --prepare-only >/dev/null || e2e_fail "second start failed"
[ "$(od -An -tx1 "$home/VELA-DA3")" = "$config" ] || e2e_fail "the configuration was not kept"
[ "$(cat "$home"/DRIVERS/* | od -An -tx1)" = "$disk" ] || e2e_fail "the driver data disk was not kept"
"$prefix/bin/vela" drivers list --location "$home/DRIVERS" | grep -qF "MY BRAND,FILE4,1" || e2e_fail "the added brand is gone"
exit 0
