# From the welcome page over the licence, accepted, to the destination page.
include next.robot PAGE=2003
tick 241
include next.robot PAGE=2002
