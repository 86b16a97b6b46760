# bash completion for vela. The candidates come from vela itself
# (vela --complete), so new commands and options need no change here.
_vela() {
  local cur words cword
  if declare -F _init_completion >/dev/null; then
    # bash-completion: "--name=value" stays one word.
    _init_completion -n = || return
  else
    # Without bash-completion: the line up to the cursor, split at blanks.
    read -ra words <<<"${COMP_LINE:0:COMP_POINT}"
    [[ ${COMP_LINE:0:COMP_POINT} == *[[:space:]] ]] && words+=("")
    cword=$((${#words[@]} - 1))
    cur=${words[cword]}
  fi
  local tool=${words[0]} line kind=
  [[ $tool == "~/"* ]] && tool=$HOME/${tool#"~/"}
  COMPREPLY=()
  while IFS= read -r line; do
    case $line in
      :files | :dirs) kind=${line#:} ;;
      *) COMPREPLY+=("${line%%$'\t'*}") ;;
    esac
  done < <("$tool" --complete "${words[@]:1:cword}" 2>/dev/null)
  # After "--name=" readline completes only the part after the "=".
  [[ $cur == --*=* ]] && cur=${cur#*=}
  if [[ -n $kind ]]; then
    if declare -F _filedir >/dev/null; then
      if [[ $kind == dirs ]]; then _filedir -d; else _filedir; fi
    else
      compopt -o filenames 2>/dev/null
      local IFS=$'\n'
      if [[ $kind == dirs ]]; then COMPREPLY+=($(compgen -d -- "$cur")); else COMPREPLY+=($(compgen -f -- "$cur")); fi
    fi
  fi
}
complete -F _vela vela
