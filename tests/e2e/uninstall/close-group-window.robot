# The installer ends by opening the program group in the shell; a user closes
# that window before removing the program (Wine's shell keeps the folder
# open while it shows it).
timeout 30
wait-window class=ExplorerWClass title="Quillpad 2.1"
sleep 1
close
wait-gone class=ExplorerWClass title="Quillpad 2.1"
