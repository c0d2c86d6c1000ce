# include: parameters, nested includes, the scope of a parameter and paths
# beside the including script. Run by drive_test.sh with -D GREETING=hello
# -D WHO=caller; its output is compared with expected/include.txt.
include include/outer.robot WHO=robot WHAT="${GREETING}, $$1"
echo after: ${WHO}
