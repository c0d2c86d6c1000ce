#!/usr/bin/env python3
"""setup.exe imports only libraries that no folder can stand in for.

The loader resolves a program's imports before any of its code runs, through
the library search, which begins in the program's own folder: a library of
that name planted beside setup.exe (in a download folder) would be loaded in
its place. Two kinds of library escape that:

- the known system libraries, which Windows always maps from the system
  folder (the KnownDLLs of the session manager), ntdll and the API sets;
- the common controls, when the embedded manifest names the version 6
  assembly: the loader then takes them side by side from the system's
  assembly store.

Usage: check_imports.py OBJDUMP setup.exe
"""
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# Libraries that Windows loads from the system folder whatever lies beside
# the program: the KnownDLLs of the supported systems (Windows 7 to 11).
KNOWN_SYSTEM_LIBRARIES = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll",
    "difxapi.dll", "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll",
    "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll",
    "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "wldap32.dll", "ws2_32.dll",
    "ntdll.dll",
}

COMMON_CONTROLS = "comctl32.dll"
COMMON_CONTROLS_ASSEMBLY = "Microsoft.Windows.Common-Controls"
RT_MANIFEST = 24
ASSEMBLY_NS = "{urn:schemas-microsoft-com:asm.v1}"


def imported_libraries(objdump, program):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True, text=True).stdout
    return [name for name in re.findall(r"^\s*DLL Name:\s*(\S+)", listing, re.MULTILINE)]


def manifests(program):
    """The RT_MANIFEST resources of a PE image, as bytes."""
    data = open(program, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit(f"{program}: not a PE image")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    if resource_rva == 0:
        return []
    section_table = optional + optional_size

    def offset_of(rva):
        for i in range(sections):
            entry = section_table + 40 * i
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise SystemExit(f"{program}: address {rva:#x} in no section")

    root = offset_of(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, root + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, root + directory + 16 + 8 * i)
            yield name, target

    found = []
    for type_id, type_target in entries(0):
        if type_id != RT_MANIFEST or not type_target & 0x80000000:
            continue
        for _, name_target in entries(type_target & 0x7FFFFFFF):
            for _, language_target in entries(name_target & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, root + language_target)
                start = offset_of(rva)
                found.append(data[start:start + size])
    return found


def names_common_controls_6(manifest):
    root = ElementTree.fromstring(manifest)
    for identity in root.iter(ASSEMBLY_NS + "assemblyIdentity"):
        if identity.get("name") == COMMON_CONTROLS_ASSEMBLY and identity.get("version", "").startswith("6."):
            return True
    return False


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    libraries = imported_libraries(objdump, program)
    if not libraries:
        raise SystemExit(f"{program}: no imports listed; is it a program?")
    side_by_side = any(names_common_controls_6(m) for m in manifests(program))
    findings = []
    for library in libraries:
        name = library.lower()
        if name in KNOWN_SYSTEM_LIBRARIES or name.startswith(("api-ms-win-", "ext-ms-win-")):
            continue
        if name == COMMON_CONTROLS and side_by_side:
            continue
        if name == COMMON_CONTROLS:
            findings.append(f"{library}: imported, but no embedded manifest names the common controls 6 assembly,"
                            " so it would be searched for beside the program")
        else:
            findings.append(f"{library}: not a known system library; a copy beside the program would be loaded")
    print(f"{program}: imports {', '.join(libraries)}; common controls side by side: {'yes' if side_by_side else 'no'}")
    for finding in findings:
        print("FAIL " + finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
