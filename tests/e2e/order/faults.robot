# A malformed order.cfg and distributor file (order_faults.sh): an Expire
# that is no date is said before the wizard and the price list counts as
# expired; a price that is no price is said on the products page, whose row
# then cannot be ordered; a quantity beyond 999 shows as 999, and emptied it
# counts as 0. Screenshots of both messages and of the page into ${OUT}; the
# wizard is cancelled on the amounts page.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
sleep 2
screenshot ${OUT}\01-expire.png
answer ok contains="Expire=31.12.2099"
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
sleep 2
screenshot ${OUT}\02-price.png
answer ok contains="Price1=209,00|9"
answer ok
wait-dialog 2044
check text 200 "999"
check disabled 201
check enabled 202
screenshot ${OUT}\03-products.png
type 200 ""
type 202 "2"
wait-dialog 10702
press 10781
answer no
wait-dialog 2045
check contains 280 "42.00 CHF"
check contains 282 "42.00 CHF"
wait-dialog 10702
press 2
answer no
wait-exit 2
