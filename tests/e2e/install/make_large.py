#!/usr/bin/env python3
"""A large product for the end-to-end test, and its archive as another
writer than ours makes it.

    make_large.py tree DIR COUNT     COUNT files in nested folders, with names
                                     that are not patterns ("[1]", blanks)
    make_large.py pack ARCHIVE DIR   DIR packed with Python's zipfile (deflate),
                                     the names of one folder written with "\\"
"""
import random
import sys
import zipfile
from pathlib import Path


def tree(out, count):
    rnd = random.Random(count)
    root = Path(out)
    for i in range(count):
        folder = root / f"part {i % 40:02d}" / f"level{i % 7}"
        folder.mkdir(parents=True, exist_ok=True)
        name = f"file[{i}].txt" if i % 5 == 0 else f"file {i}.dat"
        size = rnd.choice((0, 17, 300, 2048, 9000))
        data = (f"member {i} " * (size // 10 + 1)).encode()[:size] if i % 2 else rnd.randbytes(size)
        (folder / name).write_bytes(data)


def pack(archive, out):
    root = Path(out)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for p in sorted(root.rglob("*")):
            if p.is_file():
                name = p.relative_to(root).as_posix()
                if name.startswith("part 03/"):
                    name = name.replace("/", "\\")
                z.write(p, name)


if __name__ == "__main__":
    if sys.argv[1] == "tree":
        tree(sys.argv[2], int(sys.argv[3]))
    else:
        pack(sys.argv[2], sys.argv[3])
