#!/usr/bin/env bash
# A throw-away PostgreSQL on the loopback address, with two ODBC data sources: "sales" and "staff". Each is
# a database and a user of that name, with a random password.
#
# Usage: postgres.sh STATE start | stop | halt | resume | run SOURCE SCRIPT
#
# The folder STATE receives odbc.ini and SOURCE.password. The cluster itself lives under /tmp, where the
# server can reach it even when it has to run as another user.
set -euo pipefail
state=$(realpath --canonicalize-missing "$1")
sources=(sales staff)
programs=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort --version-sort | tail -1)
cluster=$(readlink "$state/cluster" || true)

# PostgreSQL refuses to run as root.
server() {
  local as_owner=()
  ((EUID != 0)) || as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  (cd / && "${as_owner[@]}" "$programs/$1" --pgdata="$cluster/data" "${@:2}" >/dev/null)
}

resume() { server pg_ctl start --wait --log="$cluster/log" --options="-p $(<"$state/port")"; }
halt() { server pg_ctl stop --wait --mode=immediate; }

# Through the socket in the private folder, which asks for no password.
sql() {
  PGCLIENTENCODING=UTF8 "$programs/psql" --no-psqlrc --quiet --set=ON_ERROR_STOP=1 \
    --host="$cluster" --port="$(<"$state/port")" --username="$1" --dbname="$1" "${@:2}"
}

listen_on_free_port() {
  for _ in {1..20}; do
    echo $((20000 + RANDOM % 10000)) >"$state/port"
    resume 2>/dev/null && return
  done
  cat "$cluster/log" >&2
  return 1
}

add_source() {
  local password
  password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' ')
  printf %s "$password" >"$state/$1.password"
  sql postgres <<<"CREATE USER $1 PASSWORD '$password'; CREATE DATABASE $1 OWNER $1;"
  cat >>"$state/odbc.ini" <<END
[$1]
Driver = PostgreSQL Unicode
Servername = 127.0.0.1
Port = $(<"$state/port")
Database = $1
SSLmode = disable
CommLog = 0
END
}

start() {
  stop
  mkdir --parents "$state"
  chmod 700 "$state"
  cluster=$(mktemp --directory /tmp/dictdriver-postgres.XXXXXX)
  ln --symbolic "$cluster" "$state/cluster"
  ((EUID != 0)) || chown nobody: "$cluster"
  server initdb --username=postgres --auth-local=trust --auth-host=scram-sha-256 --encoding=UTF8 --no-locale --no-sync
  cat >>"$cluster/data/postgresql.conf" <<END
listen_addresses = '127.0.0.1'
unix_socket_directories = '$cluster'
client_min_messages = warning
fsync = off
END
  listen_on_free_port
  for source in "${sources[@]}"; do add_source "$source"; done
}

stop() {
  [[ -n $cluster ]] || return 0
  [[ ! -e $cluster/data/postmaster.pid ]] || halt || true
  rm --recursive --force "$cluster" "$state"
}

case $2 in
  start | stop | halt | resume) "$2" ;;
  run) sql "$3" --file="$4" ;;
  *) echo "Unknown command: $2" >&2 && exit 2 ;;
esac
