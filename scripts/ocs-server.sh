#!/usr/bin/env bash
# A real OCS Inventory NG server from Debian's packages, on 127.0.0.1 only, for the tests and CI.
#
# Usage: scripts/ocs-server.sh start|stop|sql "QUERY"|https
#   start   installs the packages of scripts/packages/ocs.txt if missing, creates the database on
#           first use, starts MariaDB and Apache and waits until the server answers; prints the
#           URL to send inventories to (http://127.0.0.1/ocsinventory). Safe to run again.
#   stop    stops Apache and MariaDB and waits until the port refuses connections.
#   sql     runs one query in the server's database; rows tab-separated, no heading.
#   https   prints the HTTPS URL of the same server (a certificate of its own, made by openssl
#           at the first start, trusted by nobody) and the path of that certificate, one a line.
# Needs root. OCS_DB_PASSWORD (default ocs, what the server package's Apache configuration
# expects) and OCS_HTTPS_PORT (default 8443) change the set-up.
set -euo pipefail
cd "$(dirname "$0")/.."

DB_PASSWORD=${OCS_DB_PASSWORD:-ocs}
HTTPS_PORT=${OCS_HTTPS_PORT:-8443}
URL=http://127.0.0.1/ocsinventory
HTTPS_URL=https://127.0.0.1:$HTTPS_PORT/ocsinventory
STATE=/var/lib/brask-ocs-server  # the certificate and its key
SITE=/etc/apache2/sites-available/brask-ocs-server.conf

die() {
  echo "ocs-server.sh: $*" >&2
  exit 1
}

# The HTTP status of a GET (000 when nothing answers).
http_status() {
  curl -s -o /dev/null -w "%{http_code}" --max-time 5 "$URL" || true
}

install_packages() {
  local packages missing
  packages=$(grep -hv '^\s*#' scripts/packages/ocs.txt | tr -s ' \n' '\n' | sed '/^$/d')
  missing=$(for p in $packages; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || echo "$p"
  done)
  [ -z "$missing" ] && return
  echo "installing: $missing" >&2
  apt-get update >&2
  # shellcheck disable=SC2086  # one package a word
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >&2
}

# Apache on 127.0.0.1 alone: port 80 for the server, HTTPS_PORT with mod_ssl and a certificate
# made here. The database password goes to the server's Perl module from this one place.
configure_apache() {
  install -d -m 700 "$STATE"
  if [ ! -s "$STATE/cert.pem" ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=127.0.0.1" \
      -addext "subjectAltName=IP:127.0.0.1" -keyout "$STATE/key.pem" -out "$STATE/cert.pem" \
      2>/dev/null
  fi
  cat >/etc/apache2/ports.conf <<EOF
# Written by scripts/ocs-server.sh: this machine's test server answers on loopback only.
ServerName 127.0.0.1
Listen 127.0.0.1:80
Listen 127.0.0.1:$HTTPS_PORT
EOF
  cat >"$SITE" <<EOF
# Written by scripts/ocs-server.sh.
PerlSetVar OCS_DB_PWD "$DB_PASSWORD"
<VirtualHost 127.0.0.1:$HTTPS_PORT>
  SSLEngine on
  SSLCertificateFile $STATE/cert.pem
  SSLCertificateKeyFile $STATE/key.pem
  ErrorLog \${APACHE_LOG_DIR}/error.log
</VirtualHost>
EOF
  a2enmod -q ssl >/dev/null
  a2ensite -q brask-ocs-server >/dev/null
}

start_mariadb() {
  mariadb-admin ping >/dev/null 2>&1 && return
  install -d -o mysql -g mysql /run/mysqld
  # The daemons must not inherit the lock (fd 9), or the next caller waits for them.
  setsid /usr/sbin/mariadbd --user=mysql --bind-address=127.0.0.1 </dev/null \
    >>/var/log/brask-ocs-mariadb.log 2>&1 9>&- &
  for _ in $(seq 100); do
    mariadb-admin ping >/dev/null 2>&1 && return
    sleep 0.2
  done
  die "MariaDB did not start (see /var/log/brask-ocs-mariadb.log)"
}

# The server package brings no database: its tables come from the web console's package,
# unpacked only (no PHP), its base file and then every update up to the console's version.
create_database() {
  if mariadb -N -e "SELECT 1 FROM ocsweb.config LIMIT 1" >/dev/null 2>&1; then
    mariadb -e "ALTER USER 'ocs'@'localhost' IDENTIFIED BY '$DB_PASSWORD'"
    return
  fi
  local tmp files target current
  tmp=$(mktemp -d)
  # shellcheck disable=SC2064  # the folder is known now
  trap "rm -rf '$tmp'" RETURN
  (cd "$tmp" && apt-get download ocsinventory-reports >/dev/null 2>&1) ||
    die "cannot download ocsinventory-reports (its SQL files make the database)"
  dpkg-deb -x "$tmp"/ocsinventory-reports_*.deb "$tmp/x"
  files=$tmp/x/usr/share/ocsinventory-reports/files
  target=$(sed -n "s/.*define('GUI_VER', '\([0-9]*\)').*/\1/p" \
    "$tmp/x/usr/share/ocsinventory-reports/var.php")
  [ -n "$target" ] || die "no GUI_VER in the console's var.php"
  mariadb -e "CREATE DATABASE ocsweb CHARACTER SET utf8 COLLATE utf8_bin;
    CREATE USER IF NOT EXISTS 'ocs'@'localhost' IDENTIFIED BY '$DB_PASSWORD';
    GRANT ALL PRIVILEGES ON ocsweb.* TO 'ocs'@'localhost';"
  mariadb ocsweb <"$files/ocsbase_new.sql"
  current=$(sql "SELECT TVALUE FROM config WHERE NAME='GUI_VERSION'")
  for ((v = current + 1; v <= target; v++)); do
    [ -f "$files/update/$v.sql" ] || continue
    # A few statements of an update fail on a fresh database and change nothing.
    mariadb --force ocsweb <"$files/update/$v.sql" >/dev/null 2>&1 || true
    sql "UPDATE config SET TVALUE='$v' WHERE NAME='GUI_VERSION'"
  done
  # The packaged server code is older than the schema: a later update drops a table that its
  # duplicate merge still uses. That update's predecessor makes it again.
  mariadb --force ocsweb <"$files/update/7039.sql" >/dev/null 2>&1 || true
  sql "UPDATE config SET IVALUE=1 WHERE NAME='LOGLEVEL'"  # activity.log for the curious
}

start_apache() {
  [ "$(http_status)" = 400 ] && return
  apache2ctl start 9>&-
  for _ in $(seq 100); do
    [ "$(http_status)" = 400 ] && return
    sleep 0.2
  done
  die "the server does not answer at $URL (see /var/log/apache2/error.log)"
}

sql() {
  mariadb -N -B ocsweb -e "$1"
}

[ "$(id -u)" -eq 0 ] || die "needs root"
# One caller at a time: tests that start the server may run side by side.
exec 9>/run/brask-ocs-server.lock
flock 9

case "${1:-}" in
  start)
    install_packages
    configure_apache
    start_mariadb
    create_database
    start_apache
    echo "$URL"
    ;;
  stop)
    apache2ctl stop 2>/dev/null || true
    mariadb-admin shutdown 2>/dev/null || true
    for _ in $(seq 100); do
      [ "$(http_status)" = 000 ] && ! mariadb-admin ping >/dev/null 2>&1 && exit 0
      sleep 0.2
    done
    die "the server still answers"
    ;;
  sql)
    [ $# -eq 2 ] || die "usage: ocs-server.sh sql \"QUERY\""
    sql "$2"
    ;;
  https)
    [ -s "$STATE/cert.pem" ] || die "not started yet"
    echo "$HTTPS_URL"
    echo "$STATE/cert.pem"
    ;;
  *)
    die "usage: ocs-server.sh start|stop|sql \"QUERY\"|https"
    ;;
esac
