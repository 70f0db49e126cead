# Quoting for values written into desktop entries; sourced by scripts/run (and its test).

# A program path as one argument of an Exec line: in double quotes, with the characters the format
# reserves inside quotes (" ` $ \) escaped, "%" doubled so it is no field code, and then every
# backslash doubled again because the string escapes are undone before the quoting. A path holding a
# line break or another control character cannot be written and fails.
desktop_exec_argument() {
  local value="$1"
  if [[ "$value" == *[[:cntrl:]]* ]]; then
    echo "desktop_exec_argument: a control character in \"$value\" cannot be written" >&2
    return 1
  fi
  value="${value//\\/\\\\}"
  value="${value//\"/\\\"}"
  value="${value//\`/\\\`}"
  value="${value//\$/\\\$}"
  value="${value//%/%%}"
  value="${value//\\/\\\\}"
  printf '"%s"' "$value"
}

# A path as a plain string value (TryExec): backslashes doubled; control characters fail as above.
desktop_string_value() {
  local value="$1"
  if [[ "$value" == *[[:cntrl:]]* ]]; then
    echo "desktop_string_value: a control character in \"$value\" cannot be written" >&2
    return 1
  fi
  printf '%s' "${value//\\/\\\\}"
}

# The Exec line's command for a program path. GLib looks for the first word as written, before "%%"
# becomes "%", so a path holding "%" would name no file and the entry would not load: env goes first
# then. env would read a word holding "=" as a variable, so a path holding both cannot be written.
desktop_exec_command() {
  local word
  word="$(desktop_exec_argument "$1")" || return 1
  if [[ "$1" == *%* ]]; then
    if [[ "$1" == *=* ]]; then
      echo "desktop_exec_command: a path holding both % and = cannot be written: \"$1\"" >&2
      return 1
    fi
    word="/usr/bin/env $word"
  fi
  printf '%s' "$word"
}

# The entry template with its @TARNWICK_PROGRAM@ placeholders filled in for `program`.
desktop_entry_for() { # template-file program
  local template program_exec program_string
  template="$(cat "$1")"
  program_exec="$(desktop_exec_command "$2")" || return 1
  program_string="$(desktop_string_value "$2")" || return 1
  # TryExec first: its key ends in "Exec=" too. The replacements are quoted so "&" stays literal.
  template="${template//TryExec=@TARNWICK_PROGRAM@/"TryExec=$program_string"}"
  template="${template//Exec=@TARNWICK_PROGRAM@/"Exec=$program_exec"}"
  printf '%s\n' "$template"
}
