# One distributor only: the choice is passed over both ways, Next from the
# welcome page shows the distributor (its file loaded, without a web page
# the button hidden), and Back from there reaches the welcome page again.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2043
check contains 200 "Korvex Schweiz AG"
dump ${OUT}\distributor.txt
wait-dialog 10702
press 10780
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2043
wait-dialog 10702
press 10781
wait-dialog 2044
check text 289 "Price (CHF)"
check text 280 "Quillpad 2.1, single licence"
wait-dialog 10702
press 2
answer no contains="not complete"
wait-exit 2
