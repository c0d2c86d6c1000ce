# From the start to the destination page, every page before it answered with
# its defaults and the licence accepted.
include welcome.robot
include licence.robot
