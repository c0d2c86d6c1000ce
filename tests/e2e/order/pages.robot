# Every page of the order form, without any output: the distributor Korvex,
# two products (a rule's notice answered No), the address, payment by card,
# a comment; then Next to the final page and Finish. Dumps and screenshots
# into ${OUT}; ${MANUAL} is the name of the product that has the notice.
# Page controls are used in the page (wait-dialog of its template), the
# buttons Back 10780, Next 10781 and Cancel 2 in the frame (10702).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
dump ${OUT}\welcome.txt
screenshot ${OUT}\01-welcome.png
wait-dialog 10702
press 10781
wait-dialog 2042
choose 401 "Korvex"
screenshot ${OUT}\02-distributors.png
wait-dialog 10702
press 10781
wait-dialog 2043
check contains 200 "Korvex Software GmbH"
screenshot ${OUT}\03-distributor.png
wait-dialog 10702
press 10781
wait-dialog 2044
type 200 "2"
type 203 "1"
dump ${OUT}\products.txt
screenshot ${OUT}\04-products.png
wait-dialog 10702
press 10781
answer no contains="${MANUAL}"
wait-dialog 2045
check text 280 "113.00 EUR"
check text 282 "121.00 EUR"
type 201 "QP-1234"
screenshot ${OUT}\05-amounts.png
wait-dialog 10702
press 10781
wait-dialog 2046
type 201 "Ann Smith"
type 202 "1 Main Street"
type 204 "Springfield 12345"
type 205 "Utopia"
type 206 "+1 555 0100"
type 208 "ann@example.org"
screenshot ${OUT}\06-address.png
wait-dialog 10702
press 10781
wait-dialog 2047
pick 220
type 201 "4111-1111-1111-1111"
type 202 "12/29"
screenshot ${OUT}\07-payment.png
wait-dialog 10702
press 10781
wait-dialog 2048
type 200 "Please send the invoice by post."
screenshot ${OUT}\08-comment.png
wait-dialog 10702
press 10781
wait-dialog 2049
dump ${OUT}\document.txt
screenshot ${OUT}\09-document.png
wait-dialog 10702
press 10781
wait-dialog 2050
check visible 202
dump ${OUT}\output.txt
screenshot ${OUT}\10-output.png
wait-dialog 10702
press 10781
wait-dialog 2051
screenshot ${OUT}\11-final.png
dump ${OUT}\final.txt
wait-dialog 10702
press 2
answer ok contains="Quillpad"
wait-exit 0
