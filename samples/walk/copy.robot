# On the copy page: Next once every file is in place (within ${COPY}
# seconds), then the shortcuts page.
#   include copy.robot COPY=120
wait-dialog 10702
wait enabled 10781 timeout=${COPY}
press 10781
wait-dialog 2005
