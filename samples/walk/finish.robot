# On the finish page: Finish, the final message answered, setup.exe ends.
wait-dialog 10702
press 2
answer ok contains="has been installed"
wait-exit 0 timeout=30
