# A whole order in English, from the welcome page to the final page: the
# distributor Korvex, two products (a rule's notice answered No), the
# address, payment by card, a comment; the document saved, printed and
# mailed; then the closing message. Dumps and screenshots into ${OUT}.
# Page controls are used in the page (wait-dialog of its template), the
# buttons Back 10780, Next 10781 and Cancel 2 in the frame (10702).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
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
screenshot ${OUT}\04-products.png
wait-dialog 10702
press 10781
answer no contains="Please note the conditions that apply to Printed manual."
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
screenshot ${OUT}\10-output.png
press 107
wait-window title="Save Order As" class=#32770
type 1148 "${SAVED}"
press 1
answer ok text="Saving completed successfully."
wait-dialog 2050
press 108
wait-window title=Print class=#32770
press 1
answer ok text="Printing completed successfully."
wait-dialog 2050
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
screenshot ${OUT}\11-final.png
wait-dialog 10702
press 2
answer ok text="Thank you for ordering Quillpad!"
wait-exit 0
