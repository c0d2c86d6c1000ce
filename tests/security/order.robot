# The order form's distributor page, whose web button is pressed: the
# OrderURL ${URL} is refused with a message; then the order is cancelled.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /ORDER
wait-dialog 2041
wait-dialog 10702
press 10781
wait-dialog 2043
press 101
answer ok title="Korvex Setup" contains=${URL}
wait-dialog 10702
press 2
answer no contains="not complete"
wait-exit 2
