# A destination that is no full path ("Quill") refused with a message, the
# page staying; then one typed with a trailing backslash (after a text
# longer than the field takes); NoCopyComplete moves on by itself; no program group,
# but the desktop icon.
timeout 30
include ${WALK}\destination.robot
type 201 "C:\A folder name that is far too long for the field of the destination page"
check text 201 "C:\A folder name that is far too long for the field of the desti"
type 201 "Quill"
wait-dialog 10702
press 10781
answer ok contains="is not a full path on a local drive"
wait-dialog 2002
type 201 "C:\\Quill\\"
wait-dialog 10702
press 10781
wait-dialog 2005 timeout=120
pick 223
check checked 241
include ${WALK}\next.robot PAGE=2006
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
