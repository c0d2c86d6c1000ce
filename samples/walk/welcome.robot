# The install wizard, step by step: the walk that the demo, the unattended
# install, the end-to-end tests and the benchmark share. Each page is awaited
# by its template id, which makes it the window acted in for its own
# controls; the frame (10702) is the window of the buttons Back 10780, Next
# 10781 and Cancel 2.
#
# welcome.robot: setup.exe of ${DIST} started in its folder, up to the
# welcome page (for a distribution whose setup.cfg shows no warning first).
start cwd=${DIST} ${DIST}\setup.exe
wait-dialog 2001
