# An unattended install of Quillpad 2.1: every page of the wizard answered as
# a user would, with the defaults the distribution offers (program group for
# the current user, desktop icon), the licence accepted.
#
#   robot -D DIST=<the distribution folder> unattended.robot
#
# robot.exe starts setup.exe itself; see README.md. The steps from page to
# page are the scripts of walk/ beside this one, which it includes.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe
# The warning of setup.cfg comes before the welcome page.
answer ok contains="Please close Quillpad"
wait-dialog 2001
include walk\licence.robot
# The copy page: Next is enabled once every file is in place.
include walk\next.robot PAGE=2004
include walk\copy.robot COPY=600
include walk\next.robot PAGE=2006
include walk\next.robot PAGE=2009
include walk\finish.robot
