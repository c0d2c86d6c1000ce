# The holders page in the language ${LANG}, looked at: up to it, a
# screenshot, then cancelled (exit code 2).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /LANG:${LANG}
wait-dialog 2001
include ${WALK}\next.robot PAGE=2003
tick 241
include ${WALK}\next.robot PAGE=2002
wait-dialog 10702
press 10781
wait-dialog 2010
check contains 202 "Quillpad (quillpad.exe)"
screenshot ${OUT}\holders-${LANG}.png
wait-dialog 10702
press 2
answer no
wait-exit 2
