#!/bin/sh
# Runs a test command against a private PostgreSQL server: a cluster of its own in a temporary
# folder, listening on a Unix socket there and on no network port, started before the command
# and stopped after it. The command finds the server through QUENDRAL_TEST_POSTGRES_SOCKET and
# QUENDRAL_TEST_POSTGRES_USER (a superuser the server trusts), pg_dump through
# QUENDRAL_TEST_PG_DUMP, and stops and starts the server with QUENDRAL_TEST_PG_CTL stop|start.
# The role QUENDRAL_TEST_POSTGRES_PASSWORD_USER, which the command makes itself, logs in only
# with a password (SCRAM), as a practice's server asks of its rooms. The server refuses to run as root, so under root
# it runs as nobody. Exit 77 (skipped) where no server is installed.
set -eu

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "postgres-test: no PostgreSQL server installed (Debian package postgresql)" >&2
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quendral-pg.XXXXXX")
as=""
if [ "$(id -u)" = 0 ]; then
    chown nobody "$work"
    as="setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups --"
fi
chmod 0700 "$work"
ctl="$work/pg-ctl"
cat > "$ctl" <<CTL
#!/bin/sh
cd "$work" && exec $as "$bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
    -o "-c listen_addresses='' -k $work -c fsync=off -c full_page_writes=off" "\$@"
CTL
chmod 0755 "$ctl"

stop() {
    "$ctl" stop -m immediate >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap stop EXIT INT TERM

(cd "$work" && $as "$bin/initdb" -D "$work/data" -U quendral_test -A trust -E UTF8 \
    --locale=C --no-sync >"$work/initdb.log" 2>&1) || {
    cat "$work/initdb.log" >&2
    exit 1
}
# Prepended, since the first line that fits a login decides; written into the file in place, so
# that it stays the server's own.
{ echo "local all quendral_password scram-sha-256"; cat "$work/data/pg_hba.conf"; } >"$work/hba"
cat "$work/hba" >"$work/data/pg_hba.conf"
rm -f "$work/hba"
"$ctl" start >/dev/null || {
    cat "$work/server.log" >&2
    exit 1
}

export QUENDRAL_TEST_POSTGRES_SOCKET="$work"
export QUENDRAL_TEST_POSTGRES_USER=quendral_test
export QUENDRAL_TEST_POSTGRES_PASSWORD_USER=quendral_password
export QUENDRAL_TEST_PG_DUMP="$bin/pg_dump"
export QUENDRAL_TEST_PG_CTL="$ctl"
status=0
"$@" || status=$?
exit $status
