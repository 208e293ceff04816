#!/usr/bin/env python3
"""Checks the Windows zip: exactly tormal.exe, its README and the licence in
one folder named as the zip, the two texts with Windows line ends."""
import os
import sys
import zipfile

path = sys.argv[1]
archive = zipfile.ZipFile(path)
folder = os.path.basename(path)[: -len(".zip")]
names = sorted(archive.namelist())
expected = [f"{folder}/{name}" for name in ("LICENSE.txt", "README.txt", "tormal.exe")]
if names != expected:
    sys.exit(f"{path} holds {names}, not {expected}")
for name in expected[:2]:
    text = archive.read(name)
    if text.count(b"\n") != text.count(b"\r\n"):
        sys.exit(f"{name} has line ends other than CRLF")
print(f"{path}: {', '.join(names)}, text in CRLF")
