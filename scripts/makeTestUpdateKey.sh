#!/usr/bin/env bash
# Makes the Ed25519 key pair that the fake update host signs packages with.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
[ -f update-key.pem ] && [ -f update-key.pub.pem ] && exit 0
openssl genpkey -algorithm ed25519 -out update-key.pem 2>/dev/null
openssl pkey -in update-key.pem -pubout -out update-key.pub.pem 2>/dev/null
