# A test certificate authority and a code-signing certificate it issued,
# made with openssl for one test run and never kept: test_ca DIR writes
# DIR/ca.pem (the authority, to verify with), DIR/signer.pem and
# DIR/signer.key (to sign with). Valid for two days.
test_ca() { # dir
  local dir=$1
  mkdir -p "$dir" || return 1
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Korvex Test CA (not for release)" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$dir/ca.key" -out "$dir/ca.pem" >"$dir/openssl.log" 2>&1 || return 1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=Korvex Test Signer (not for release)" \
    -keyout "$dir/signer.key" -out "$dir/signer.csr" >>"$dir/openssl.log" 2>&1 || return 1
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$dir/signer.ext"
  openssl x509 -req -days 2 -in "$dir/signer.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
    -extfile "$dir/signer.ext" -out "$dir/signer.pem" >>"$dir/openssl.log" 2>&1 || return 1
  rm -f "$dir/ca.key" "$dir/signer.csr" "$dir/ca.srl"
}
