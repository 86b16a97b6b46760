#!/usr/bin/env bash
# Tries the Debian package make deb built as a user gets it, on this machine
# (as root): installs it with apt-get, checks what it put where and what it
# depends on, then as a plain user made for the check runs vela --version,
# vela start --prepare-only, the suite itself (in tmux, from the banner to
# the quit screen), one chart command, the bash completion and the manual
# page, and removes the package, the packages its installation pulled in and
# the user again. The machine is left as it was, also when a check fails.
#
# Usage: scripts/check-deb.sh [PACKAGE.deb]   (default: the one in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

# The chart command run once (it writes chart.png), whose first two letters
# are also completed.
chart_command=(vela curves vented --fs 30 --qes .45 --qms 3.6 --vas 100 --re 6 --sd .05 --xmax 5 --pe 100
  --vb 50 --fb 30 --port-diameter 100 --png chart.png)

say() { echo "check-deb: $*"; }
fail() {
  echo "check-deb: FAIL: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "it installs a package: run it as root"
if [ $# -gt 0 ]; then debs=("$1"); else debs=(build/vela_*.deb); fi
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]} (make deb builds it)"
bash scripts/install-deps.sh --deb-check

installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [ "$status" = "install ok installed" ]
}
# Every package installed, one a line.
package_list() { dpkg-query -W -f='${binary:Package} ${Status}\n' | awk '$NF == "installed" {print $1}' | sort; }
# Files the package installs; the same paths must be gone after it.
package_files=(/usr/bin/vela /usr/libexec/vela /usr/share/vela /usr/share/doc/vela
  /usr/share/man/man1/vela.1.gz /usr/share/man/man1/vela-start.1.gz
  /usr/share/bash-completion/completions/vela /usr/share/zsh/vendor-completions/_vela)

! installed vela || fail "vela is installed already; the check needs a machine without it"
for f in "${package_files[@]}"; do [ ! -e "$f" ] || fail "$f exists before the package is installed"; done

work=$(mktemp -d /tmp/vela-check-XXXXXX)
chmod 755 "$work"
deb=$work/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
chmod 644 "$deb"
user=vela-check-$$
home=/home/$user
tmux_socket=vela-check
package_list >"$work/before"

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@" >>"$work/apt.log" 2>&1; }
as_user() { runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=xterm-256color "$@"; }
user_tmux() { as_user tmux -L "$tmux_socket" "$@"; }

remove_all() {
  if id "$user" >/dev/null 2>&1; then
    user_tmux kill-server 2>/dev/null || true
    for _ in $(seq 50); do pgrep -u "$user" >/dev/null || break; sleep 0.1; done
    userdel -r "$user" 2>/dev/null || true
  fi
  if installed vela; then apt_get purge vela; fi
  # Only what the installation added: another user of this machine may
  # install packages meanwhile.
  local pulled_in
  pulled_in=$(comm -13 "$work/before" "$work/after" 2>/dev/null | grep -Evx 'vela(:.*)?' || true)
  # shellcheck disable=SC2086 # one package a word
  if [ -n "$pulled_in" ]; then apt_get purge $pulled_in; fi
}
cleanup() {
  set +e
  remove_all
  rm -rf "$work"
}
trap cleanup EXIT

say "package $(basename "$deb"): $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
say "depends on: $depends"
# The programs carry the C++ runtime (linked in for a fast hand-over), so
# libstdc++6 is not among them.
for library in libc6 libncursesw6 libpng16-16 libcairo2; do
  [[ ",$depends," == *", $library "* || ",$depends," == *",$library "* ]] || fail "the package does not depend on $library"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/vela ./usr/libexec/vela/VELA-{1..9} ./usr/share/vela/news.txt \
  ./usr/share/man/man1/vela.1.gz ./usr/share/man/man1/vela-start.1.gz \
  ./usr/share/bash-completion/completions/vela ./usr/share/zsh/vendor-completions/_vela \
  ./usr/share/doc/vela/copyright ./usr/share/doc/vela/LICENSE; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
outside=$(grep -v -E '^\./(usr(/|$))?$|^\./usr/' <<<"$contents" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"

say "installing it with apt-get"
if ! apt_get install "$deb"; then
  package_list >"$work/after"
  cat "$work/apt.log" >&2
  fail "apt-get install failed"
fi
package_list >"$work/after"
added=$(comm -13 "$work/before" "$work/after" | tr '\n' ' ')
say "installed: $added"
installed vela || fail "vela is not installed after apt-get install"
for n in 1 2 3 4 5 6 7 8 9; do [ -x "/usr/libexec/vela/VELA-$n" ] || fail "VELA-$n is not installed"; done

useradd --create-home --home-dir "$home" --shell /bin/bash --user-group "$user"
say "as the user $user:"

shown=$(as_user vela --version)
shown=${shown%%$'\n'*}
[ "$shown" = "vela $version" ] || fail "vela --version shows '$shown', the package is $version"
say "  vela --version: $shown"

dir=$(cd "$home" && as_user vela start --prepare-only) || fail "vela start --prepare-only failed"
[ "$dir" = "$home/.local/share/vela" ] || fail "the program directory is $dir"
[ "$(readlink "$dir/VELA-1")" = /usr/libexec/vela/VELA-1 ] || fail "VELA-1 of $dir is not the installed program"
for f in VELA-DA1 VELA-DA2 VELA-DA3 VELA-DA4 VELA-DA5 DRIVERS/BRAND.DAT GRAPHS/VELA.CRL; do
  [ -f "$dir/$f" ] || fail "$f is missing in $dir"
  [ "$(stat -c %U "$dir/$f")" = "$user" ] || fail "$f does not belong to $user"
done
say "  vela start --prepare-only: $dir"

# The suite from the banner to the quit screen, which shows the version.
screen() { user_tmux capture-pane -p -t check 2>/dev/null; }
wait_for() {
  local deadline=$((SECONDS + 10))
  until [[ $(screen) == *"$1"* ]]; do
    [ $SECONDS -le $deadline ] || {
      screen >&2 || true
      fail "the suite never showed: $1"
    }
    sleep 0.1
  done
}
(cd "$home" && user_tmux -f /dev/null new-session -d -s check -x 80 -y 25 "vela start")
user_tmux set-option -g escape-time 0 >/dev/null
wait_for "Press SPACE BAR to continue"
user_tmux send-keys -t check Space
wait_for "ONLINE: Date Set"
user_tmux send-keys -t check F1
wait_for "ONLINE: Time Set"
user_tmux send-keys -t check F1
wait_for "ONLINE: Main Menu"
user_tmux send-keys -t check 7 Enter
wait_for "Version Number: $version"
user_tmux send-keys -t check Enter
for _ in $(seq 50); do user_tmux has-session -t check 2>/dev/null || break; sleep 0.1; done
! user_tmux has-session -t check 2>/dev/null || fail "the suite did not end on the quit screen's Enter"
say "  vela start: the banner, the main menu and the quit screen with version $version"

(cd "$home" && as_user "${chart_command[@]}") || fail "${chart_command[*]} failed"
[ "$(head -c 8 "$home/chart.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "chart.png is no PNG file"
say "  ${chart_command[*]}: a PNG chart of $(stat -c %s "$home/chart.png") bytes"

command=${chart_command[1]}
completed=$(as_user bash --norc --noprofile -c '
  source /usr/share/bash-completion/bash_completion
  _completion_loader vela
  COMP_LINE="vela $1"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=(vela "$1"); COMP_CWORD=1
  function=$(complete -p vela | sed -E "s/.*-F ([^ ]+) .*/\1/")
  "$function" vela "$1" vela
  printf "%s\n" "${COMPREPLY[@]}"' bash "${command:0:2}")
[ "$completed" = "$command" ] || fail "bash completes 'vela ${command:0:2}' to '$completed', not $command"
say "  bash completion: vela ${command:0:2}<Tab> -> $completed"

# A machine whose dpkg leaves out manual pages (path-exclude, as in many
# container images) gets the packaged page read instead.
page=(man vela)
if [ ! -e /usr/share/man/man1/vela.1.gz ]; then
  say "  (dpkg left the manual pages out here; reading the packaged one)"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/vela.1.gz >"$work/vela.1.gz"
  chmod 644 "$work/vela.1.gz"
  page=(man -l "$work/vela.1.gz")
fi
manual=$(as_user env MANWIDTH=100 "${page[@]}" 2>/dev/null) || fail "man vela failed"
grep -qE "^ +vela $command( |$)" <<<"$manual" || fail "man vela has no section on vela $command"
say "  man vela: $(grep -c . <<<"$manual") lines, with vela $command"

say "removing it"
remove_all
! installed vela || fail "vela is still installed"
for f in "${package_files[@]}"; do [ ! -e "$f" ] || fail "$f is left after the removal"; done
left=$(comm -12 <(comm -13 "$work/before" "$work/after") <(package_list) | tr '\n' ' ')
[ -z "$left" ] || fail "packages the installation added are left: $left"
! id "$user" >/dev/null 2>&1 && [ ! -e "$home" ] || fail "the user $user or $home is left"
say "done: the machine is as it was"
