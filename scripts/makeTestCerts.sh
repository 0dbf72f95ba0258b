#!/usr/bin/env bash
# Makes the test CA and the fake servers' certificates: one set signed by the
# trusted test CA, one by another CA that the client must refuse.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
[ -f server.pem ] && [ -f other-server.pem ] && exit 0

make_set() {
  local prefix=$1 cn=$2
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=$cn" \
    -keyout "${prefix}ca.key" -out "${prefix}ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "${prefix}server.key" -out "${prefix}server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > "${prefix}ext.cnf"
  openssl x509 -req -in "${prefix}server.csr" -CA "${prefix}ca.pem" -CAkey "${prefix}ca.key" -CAcreateserial \
    -days 3650 -extfile "${prefix}ext.cnf" -out "${prefix}server.pem" 2>/dev/null
  rm -f "${prefix}server.csr" "${prefix}ext.cnf"
}
make_set "" "Kelvaro Test CA"
make_set "other-" "Unrelated CA"
