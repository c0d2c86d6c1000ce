# An order to the distributor that names a certificate (the only one in
# order.cfg, so the choice page is skipped): one product, the address, a
# card, then the mail sent. The output page, the document and the screens
# go to ${OUT}. Page controls are used in the page (wait-dialog of its
# template), Next 10781 and Cancel 2 in the frame (10702).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2043
check contains 200 "(sealed orders)"
wait-dialog 10702
press 10781
wait-dialog 2044
type 200 "1"
wait-dialog 10702
press 10781
wait-dialog 2045
wait-dialog 10702
press 10781
wait-dialog 2046
type 201 "Ann Smith"
type 202 "1 Main Street"
type 204 "Springfield 12345"
type 205 "Utopia"
type 208 "ann@example.org"
wait-dialog 10702
press 10781
wait-dialog 2047
pick 220
type 201 "4111-1111-1111-1111"
type 202 "12/29"
wait-dialog 10702
press 10781
wait-dialog 2048
type 200 "Bitte mit Rechnung, danke schön."
wait-dialog 10702
press 10781
wait-dialog 2049
dump ${OUT}\document.txt
wait-dialog 10702
press 10781
wait-dialog 2050
check hidden 202
screenshot ${OUT}\10-output.png
press 106
wait-dialog 2090
press 1009
answer ok text="Please press OK when an Internet connection is available"
answer ok text="Your mail has been sent. Thank you!"
wait-dialog 2090
press 2
wait-gone id=2090
wait-dialog 10702
press 10781
wait-dialog 2051
wait-dialog 10702
press 2
answer ok text="Thank you for ordering Quillpad!"
wait-exit 0
