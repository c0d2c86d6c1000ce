#!/usr/bin/env bash
# Every failure an unattended install (/SILENT) can be made to meet ends
# with its exit code, in a time limit, with no window: the window watch
# records every top-level window shown during each run, and standard input
# stays open and is never written, so a question put to it would wait for
# ever. The failures: no language library (99); a damaged setup.fil (an
# assertion report, then 3); a hook library without SetupHook (an assertion
# report, the install goes on); a member the extraction engine asks about on
# standard input (answered No, without reading it).
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
fresh_prefix install-silent-failures
test_output install_silent_failures
SILENT_LIMIT=90

log_text() { tr -d '\r' <"$DIST/logit.log"; }
assert_text() { tr -d '\r' <"$DIST/assert.log"; }

DIST=$OUT/dist-nolanguage
dist "$DIST"
rm -f "$DIST"/setup*.dll
silent_run ./setup.exe /SILENT /LOGIT /LANG:GER
[ "$CODE" = 99 ] || fail "no language library: exit code $CODE"
log_text | grep 'OSYS box Korvex Application: DLL not found' >/dev/null || fail "no language library: not in the log"
ok "no language library: exit 99, the message in the log, no box"

DIST=$OUT/dist-damaged
dist "$DIST"
cfg_set "$DIST" IniKey QuillDamaged
head -c 300 "$SAMPLE/dist/setup.fil" >"$DIST/setup.fil" || fail "cannot damage setup.fil"
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 3 ] || fail "damaged setup.fil: exit code $CODE"
log_text | grep 'ASSERTION FAILED' >/dev/null || fail "damaged setup.fil: no assertion report in the log"
assert_text | grep 'Condition: error==FALSE' >/dev/null || fail "damaged setup.fil: not in assert.log"
[ "$(record_values QuillDamaged)" = 0 ] || fail "damaged setup.fil: a record"
ok "damaged setup.fil: exit 3, the assertion report in the log and assert.log, no box"

DIST=$OUT/dist-hook
dist "$DIST"
cfg_set "$DIST" IniKey QuillHook
cp "$HALVIX_BUILD/tests/hooks/recordhook_nosetup.dll" "$DIST/SETUPHOOK.dll" || fail "no hook library without SetupHook"
silent_run ./setup.exe /SILENT /LOGIT '/DIR=C:\Hooked' /GROUP=NONE
[ "$CODE" = 0 ] || fail "hook library without SetupHook: exit code $CODE"
assert_text | grep 'Condition: fpSetupHook' >/dev/null || fail "hook library without SetupHook: not in assert.log"
[ -n "$(record_value UninstallPath QuillHook)" ] || fail "hook library without SetupHook: not installed"
ok "hook library without SetupHook: the report in assert.log, installed, no box"

# A member marked as stored in VMS format: the engine asks whether to
# extract it anyway. setup.exe answers No itself; the member is not
# installed, which fails the copy.
DIST=$OUT/dist-question
dist "$DIST"
cfg_set "$DIST" IniKey QuillQuestion
python3 - "$SAMPLE/dist/setup.fil" "$DIST/setup.fil" <<'PY' || fail "cannot write the archive"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as old, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as new:
    for i, info in enumerate(old.infolist()):
        data = old.read(info)
        copy = zipfile.ZipInfo(info.filename, info.date_time)
        copy.compress_type = zipfile.ZIP_DEFLATED
        if i == 0:
            copy.reserved = 2  # the high byte of "version needed": made on VMS
        new.writestr(copy, data)
PY
silent_run ./setup.exe /SILENT /LOGIT '/DIR=C:\Question' /GROUP=NONE
log_text | grep 'extraction question answered No: .*stored in VMS format' >/dev/null ||
  fail "the engine's question is not in the log: $(log_text | tail -5)"
[ "$CODE" = 3 ] || fail "a member not installed: exit code $CODE"
ok "the engine's question: answered No without reading standard input, exit 3, no window"
