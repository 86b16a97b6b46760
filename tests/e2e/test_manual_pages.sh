#!/usr/bin/env bash
# The manual pages the build wrote: they render without a warning, whatis
# reads their NAME lines, and vela(1) has a section for every command that
# vela --help lists, with every option that the command's --help lists and
# that each of its actions' --help lists ("vela drivers export --help");
# vela-start(1) has the options of vela start and the keys of the suite.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${VELA_BIN_DIR:-}" ] || fail "VELA_BIN_DIR is not set"
command -v man >/dev/null || fail "man-db is not installed"
vela=$VELA_BIN_DIR/vela
man_dir=$(dirname "$VELA_BIN_DIR")/man

for page in vela vela-start; do
  file=$man_dir/$page.1.gz
  [ -f "$file" ] || fail "$file was not built"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
  lexgrog "$file" | grep -qF "\"$page - " || fail "whatis cannot read the NAME line of $page(1)"
done

# Rendered wide, so that no option is hyphenated at a line's end.
rendered() { MANWIDTH=250 man -l "$man_dir/$1.1.gz" 2>/dev/null; }
# Whether a text has an option's own entry: a tag line at the page's left
# margin ("       -o, --output FILE"), not a mention in a paragraph.
has_entry() { printf '%s\n' "$1" | grep -qE -- "^ {7}(-[a-zA-Z], )?$2( |,|$)"; }
# The option names a help text lists: "  -o, --output FILE  text" gives -o and --output.
options_of() {
  "$vela" "$@" --help | sed -n '/^options:/,/^$/p' | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' |
    tr ', ' '\n\n' | grep -E '^-'
}
commands=$("$vela" --help | sed -n '/^commands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}')
[ -n "$commands" ] || fail "vela --help lists no commands"
page=$(rendered vela)
for command in $commands; do
  # The command's section: from its heading to the next heading.
  section=$(printf '%s\n' "$page" | awk -v c="$command" '
    $0 ~ "^   vela " c "( |$)" { inside = 1; next }
    inside && ($0 ~ /^   vela / || $0 ~ /^[A-Z]/) { exit }
    inside { print }')
  [ -n "$section" ] || fail "vela(1) has no section for vela $command"
  for option in $(options_of "$command"); do
    has_entry "$section" "$option" || fail "vela(1) lacks $option of vela $command"
  done
  # The actions: the lower-case words the usage lines begin with.
  for action in $("$vela" "$command" --help | sed -n '/^usage:/,/^$/p' | sed -E 's/^(usage:)? +//' | awk '{print $3}' |
    grep -E '^[a-z][a-z-]*$' | sort -u); do
    for option in $(options_of "$command" "$action"); do
      has_entry "$section" "$option" || fail "vela(1) lacks $option of vela $command $action"
    done
  done
done
printf '%s\n' "$page" | grep -qE '^EXIT STATUS' || fail "vela(1) has no EXIT STATUS"
for option in $(options_of) ; do
  has_entry "$page" "$option" || fail "vela(1) lacks vela $option"
done

start=$(rendered vela-start)
for option in $(options_of start); do
  has_entry "$start" "$option" || fail "vela-start(1) lacks $option"
done
for heading in KEYS "THE SUITE" "THE PROGRAM DIRECTORY" ENVIRONMENT; do
  printf '%s\n' "$start" | grep -qx "$heading" || fail "vela-start(1) has no $heading"
done
exit 0
