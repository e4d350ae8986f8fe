#!/bin/sh
# Test-only certificates for the loopback HTTPS doubles: a CA, a server
# certificate for localhost / 127.0.0.1 and one for another name, both signed
# by that CA. The keys protect nothing; regenerate with this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
days=36500
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/ca.key" -out ca.pem \
  -days $days -subj "/CN=Corvantis Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
make_server() {
  name=$1; san=$2
  openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$tmp/$name.csr" -subj "/CN=$3"
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$san" > "$tmp/$name.ext"
  openssl x509 -req -in "$tmp/$name.csr" -CA ca.pem -CAkey "$tmp/ca.key" -CAcreateserial \
    -out "$name.pem" -days $days -extfile "$tmp/$name.ext"
}
make_server localhost "DNS:localhost,IP:127.0.0.1" localhost
make_server wrongname "DNS:wrong.example" wrong.example
rm -f ca.srl
