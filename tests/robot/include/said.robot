# Included by drive.robot after a read: the parameter is expanded when the
# step runs, so it holds what was read.
echo said: ${SAID}
