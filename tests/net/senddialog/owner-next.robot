# While the send dialog is open, the owner's Next cannot be pressed: this
# script is expected to fail at its press.
timeout 10
wait-window title="Mail owner"
press 10781
