#!/usr/bin/env bash
# Runs a command inside a private D-Bus session beside a secret service of its own: a keyring
# daemon whose login keyring lives in a temporary folder and is unlocked with a random password
# read from standard input, so no one is asked for anything. The daemon is stopped and the folder
# removed when the command ends.
#   tests/workbench/with-secret-service.sh COMMAND [ARGS...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

dir=$(mktemp -d /tmp/vantorel-secrets.XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data" "$dir/config" "$dir/run"
chmod 700 "$dir/run"

inner() {
  export XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run"
  head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | \
    gnome-keyring-daemon --foreground --unlock --components=secrets >"$dir/daemon.log" 2>&1 &
  local daemon=$!
  local ready=0
  for _ in $(seq 1 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
      ready=1
      break
    fi
    kill -0 "$daemon" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$ready" != 1 ]; then
    echo "with-secret-service: the keyring daemon did not start" >&2
    cat "$dir/daemon.log" >&2
    kill "$daemon" 2>/dev/null || true
    return 1
  fi
  export VT_TEST_SECRET_SERVICE=1
  set +e
  "$@"
  local status=$?
  set -e
  kill "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  return $status
}

export -f inner
export dir
dbus-run-session -- bash -c 'inner "$@"' inner "$@"
