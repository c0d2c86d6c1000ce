# A record whose folder holds no language libraries: no copy into TEMP, the
# box says so, and the wizard runs in this process; everything is removed.
# The run ends with exit code EXIT (3 when something stayed).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe -remove ${KEY} /LOGIT:${LOG}
answer yes
answer ok title=Uninst text="Cannot copy to temp.  Local uninstall."
wait-dialog 2013
wait-dialog 10702
press 10781
wait-dialog 2014
wait-dialog 10702
pick 222
press 10781
answer yes
answer no
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
press 2
wait-exit ${EXIT} timeout=30
