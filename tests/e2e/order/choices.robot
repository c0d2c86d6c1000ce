# The choices of the order form and what follows from them: a rule's
# message answered Yes shows the products again with their quantities;
# Korvex offers bank debit (its choice and fields visible) and transfer
# (leaving the payment page with it shows the account, also going Back);
# Back from the payment page to the amounts page and forward again keeps
# every value; an order paid by bank debit is not mailed.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2042
choose 401 "Korvex"
wait-dialog 10702
press 10781
wait-dialog 2043
wait-dialog 10702
press 10781
wait-dialog 2044
type 202 "1"
wait-dialog 10702
press 10781
answer yes contains="Dictionary pack can only be ordered together with one of the products it builds on, such as Upgrade from Quillpad 1.x."
wait-dialog 2044
check text 202 "1"
type 200 "1"
wait-dialog 10702
press 10781
wait-dialog 2045
check text 282 " 73.00 EUR"
type 201 "REF-9"
wait-dialog 10702
press 10781
wait-dialog 2046
type 201 "Bob Jones"
type 208 "bob@example.org"
wait-dialog 10702
press 10781
wait-dialog 2047
check visible 224
check visible 203
check visible 204
check enabled 222
check contains 280 "IBAN DE89"
pick 222
wait-dialog 10702
press 10780
answer ok contains="IBAN DE89 3704 0044 0532 0130 00"
wait-dialog 2046
check text 201 "Bob Jones"
wait-dialog 10702
press 10780
wait-dialog 2045
check text 201 "REF-9"
check text 282 " 73.00 EUR"
wait-dialog 10702
press 10781
wait-dialog 2046
check text 208 "bob@example.org"
wait-dialog 10702
press 10781
wait-dialog 2047
check checked 222
pick 224
type 203 "DE12 3456"
type 204 "First Bank"
wait-dialog 10702
press 10781
wait-dialog 2048
wait-dialog 10702
press 10781
wait-dialog 2049
dump ${OUT}\document.txt
wait-dialog 10702
press 10781
wait-dialog 2050
press 106
answer ok contains="cannot be sent by e-mail"
wait-dialog 10702
press 10781
wait-dialog 2051
check text 202 ""
wait-dialog 10702
press 2
answer ok contains="You have not ordered Quillpad yet."
wait-exit 0
