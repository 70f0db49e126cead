# Installs the program's GNOME Shell extension for this user (sourced by scripts/run; the tests call it
# too). GNOME Shell 45 and later load it as modules; older ones as scripts, whose globals are what a
# module exports, so its shared part is turned into one on the way.
#   install_gnome_extension SOURCE_ROOT EXTENSIONS_FOLDER SHELL_MAJOR_VERSION
install_gnome_extension() {
  local root="$1" extensions="$2" major="$3"
  local uuid="desktop-bridge@tarnwick.app"
  local from="$root/desktop/gnome-shell/$uuid" to="$extensions/$uuid"
  mkdir -p "$to"
  install -m 0644 "$from/metadata.json" "$to/metadata.json"
  if [ "$major" -ge 45 ]; then
    install -m 0644 "$from/extension.js" "$from/bridge.js" "$to/"
  else
    install -m 0644 "$from/legacy/extension.js" "$to/extension.js"
    sed -e 's/^export class \([A-Za-z_]*\)/var \1 = class \1/' \
        -e 's/^export function \([A-Za-z_]*\)/var \1 = function \1/' \
        -e 's/^export const /var /' "$from/bridge.js" >"$to/bridge.js"
    chmod 0644 "$to/bridge.js"
  fi
}

# The running GNOME Shell's major version; 0 when it cannot be told.
gnome_shell_major() {
  local version
  version="$(gnome-shell --version 2>/dev/null | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')"
  echo "${version:-0}"
}
