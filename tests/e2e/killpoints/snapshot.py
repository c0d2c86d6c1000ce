#!/usr/bin/env python3
"""The state of a Wine prefix that an install or a removal may change, as
text that two runs compare line by line.

    snapshot.py PREFIX [--since SECONDS] > state.txt

Read with the prefix's wineserver stopped (its registry files saved):
- every file and folder of drive_c outside the Windows folder and the TEMP
  folders: a folder by its name; a file by its name, size, modification
  time to the nanosecond ("new" when at or after --since: written by the
  run being looked at), write permission (read-only), DOS attributes
  (Wine keeps hidden and system in an extended attribute) and SHA-256 of
  its bytes (for a shortcut, without the moments the shell copied in from
  its target and the target's folders);
- the registry keys the product owns or touches, from system.reg and
  user.reg: each key (an empty one too) with its values as stored, the
  key's write time left out.
"""
import decimal
import hashlib
import os
import re
import sys

REGISTRY_KEYS = {
    "system.reg": [
        r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillpad",
        r"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
        r"Software\\Korvex",
        r"Software\\Ostrel",
    ],
    "user.reg": [
        r"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
        r"Software\\Korvex",
        r"Software\\Ostrel",
    ],
}


def shortcut_without_moments(data):
    """A shortcut's bytes with the moments the shell copied in when it was
    made zeroed, everything else kept. The header's three times of the
    target (bytes 28 to 51; Wine leaves them 0, Windows copies them from
    the target as it finds it), and in the target's item list each file or
    folder item's write time (a DOS date and time at item bytes 8 to 11)
    and, in its extension block after the name, its creation and access
    times (block bytes 8 to 15). The folders' times move whenever anything
    in them is made or read: the items of "Program Files", "Korvex" and
    "Quillpad" of a shortcut made by one run differ from those of another
    run made seconds later, though both say the same."""
    if len(data) < 76:
        return data
    out = bytearray(data)
    out[28:52] = bytes(24)
    flags = int.from_bytes(data[20:24], "little")
    if not flags & 1:  # no item list of the target
        return bytes(out)
    end = 78 + int.from_bytes(data[76:78], "little")
    pos = 78
    while pos + 2 <= min(end, len(data)):
        size = int.from_bytes(data[pos:pos + 2], "little")
        if size < 3 or pos + size > end:
            break
        if data[pos + 2] & 0x70 == 0x30 and size >= 14:  # a file or a folder
            out[pos + 8:pos + 12] = bytes(4)
            name_end = data.find(b"\0", pos + 14, pos + size)
            if name_end >= 0:
                ext = name_end + 1 + ((name_end + 1 - pos) & 1)
                if ext + 16 <= pos + size:
                    out[ext + 8:ext + 16] = bytes(8)
        pos += size
    return bytes(out)


def skipped(rel):
    parts = rel.lower().split("/")
    return parts[0] == "windows" or "temp" in parts


def files(prefix, since_ns):
    root = os.path.join(prefix, "drive_c")
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        rel_folder = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not skipped(os.path.normpath(os.path.join(rel_folder, d)))]
        for d in dirs:
            yield "folder %s" % os.path.normpath(os.path.join(rel_folder, d))
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.normpath(os.path.join(rel_folder, name))
            st = os.lstat(path)
            if os.path.islink(path):
                yield "link %s -> %s" % (rel, os.readlink(path))
                continue
            try:
                dos = os.getxattr(path, "user.DOSATTRIB").decode("latin-1")
            except OSError:
                dos = "-"
            digest = hashlib.sha256()
            with open(path, "rb") as f:
                if name.lower().endswith(".lnk"):
                    digest.update(shortcut_without_moments(f.read()))
                else:
                    for block in iter(lambda: f.read(1 << 20), b""):
                        digest.update(block)
            mtime = "new" if since_ns is not None and st.st_mtime_ns >= since_ns else str(st.st_mtime_ns)
            yield "file %s size=%d mtime=%s %s dos=%s sha256=%s" % (
                rel, st.st_size, mtime, "rw" if st.st_mode & 0o200 else "ro", dos, digest.hexdigest())


def registry(prefix):
    for reg, keys in REGISTRY_KEYS.items():
        hive = "HKLM" if reg == "system.reg" else "HKCU"
        with open(os.path.join(prefix, reg), encoding="utf-8", errors="replace") as f:
            keep = False
            for line in f:
                line = line.rstrip("\n")
                m = re.match(r"^\[(.*)\]( \d+)?$", line)
                if m:
                    name = m.group(1)
                    keep = any(name.lower().startswith(k.lower()) for k in keys)
                    if keep:
                        yield "key %s\\%s" % (hive, name)
                    continue
                if keep and line and not line.startswith("#"):
                    yield "  " + line


def main():
    prefix = sys.argv[1]
    since_ns = None
    if len(sys.argv) == 4 and sys.argv[2] == "--since":
        since_ns = int(decimal.Decimal(sys.argv[3]) * 10**9)
    for line in files(prefix, since_ns):
        print(line)
    for line in registry(prefix):
        print(line)


if __name__ == "__main__":
    main()
