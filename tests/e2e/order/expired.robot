# A price list whose Expire is ${EXPIRED}: the products page first says so
# (and opens the vendor's price page), and the output page shows its notice
# with the product's name. With Expire today neither appears.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2042
choose 401 "Korvex Schweiz"
wait-dialog 10702
press 10781
wait-dialog 2043
wait-dialog 10702
press 10781
# NOTICE: the step that answers the notice, put in by order_expired.sh
wait-dialog 2044
type 200 "1"
wait-dialog 10702
press 10781
wait-dialog 2045
wait-dialog 10702
press 10781
wait-dialog 2046
wait-dialog 10702
press 10781
wait-dialog 2047
wait-dialog 10702
press 10781
wait-dialog 2048
wait-dialog 10702
press 10781
wait-dialog 2049
wait-dialog 10702
press 10781
wait-dialog 2050
dump ${OUT}\output.txt
screenshot ${OUT}\10-output.png
wait-dialog 10702
press 2
answer no
wait-exit 2
