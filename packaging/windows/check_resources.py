#!/usr/bin/env python3
"""Reads tormal.exe's resources back, as Explorer and Task Manager read
them: the icon (every size, the very images that packaging/draw_icons.py
draws), the version information, and the manifest (asInvoker, Windows 7 to
11). Needs pefile (Debian: python3-pefile).

Usage: check_resources.py TORMAL_EXE VERSION
"""
import os
import struct
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import draw_icons  # noqa: E402

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


def resources(pe):
    """{(type, id): data} of every resource."""
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                rva = language.data.struct.OffsetToData
                size = language.data.struct.Size
                found[(kind.id, entry.id)] = pe.get_data(rva, size)
    return found


def check_icon(found, faults):
    group = found.get((pefile.RESOURCE_TYPE["RT_GROUP_ICON"], 1))
    if group is None:
        faults.append("no icon")
        return
    _, _, count = struct.unpack_from("<HHH", group)
    sizes = []
    for i in range(count):
        width, _, _, _, _, _, _, icon_id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        size = width or 256
        sizes.append(size)
        image = found.get((pefile.RESOURCE_TYPE["RT_ICON"], icon_id))
        if image != draw_icons.png(size):
            faults.append(f"the {size} px icon is not the game's picture")
    if sizes != list(draw_icons.ICO_SIZES):
        faults.append(f"icon sizes {sizes}")


def check_version(pe, version, faults):
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode("utf-8")
                            for k, v in table.entries.items()})
    expected = {
        "ProductName": "Тормаль",
        "FileDescription": "Тормаль — игра в камешки",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "tormal.exe",
    }
    for key, value in expected.items():
        if strings.get(key) != value:
            faults.append(f"{key} is {strings.get(key)!r}, not {value!r}")
    if "MIT License" not in strings.get("LegalCopyright", ""):
        faults.append(f"LegalCopyright {strings.get('LegalCopyright')!r}")
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16)
    if ".".join(map(str, numbers)) != version:
        faults.append(f"the file's version number is {numbers}")


def check_manifest(found, faults):
    manifest = found.get((pefile.RESOURCE_TYPE["RT_MANIFEST"], 1), b"")
    text = manifest.decode("utf-8", "replace")
    if 'level="asInvoker"' not in text:
        faults.append("the manifest does not run the game asInvoker")
    for guid, name in SUPPORTED_OS.items():
        if guid not in text:
            faults.append(f"the manifest does not name {name}")


def main():
    path, version = sys.argv[1:3]
    pe = pefile.PE(path)
    found = resources(pe)
    faults = []
    check_icon(found, faults)
    check_version(pe, version, faults)
    check_manifest(found, faults)
    if faults:
        sys.exit("\n".join(f"{path}: {fault}" for fault in faults))
    print(f"{path}: the icon in {len(draw_icons.ICO_SIZES)} sizes, version "
          f"{version}, a manifest for Windows 7 to 11, asInvoker")


if __name__ == "__main__":
    main()
