# The demo of the order form, robot-driven: a whole order of Quillpad from
# Korvex, saved to ${SAVED}, printed and mailed, with a screenshot of every
# page into ${SHOTS}.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
# The first page shows while the form is still being built: the picture
# waits for the frame's Next button.
wait-dialog 10702
wait enabled 10781
screenshot ${SHOTS}\01-welcome.png
press 10781
wait-dialog 2042
choose 401 "Korvex"
screenshot ${SHOTS}\02-distributors.png
wait-dialog 10702
press 10781
wait-dialog 2043
screenshot ${SHOTS}\03-distributor.png
wait-dialog 10702
press 10781
wait-dialog 2044
type 200 "2"
type 203 "1"
screenshot ${SHOTS}\04-products.png
wait-dialog 10702
press 10781
answer no contains="Printed manual"
wait-dialog 2045
type 201 "QP-1234"
screenshot ${SHOTS}\05-amounts.png
wait-dialog 10702
press 10781
wait-dialog 2046
type 201 "Ann Smith"
type 202 "1 Main Street"
type 204 "Springfield 12345"
type 205 "Utopia"
type 206 "+1 555 0100"
type 208 "ann@example.org"
screenshot ${SHOTS}\06-address.png
wait-dialog 10702
press 10781
wait-dialog 2047
pick 220
type 201 "4111-1111-1111-1111"
type 202 "12/29"
screenshot ${SHOTS}\07-payment.png
wait-dialog 10702
press 10781
wait-dialog 2048
type 200 "Please send the invoice by post."
screenshot ${SHOTS}\08-comment.png
wait-dialog 10702
press 10781
wait-dialog 2049
screenshot ${SHOTS}\09-document.png
wait-dialog 10702
press 10781
wait-dialog 2050
screenshot ${SHOTS}\10-output.png
press 107
wait-window title="Save Order As" class=#32770
type 1148 "${SAVED}"
press 1
answer ok
wait-dialog 2050
press 108
wait-window title=Print class=#32770
press 1
answer ok
wait-dialog 2050
press 106
wait-dialog 2090
screenshot ${SHOTS}\10-mail.png
press 1009
answer ok
answer ok contains="sent"
wait-dialog 2090
press 2
wait-gone id=2090
wait-dialog 10702
press 10781
wait-dialog 2051
screenshot ${SHOTS}\11-final.png
wait-dialog 10702
press 2
answer ok
wait-exit 0
