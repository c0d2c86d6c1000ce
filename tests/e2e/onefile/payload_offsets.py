#!/usr/bin/env python3
"""Offsets of a one-file setup.exe to damage, one "offset what" a line.

    payload_offsets.py SETUP_EXE sample|full

Read independently of setup's own code: the manifest is found by its
heading, the seal by the PE section table. "sample" takes one byte inside
each entry (at a place that moves with a seed printed first), the first and
last byte of the payload, three of the manifest, the padding after it and
the seal's manifest digest; "full" takes the first, middle and last byte of
every entry, every 61st byte of the manifest, every byte of the padding and
of the seal's fields.
"""
import random
import struct
import sys

path, mode = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
heading = b"Korvex setup payload 1\r\n"
start = data.rfind(heading)
if start < 0:
    sys.exit("no manifest in " + path)
end = data.index(b"\r\n\r\n", start) + 2 if b"\r\n\r\n" in data[start:] else None
lines = []
at = start
while True:
    nl = data.index(b"\r\n", at)
    line = data[at:nl].decode("ascii")
    lines.append(line)
    at = nl + 2
    if at >= len(data) or data[at:at + 1] not in (b"F", b"A"):
        break
manifest_end = at
entries = []
for line in lines[1:]:
    kind, offset, length, digest, name = line.split(" ", 4)
    entries.append((int(offset, 16), int(length, 16), name))

pe = struct.unpack_from("<I", data, 0x3C)[0]
sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
table = pe + 24 + optional_size
seal = None
for i in range(sections):
    header = data[table + 40 * i: table + 40 * (i + 1)]
    if header[:8] == b".payseal":
        seal = struct.unpack_from("<I", header, 20)[0]
if seal is None:
    sys.exit("no seal section in " + path)
payload_end = struct.unpack_from("<Q", data, seal + 24)[0]

out = []
if mode == "full":
    for offset, length, name in entries:
        for o in sorted({offset, offset + length // 2, offset + length - 1}):
            out.append((o, name))
    out += [(o, "manifest") for o in range(start, manifest_end, 61)]
    out += [(o, "padding") for o in range(manifest_end, payload_end)]
    out += [(o, "seal") for o in range(seal, seal + 64)]
else:
    seed = random.randrange(1 << 30)
    print("seed", seed, file=sys.stderr)
    rng = random.Random(seed)
    out += [(offset + rng.randrange(length), name) for offset, length, name in entries]
    out += [(entries[0][0], "first payload byte"), (start, "manifest"), ((start + manifest_end) // 2, "manifest"),
            (manifest_end - 1, "manifest")]
    out += [(manifest_end, "padding")] if manifest_end < payload_end else []
    out += [(seal + 32 + rng.randrange(32), "seal")]
for o, what in out:
    print(o, what)
