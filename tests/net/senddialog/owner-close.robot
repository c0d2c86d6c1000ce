# Sends the mail of the open send dialog and closes it; the owner is
# enabled again and its Next works.
timeout 30
wait-dialog 2090
press 1009
answer ok
answer ok title="Send feedback"
wait-dialog 2090
wait enabled 2
press 2
wait-window title="Mail owner"
wait enabled .
press 10781
close
wait-gone title="Mail owner"
