# Included by outer.robot: its own parameter, and one of outer.robot's.
echo inner: ${LINE} (${WHO})
