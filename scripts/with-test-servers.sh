#!/usr/bin/env bash
# Runs a command beside private PostgreSQL and MariaDB servers and an SQLite file, with unixODBC
# pointed at temporary odbcinst.ini/odbc.ini files that define one data source for each:
#
#   scripts/with-test-servers.sh ctest --test-dir build
#
# The servers listen on 127.0.0.1 on free ports away from the defaults, keep their data in a
# temporary folder and are stopped and removed when the command ends, whatever its result. The
# machine's own ODBC and database configuration is left alone. The command sees:
#   ODBCSYSINI, ODBCINI                      the temporary ODBC configuration
#   VT_TEST_{PG,MARIA,SQLITE}_{DSN,UID,PWD}  the data sources and their logons
#   VT_TEST_{PG,MARIA}_PORT, VT_TEST_SERVERS=1
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

log() { echo "test-servers: $*" >&2; }

root=$(mktemp -d /tmp/vantorel-servers.XXXXXX)
chmod 755 "$root"
pg_data="" maria_pid=""
pgbin=""

as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

cleanup() {
  set +e
  if [ -n "$pg_data" ] && [ -f "$pg_data/postmaster.pid" ]; then
    as_pg "$pgbin/pg_ctl" -D "$pg_data" -m immediate -w stop >/dev/null 2>&1
  fi
  if [ -n "$maria_pid" ] && kill -0 "$maria_pid" 2>/dev/null; then
    kill "$maria_pid" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$maria_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$maria_pid" 2>/dev/null
  fi
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Ports below the kernel's range for outgoing connections (32768 and up), whose local ends would
# otherwise take a port between the check and the server's bind; a bind that fails all the same
# (another run took the port) is tried again on another port.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local p=$(( $1 + RANDOM % 1000 ))
  while port_in_use "$p"; do p=$((p + 1)); done
  echo "$p"
}

password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
user=vantorel
database=vantorel_test
multiarch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
odbclib=/usr/lib/$multiarch/odbc

# PostgreSQL refuses to run as root: when root, the cluster belongs to the postgres account.
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
mkdir -p "$root/pg"
printf '%s\n' "$password" > "$root/pg/pwfile"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$root/pg"; fi
pg_data="$root/pg/data"
as_pg "$pgbin/initdb" -D "$pg_data" -U "$user" --pwfile="$root/pg/pwfile" -A scram-sha-256 \
  --auth-local=trust -E UTF8 --locale=C.UTF-8 >"$root/pg/initdb.log" 2>&1 \
  || { cat "$root/pg/initdb.log" >&2; exit 1; }
for attempt in 1 2 3 4 5; do
  pg_port=$(free_port 25400)
  rm -f "$root/pg/server.log"
  as_pg "$pgbin/pg_ctl" -D "$pg_data" -l "$root/pg/server.log" -w -t 60 \
    -o "-p $pg_port -k $root/pg -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start >/dev/null 2>"$root/pg/pg_ctl.err" && break
  if [ "$attempt" -eq 5 ] || ! grep -q "Address already in use" "$root/pg/server.log"; then
    cat "$root/pg/pg_ctl.err" "$root/pg/server.log" >&2
    exit 1
  fi
  log "port $pg_port was taken; PostgreSQL tries another"
done
as_pg "$pgbin/createdb" -h "$root/pg" -p "$pg_port" -U "$user" "$database"
log "PostgreSQL on 127.0.0.1:$pg_port"

# MariaDB, with its own data folder and socket.
mkdir -p "$root/maria"
mariadb-install-db --no-defaults --datadir="$root/maria/data" --auth-root-authentication-method=normal \
  --skip-test-db --user="$(id -un)" >"$root/maria/install.log" 2>&1 \
  || { cat "$root/maria/install.log" >&2; exit 1; }
for attempt in 1 2 3 4 5; do
  maria_port=$(free_port 23300)
  rm -f "$root/maria/error.log"
  mariadbd --no-defaults --datadir="$root/maria/data" --socket="$root/maria/sock" --port="$maria_port" \
    --bind-address=127.0.0.1 --pid-file="$root/maria/pid" --user="$(id -un)" --skip-log-bin \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 --character-set-server=utf8mb4 \
    --collation-server=utf8mb4_unicode_ci --log-error="$root/maria/error.log" >"$root/maria/stdout.log" 2>&1 &
  maria_pid=$!
  maria_up=0
  for _ in $(seq 1 300); do
    if mariadb-admin --no-defaults -S "$root/maria/sock" -u root ping >/dev/null 2>&1; then
      maria_up=1
      break
    fi
    kill -0 "$maria_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$maria_up" = 1 ] && break
  if [ "$attempt" -eq 5 ] || ! grep -qi "address already in use\|bind on tcp/ip port" "$root/maria/error.log"; then
    cat "$root/maria/error.log" >&2
    exit 1
  fi
  wait "$maria_pid" 2>/dev/null || true
  log "port $maria_port was taken; MariaDB tries another"
done
mariadb --no-defaults -S "$root/maria/sock" -u root <<SQL
CREATE DATABASE $database CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER '$user'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'127.0.0.1';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'localhost';
SQL
log "MariaDB on 127.0.0.1:$maria_port"

# SQLite needs no server: a file in the same folder.
mkdir -p "$root/sqlite"

mkdir -p "$root/odbc"
cat >"$root/odbc/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode)
Driver=$odbclib/psqlodbcw.so

[MariaDB Unicode]
Description=MariaDB Connector/ODBC (Unicode)
Driver=$odbclib/libmaodbc.so

[SQLite3]
Description=SQLite3 ODBC driver
Driver=$odbclib/libsqlite3odbc.so
INI
cat >"$root/odbc/odbc.ini" <<INI
[VantorelTestPG]
Description=Vantorel test PostgreSQL
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$pg_port
Database=$database

[VantorelTestMaria]
Description=Vantorel test MariaDB
Driver=MariaDB Unicode
Server=127.0.0.1
Port=$maria_port
Database=$database
Charset=utf8mb4

[VantorelTestSQLite]
Description=Vantorel test SQLite
Driver=SQLite3
Database=$root/sqlite/test.db
INI
: >"$root/odbc/user-odbc.ini"

export ODBCSYSINI="$root/odbc" ODBCINI="$root/odbc/user-odbc.ini"
export VT_TEST_SERVERS=1 VT_TEST_ROOT="$root"
export VT_TEST_PG_DSN=VantorelTestPG VT_TEST_PG_UID=$user VT_TEST_PG_PWD=$password VT_TEST_PG_PORT=$pg_port
export VT_TEST_MARIA_DSN=VantorelTestMaria VT_TEST_MARIA_UID=$user VT_TEST_MARIA_PWD=$password VT_TEST_MARIA_PORT=$maria_port
export VT_TEST_SQLITE_DSN=VantorelTestSQLite VT_TEST_SQLITE_UID= VT_TEST_SQLITE_PWD=

set +e
"$@"
status=$?
set -e
exit $status
