#!/usr/bin/env bash
# Member names that Windows would make into another name or a device, each
# in a setup.fil (written by Python's zipfile, an independent writer) beside
# a plain readme.txt, installed unattended (/SILENT) into a folder that
# already holds the protected user.ini: the archive is refused as damaged
# (exit 3) before the first file is written, so readme.txt is not there,
# user.ini is untouched and no record is written. Then the same with a good
# setup.fil and a bad custom.fil; and a good archive, which installs with
# user.ini kept and listed.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
fresh_prefix install-names
test_output install_names

# setup.fil (or custom.fil) in DIST with readme.txt and the members named
# by the arguments; "<NUL>" in a name stands for a NUL byte.
pack() { # dir archive name...
  python3 - "$@" <<'EOF' || fail "zipfile"
import sys, zipfile
folder, archive, names = sys.argv[1], sys.argv[2], sys.argv[3:]
path = folder + "/" + archive
nul_names = []  # zipfile cuts a name at a NUL byte: it goes in afterwards
with zipfile.ZipFile(path, "w") as z:
    z.writestr("readme.txt", "read me\n")
    for n in names:
        text = "" if n.endswith("/") else "member " + n + "\n"
        if "<NUL>" in n:
            n, text = n.replace("<NUL>", "#"), "nul\n"
            nul_names.append(n.encode())
        info = zipfile.ZipInfo(n)
        info.create_system = 3  # Unix: names keep their case
        z.writestr(info, text)
data = open(path, "rb").read()
for n in nul_names:
    data = data.replace(n, n.replace(b"#", b"\0"))
open(path, "wb").write(data)
EOF
}

# A distribution of its own for case $1 (IniKey Names$1), installing into
# C:\Names\$1 where user.ini already lies.
case_dist() { # n
  DIST=$OUT/dist-$1
  rm -rf "$DIST"; mkdir -p "$DIST" || fail "cannot make $DIST"
  cp "$SAMPLE/dist/setup.exe" "$SAMPLE"/dist/setup*.dll "$DIST/" || fail "cannot copy setup.exe"
  printf '%s\r\n' "AppName=Names" "AppVersion=1.0" "StartmenuName=Names $1" "IniKey=Names$1" \
    "ProtectedFiles=user.ini" "AskOverwrite=readme.txt" >"$DIST/setup.cfg" || fail "setup.cfg"
  TARGET=$WINEPREFIX/drive_c/Names/$1
  mkdir -p "$TARGET" && echo "mine" >"$TARGET/user.ini" || fail "cannot write user.ini"
}

# (/NOASSERT: the refused listing raises the report "error==FALSE", which
# would otherwise wait in a box.)
install_silently() { # n
  (cd "$DIST" && timeout 120 "$HALVIX_WINE" ./setup.exe /SILENT /NOASSERT /LOGIT "/DIR=C:\\Names\\$1" >"$OUT/setup-$1.out" 2>&1)
  CODE=$?
}

refused() { # n what
  [ "$CODE" = 3 ] || fail "$2: exit code $CODE"
  [ "$(cat "$TARGET/user.ini")" = mine ] || fail "$2: user.ini replaced"
  [ "$(ls -A "$TARGET")" = user.ini ] || fail "$2: files written: $(ls -A "$TARGET" | tr '\n' ' ')"
  [ "$(record_values "Names$1")" = 0 ] || fail "$2: a record was written"
  tr -d '\r' <"$DIST/logit.log" | grep "UNZIPPER: .* refused: member" >/dev/null || fail "$2: no reason in the log"
}

# Each case: a name (or names, separated by " :: ") and what it is.
cases=(
  "|an empty name"
  "user.ini<NUL>.exe|a NUL byte"
  "user.ini.|a trailing dot over the protected user.ini"
  "user.ini |a trailing blank"
  "USER.INI :: user.ini|user.ini twice, in other case"
  "user.ini;1|a version suffix"
  "user.ini:x|a colon"
  "user_ini :: user:ini|a colon mapped onto a real name"
  "nul.txt|a device with extension"
  "CON|a device"
  "lpt1/x.txt|a device as a folder"
  "com9.log|COM9"
  ". .|only dots and blanks"
  "twice.txt :: twice.txt|two central entries of one name"
  "Readme.TXT|readme.txt again, in other case"
  "USERIN~1.INI|an 8.3 alias"
)
n=0
for entry in "${cases[@]}"; do
  n=$((n + 1))
  what=${entry#*|}
  IFS=$'\n' read -r -d '' -a names < <(printf '%s' "${entry%%|*}" | sed 's/ :: /\n/g'; printf '\0')
  [ ${#names[@]} -gt 0 ] || names=("")
  case_dist "$n"
  pack "$DIST" setup.fil "${names[@]}"
  install_silently "$n"
  refused "$n" "$what"
done
ok "$n archives with names Windows would change: refused (exit 3) before any file, user.ini kept, no record"

# A good setup.fil and a custom.fil with user.ini.: setup.fil is not
# installed either.
n=$((n + 1))
case_dist "$n"
pack "$DIST" setup.fil "docs/guide.txt"
pack "$DIST" custom.fil "user.ini."
install_silently "$n"
refused "$n" "custom.fil with user.ini."
ok "a bad custom.fil stops the install before setup.fil's first file"

# A good archive: installed, the protected user.ini kept and listed.
n=$((n + 1))
case_dist "$n"
pack "$DIST" setup.fil "user.ini" ".hidden" "a;b.txt" "console.txt" "docs/"
install_silently "$n"
[ "$CODE" = 0 ] || fail "a good archive: exit code $CODE"
[ "$(cat "$TARGET/user.ini")" = mine ] || fail "a good archive: the protected user.ini replaced"
[ "$(cat "$TARGET/a;b.txt")" = "member a;b.txt" ] || fail "a good archive: a;b.txt"
[ -f "$TARGET/.hidden" ] && [ -f "$TARGET/console.txt" ] && [ -d "$TARGET/docs" ] || fail "a good archive: files"
[ "$(record_value UninstallFiles "Names$n")" = "readme.txt|user.ini|.hidden|a;b.txt|console.txt|docs/" ] ||
  fail "UninstallFiles $(record_value UninstallFiles "Names$n")"
ok "a good archive: installed, user.ini kept and listed"
