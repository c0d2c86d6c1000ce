# Next in the wizard frame, then the page whose template is ${PAGE}.
#   include next.robot PAGE=2002
wait-dialog 10702
press 10781
wait-dialog ${PAGE}
