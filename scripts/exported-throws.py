#!/usr/bin/env python3
"""Lists the exported functions of the libraries that can let a C++ exception
out to their C caller, or end the process in std::terminate.

    exported-throws.py OBJDUMP NM LIBRARY...

The call graph comes from the disassembly: direct calls and jumps by their
target, calls through the global offset table (the libraries are built -m32
-fno-plt) by the dynamic relocation of their slot, so that calls from one
library into the other are followed by name. A throw starts at a call of
__cxa_throw, __cxa_rethrow, a std::__throw_ helper, operator new or new[],
or any other C++ function of the runtime (its strings and streams). Whether
a throw leaves a call site is read from the function's exception table: a
site whose handlers catch everything, std::exception or std::bad_alloc
(zex::boundary's) stops it; a site that the table does not list (a noexcept
function) turns it into std::terminate, which is reported too.

The first line says how many exported functions were read and how many
functions can throw at all, so that a reading that found nothing shows;
then one line per exported function that can throw: the library, the
name and the calls that lead to the throw.
"""
import bisect
import re
import struct
import subprocess
import sys
from collections import defaultdict


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


class Elf:
    """The sections of a 32-bit ELF file."""

    def __init__(self, path):
        self.data = open(path, 'rb').read()
        d = self.data
        if d[:4] != b'\x7fELF' or d[4] != 1:
            raise SystemExit('%s: not a 32-bit ELF file' % path)
        shoff, = struct.unpack_from('<I', d, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from('<HHH', d, 0x2E)
        heads = [struct.unpack_from('<IIIIIIIIII', d, shoff + i * shentsize) for i in range(shnum)]
        names = heads[shstrndx][4]
        self.sections = {}
        for h in heads:
            start = names + h[0]
            self.sections[d[start:d.index(b'\0', start)].decode()] = (h[3], h[4], h[5])  # address, offset, size

    def bytes_of(self, name):
        addr, off, size = self.sections[name]
        return addr, self.data[off:off + size]


def leb128(b, p, signed=False):
    """The LEB128 number at b[p] and the offset after it."""
    r = s = 0
    while True:
        c = b[p]
        p += 1
        r |= (c & 0x7f) << s
        s += 7
        if not c & 0x80:
            return (r - (1 << s) if signed and c & 0x40 else r), p


def uleb(b, p):
    return leb128(b, p)


def sleb(b, p):
    return leb128(b, p, True)


def pointer(b, base, p, enc, got):
    """A pointer of DW_EH_PE encoding enc at b[p] (b[0] lies at base): its
    value (0 for a null pointer) and the offset after it."""
    if enc == 0xff:
        return None, p
    at = p
    form = enc & 0x0f
    if form == 0x01:
        v, p = uleb(b, p)
    elif form == 0x09:
        v, p = sleb(b, p)
    elif form in (0x00, 0x03, 0x0b):
        v, = struct.unpack_from('<i' if form == 0x0b else '<I', b, p)
        p += 4
    elif form in (0x02, 0x0a):
        v, = struct.unpack_from('<h' if form == 0x0a else '<H', b, p)
        p += 2
    else:
        raise SystemExit('unknown pointer encoding %#x' % enc)
    if v == 0:
        return 0, p
    relative = enc & 0x70
    if relative == 0x10:
        v += base + at
    elif relative == 0x30:
        v += got
    return v & 0xffffffff, p


def frames(elf, got):
    """(start, end, LSDA address or None) of every FDE, sorted."""
    base, b = elf.bytes_of('.eh_frame')
    cies, out, p = {}, [], 0
    while p + 4 <= len(b):
        length, = struct.unpack_from('<I', b, p)
        if length == 0:
            break
        here, idp = p, p + 4
        end = idp + length
        cie_id, = struct.unpack_from('<I', b, idp)
        p = idp + 4
        if cie_id == 0:
            version = b[p]
            p += 1
            aug = b[p:b.index(b'\0', p)].decode()
            p += len(aug) + 1
            _, p = uleb(b, p)
            _, p = sleb(b, p)
            p = p + 1 if version == 1 else uleb(b, p)[1]
            fde_enc, lsda_enc = 0x00, 0xff
            if aug.startswith('z'):
                _, q = uleb(b, p)
                for ch in aug[1:]:
                    if ch == 'R':
                        fde_enc = b[q]
                        q += 1
                    elif ch == 'L':
                        lsda_enc = b[q]
                        q += 1
                    elif ch == 'P':
                        enc = b[q]
                        _, q = pointer(b, base, q + 1, enc, got)
            cies[here] = (aug, fde_enc, lsda_enc)
        else:
            aug, fde_enc, lsda_enc = cies[idp - cie_id]
            start, p = pointer(b, base, p, fde_enc, got)
            size, p = pointer(b, base, p, fde_enc & 0x0f, got)
            lsda = None
            if aug.startswith('z'):
                _, p = uleb(b, p)
                if 'L' in aug:
                    lsda, _ = pointer(b, base, p, lsda_enc, got)
            out.append((start, start + size, lsda or None))
        p = end
    return sorted(out)


CATCHERS = {0, '_ZTISt9bad_alloc', '_ZTISt9exception'}


def call_sites(elf, lsda, start, slots, got):
    """[(first, end, 'propagate' | 'caught' | 'terminate')] of one LSDA; an
    address it does not list ends in std::terminate."""
    base, b = elf.bytes_of('.gcc_except_table')
    p = lsda - base
    lp_enc = b[p]
    p += 1
    lp_start = start
    if lp_enc != 0xff:
        lp_start, p = pointer(b, base, p, lp_enc, got)
    tt_enc = b[p]
    p += 1
    tt_base = None
    if tt_enc != 0xff:
        off, p = uleb(b, p)
        tt_base = p + off
    cs_enc = b[p]
    cs_len, p = uleb(b, p + 1)
    actions = p + cs_len
    tt_size = {0x02: 2, 0x0a: 2}.get(tt_enc & 0x0f, 4)

    def caught_type(index):
        v, _ = pointer(b, base, tt_base - index * tt_size, tt_enc, got)
        if v == 0:
            return 0  # catch (...)
        return slots.get(v) if tt_enc & 0x80 else v

    out = []
    while p < actions:
        first, p = pointer(b, base, p, cs_enc & 0x0f, got)
        size, p = pointer(b, base, p, cs_enc & 0x0f, got)
        pad, p = pointer(b, base, p, cs_enc & 0x0f, got)
        action, p = uleb(b, p)
        fate = 'propagate'
        if pad and action:
            q = actions + action - 1
            while True:
                f, q2 = sleb(b, q)
                step, _ = sleb(b, q2)
                if f > 0 and caught_type(f) in CATCHERS:
                    fate = 'caught'
                    break
                if f < 0:
                    fate = 'terminate'
                    break
                if step == 0:
                    break
                q = q2 + step
        out.append((lp_start + first, lp_start + first + size, fate))
    return out


THROWS = re.compile(r'^(__cxa_throw|__cxa_rethrow|_ZSt\d+__throw_\w+|_Zn[wa][jm]\w*)$')
NEVER_THROWS = re.compile(r'^(_Zd[la]\w*|_Zn[wa][jm]RKSt9nothrow_t|__cxa_\w+|_Unwind_Resume|_ZSt9terminatev|'
                          r'_ZNSt9exceptionD\w+|_ZNSt9bad_allocD\w+|_ZNKSt9(exception|bad_alloc)4whatEv|'
                          r'_ZSt\d+_Rb_tree_\w+|_ZSt11_Hash_bytesPKvjj|_ZSt19uncaught_exceptionsv)$')
FUNCTION = re.compile(r'^([0-9a-f]+) <(.+)>:$')
INSTRUCTION = re.compile(r'^\s*([0-9a-f]+):\s+(\S+)\s+(.*)$')
DIRECT = re.compile(r'^[0-9a-f]+ <([^>+]+)(\+0x[0-9a-f]+)?>')
THROUGH_GOT = re.compile(r'^\*(-?0x[0-9a-f]+)\(%e[a-z]{2}\)$')


def read(objdump, nm, path, calls, exported, defined):
    elf = Elf(path)
    got = elf.sections['.got.plt'][0]
    slots = {}
    for line in run(objdump, '-R', path).splitlines():
        m = re.match(r'^([0-9a-f]{8}) R_386_\w+\s+(\S+)', line)
        if m and not m.group(2).startswith('*'):
            slots[int(m.group(1), 16)] = m.group(2).split('@')[0]
    for line in run(nm, '-D', '--defined-only', path).splitlines():
        f = line.split()
        if len(f) == 3 and f[1] in 'TW':
            exported.setdefault(f[2], path)
    fdes = frames(elf, got)
    starts = [f[0] for f in fdes]
    tables = {}

    def fate(addr):
        i = bisect.bisect_right(starts, addr) - 1
        if i < 0 or not fdes[i][0] <= addr < fdes[i][1]:
            return 'propagate'
        start, _, lsda = fdes[i]
        if lsda is None:
            return 'propagate'
        if lsda not in tables:
            tables[lsda] = call_sites(elf, lsda, start, slots, got)
        for first, end, f in tables[lsda]:
            if first <= addr < end:
                return f
        return 'terminate'

    current = None
    for line in run(objdump, '-d', '--no-show-raw-insn', '-j', '.text', path).splitlines():
        m = FUNCTION.match(line)
        if m:
            current = m.group(2)
            defined.add(current)
            continue
        m = INSTRUCTION.match(line)
        if not m or current is None:
            continue
        op, arg = m.group(2), m.group(3).strip()
        if not (op.startswith('call') or op.startswith('j')):
            continue
        d = DIRECT.match(arg)
        if d:
            callee = d.group(1).split('@')[0]
            if callee == current or callee.startswith('__x86.get_pc_thunk'):
                continue
        else:
            g = THROUGH_GOT.match(arg)
            callee = slots.get((got + int(g.group(1), 16)) & 0xffffffff) if g else None
            if callee is None:
                continue
        # A jump is a tail call or a jump into the function's cold part:
        # the same frame, so whatever the callee lets out leaves it.
        calls[current].append((callee, 'propagate' if op.startswith('j') else fate(int(m.group(1), 16))))


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    objdump, nm, libraries = sys.argv[1], sys.argv[2], sys.argv[3:]
    calls, exported, defined = defaultdict(list), {}, set()
    for path in libraries:
        read(objdump, nm, path, calls, exported, defined)

    def starts_throw(name):
        if NEVER_THROWS.match(name):
            return False
        return bool(THROWS.match(name)) or (name not in defined and name.startswith('_Z'))

    throws, aborts = {}, {}  # function -> the callee it comes through
    changed = True
    while changed:
        changed = False
        for f, cs in calls.items():
            for callee, f_ate in cs:
                thrown = starts_throw(callee) or callee in throws
                if f not in throws and thrown and f_ate == 'propagate':
                    throws[f] = callee
                    changed = True
                # An outside function the compiler called where nothing may
                # throw is one it knows cannot.
                ours = callee in throws or THROWS.match(callee)
                if f not in aborts and (callee in aborts or (thrown and ours and f_ate == 'terminate')):
                    aborts[f] = callee
                    changed = True

    print('exported %d, throwing %d' % (len(exported), len(throws)))
    for name in sorted(exported):
        way = throws if name in throws else aborts if name in aborts else None
        if way is None:
            continue
        chain, at = [], name
        while at in way and at not in chain and len(chain) < 12:
            chain.append(at)
            at = way[at]
        chain.append(at)
        print('%s %s %s: %s' % ('throws' if way is throws else 'terminates', exported[name].rsplit('/', 1)[-1], name,
                                ' > '.join(chain[1:])))


main()
