# Another setup of the product runs: the interactive setup says so in a box
# in the language ${LANG}, photographed; OK ends it with 1618.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /LANG:${LANG}
wait-window class=#32770
sleep 1
screenshot ${OUT}\busy-${LANG}.png
answer ok contains="${TEXT}"
wait-exit 1618
