# Included by include.robot; includes inner.robot beside it.
echo outer: ${WHO} says ${WHAT}
include inner.robot LINE="${WHO}: ${WHAT}"
