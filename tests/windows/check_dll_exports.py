#!/usr/bin/env python3
"""Checks a 32-bit Brantel.dll with objdump: it exports exactly the functions declared in
Brantel.h, under their plain names, and each is stdcall: its symbol carries the byte count
of its arguments (_VKOLog@8) and it returns with "ret" of that count, removing its own
arguments from the stack.

Usage: check_dll_exports.py Brantel.dll Brantel.h"""
import re
import subprocess
import sys


def declared_functions(header):
    """Name -> bytes of arguments (each a 4-byte pointer) of the exported functions."""
    text = open(header).read()
    functions = {}
    for name, params in re.findall(r"BRANTEL_EXPORT[^;(]*BRANTEL_CALL\s+(\w+)\(([^)]*)\)", text):
        functions[name] = 0 if not params.strip() else 4 * (params.count(",") + 1)
    return functions


def exports(dll):
    """Name -> address of the exported functions, from the export table."""
    table = subprocess.run(["objdump", "-p", dll], capture_output=True, text=True, check=True).stdout
    base = int(re.search(r"^ImageBase\s+([0-9a-f]+)", table, re.M).group(1), 16)
    addresses = re.findall(r"\[\s*\d+\] \+base\[\s*\d+\] ([0-9a-f]+) Export RVA", table)
    names_part = table.split("[Ordinal/Name Pointer] Table", 1)[1]
    names = re.findall(r"\[\s*(\d+)\] (\S+)", names_part.split("\n\n", 1)[0])
    ordinals = {name: int(i) for i, name in names}
    return {name: base + int(addresses[i], 16) for name, i in ordinals.items()}


def functions_by_address(dll):
    """Address -> (symbol, the "ret" instructions of its body)."""
    listing = subprocess.run(["objdump", "-d", "--no-show-raw-insn", dll], capture_output=True, text=True,
                             check=True).stdout
    found = {}
    for block in listing.split("\n\n"):
        head = re.match(r"([0-9a-f]+) <([^>]+)>:", block.strip())
        if head:
            found[int(head.group(1), 16)] = (head.group(2), re.findall(r"\t(ret\S*(?:\s+\S+)?)\s*$", block, re.M))
    return found


def main(dll, header):
    expected = declared_functions(header)
    exported = exports(dll)
    bodies = functions_by_address(dll)
    problems = []
    if set(exported) != set(expected):
        problems.append(f"exported {sorted(exported)}, declared {sorted(expected)}")
    for name, address in sorted(exported.items()):
        if name not in expected:
            continue
        symbol, returns = bodies.get(address, ("?", []))
        size = expected[name]
        if symbol != f"_{name}@{size}":
            problems.append(f"{name}: the exported code is {symbol}, not the stdcall _{name}@{size}")
        wanted = f"ret    $0x{size:x}" if size else "ret"
        if not returns or any(r.split() != wanted.split() for r in returns):
            problems.append(f"{name}: returns with {returns}, not {wanted}")
    for problem in problems:
        print(problem)
    print(f"{len(exported)} exports checked, {len(problems)} problems")
    return 1 if problems or not exported else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
