#!/usr/bin/env python3
"""Lists the exported functions of the libraries that can let a C++ exception
out to their C caller, or end the process in std::terminate.

    exported-throws.py OBJDUMP [--runtime LIBRARY]... LIBRARY...

The call graph is read by address, so that it holds for every optimisation
level: each function is the range of its symbol in the library's symbol
table (local ones and the optimiser's split pieces, .cold and .part, among
them), and each call or jump in the disassembly is taken by its target
address, mapped to the function whose range holds it; a jump that stays in
its function is not a call. A jump into another function is a tail call or
a jump into the function's cold piece: the same frame, so whatever the
target lets out leaves the jumping function too. Calls through the global
offset table (the libraries are built -m32 -fno-plt) are followed by the
dynamic relocation of their slot, by name, into the library that exports
it, so that calls from one library into the other are followed too. Names
are only printed, never joined on: a local label or a piece's name that
recurs in many files stays the function it stands in.

A throw starts at a call of __cxa_throw, __cxa_rethrow, a std::__throw_
helper, operator new or new[]. A C++ runtime given with --runtime (the
libstdc++ the libraries load) is read the same way, so that a call into it
(an allocator's constructor that an unoptimised build does not inline, a
string's member) throws only where its code can; without it, and for a C++
function that no library read defines, every such call is taken to throw.
The runtime's own exported functions are not reported. Whether a throw leaves a call site is read from the
function's exception table: a site whose handlers catch everything,
std::exception or std::bad_alloc (zex::boundary's) stops it; a site that
the table does not list (a noexcept function) turns it into std::terminate,
which is reported too.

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
    """The sections and symbols of a 32-bit ELF file."""

    def __init__(self, path):
        self.data = open(path, 'rb').read()
        d = self.data
        if d[:4] != b'\x7fELF' or d[4] != 1:
            raise SystemExit('%s: not a 32-bit ELF file' % path)
        shoff, = struct.unpack_from('<I', d, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from('<HHH', d, 0x2E)
        heads = [struct.unpack_from('<IIIIIIIIII', d, shoff + i * shentsize) for i in range(shnum)]
        names = heads[shstrndx][4]
        self.sections, self.executable = {}, set()
        for i, h in enumerate(heads):
            start = names + h[0]
            self.sections[d[start:d.index(b'\0', start)].decode()] = (h[3], h[4], h[5])  # address, offset, size
            if h[2] & 0x4:  # SHF_EXECINSTR
                self.executable.add(i)

    def bytes_of(self, name):
        addr, off, size = self.sections[name]
        return addr, self.data[off:off + size]

    def symbols(self, table, strings):
        """(name, value, size, binding, type, section index) of every symbol
        of a symbol table."""
        if table not in self.sections:
            return []
        _, b = self.bytes_of(table)
        _, names = self.bytes_of(strings)
        out = []
        for p in range(16, len(b) - 15, 16):  # entry 0 is the null symbol
            name, value, size, info, _, shndx = struct.unpack_from('<IIIBBH', b, p)
            end = names.index(b'\0', name)
            out.append((names[name:end].decode(), value, size, info >> 4, info & 0xf, shndx))
        return out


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
        # Call sites count from the function's start, landing pads from LPStart.
        out.append((start + first, start + first + size, fate))
    return out


THROWS = re.compile(r'^(__cxa_throw|__cxa_rethrow|_ZSt\d+__throw_\w+|_Zn[wa][jm](St11align_val_t)?)$')
NEVER_THROWS = re.compile(r'^(_Zd[la]\w*|_Zn[wa][jm]RKSt9nothrow_t|__cxa_\w+|_Unwind_Resume|_ZSt9terminatev|'
                          r'_ZNSt9exceptionD\w+|_ZNSt9bad_allocD\w+|_ZNKSt9(exception|bad_alloc)4whatEv|'
                          r'_ZSt\d+_Rb_tree_\w+|_ZSt11_Hash_bytesPKvjj|_ZSt19uncaught_exceptionsv)$')
# The linker writes a call through the GOT to a function of the same
# library as a direct call with an address-size prefix (addr16 call); a
# branch may carry notrack or bnd.
INSTRUCTION = re.compile(r'^\s*([0-9a-f]+):\s+(?:(?:addr16|addr32|data16|notrack|bnd|ds|cs)\s+)*(\S+)\s+(.*)$')
DIRECT = re.compile(r'^([0-9a-f]+) <([^>]*)>')
THROUGH_GOT = re.compile(r'^\*(-?0x[0-9a-f]+)\(%e[a-z]{2}\)$')
# Functions of namespace std (and its nested namespaces) by their mangled names.
RUNTIME_CODE = re.compile(r'^_Z(N[KVR]*St|St)')
COLD = re.compile(r'^(.+)\.cold(\.\d+)?$')


class Library:
    """One library's functions, each by the range of its code."""

    def __init__(self, path, runtime=False):
        self.path = path
        self.elf = Elf(path)
        self.got = self.elf.sections['.got.plt'][0]
        self.slots = {}  # GOT slot -> the name its dynamic relocation binds
        self.exported = {}  # exported name -> start
        self.names = {}  # start -> the name printed for the function
        own = self.elf.symbols('.symtab', '.strtab')
        if not own and not runtime:
            raise SystemExit('%s: no symbol table (a stripped library cannot be read by address)' % path)
        # A stripped runtime: its exported symbols, and its frame
        # descriptions for the functions they do not name.
        ranges = {}
        # A local symbol belongs to the file whose STT_FILE symbol it
        # follows: a local function's cold piece is found beside it, not in
        # another file that has a function of the same name.
        local, outer, cold, file, by_name = {}, {}, [], None, {}
        for name, value, size, bind, kind, shndx in own + self.elf.symbols('.dynsym', '.dynstr'):
            if kind == 4:  # STT_FILE
                file = name
                continue
            if kind != 2 or shndx not in self.elf.executable or not name:  # STT_FUNC, defined in code
                continue
            if bind == 0:
                local[(file, name)] = value
                by_name.setdefault(name, set()).add(value)
            else:
                outer.setdefault(name, value)
            if COLD.match(name):
                cold.append((file, name, value))
            ranges[value] = max(ranges.get(value, 0), size)
            # One start may carry several names (an alias, a constructor's
            # two forms): a global one is printed before a local one.
            if value not in self.names or (bind != 0 and self.names[value][0] == 0):
                self.names[value] = (bind, name)
        for name, value, size, bind, kind, shndx in self.elf.symbols('.dynsym', '.dynstr'):
            if kind == 2 and shndx not in (0, 0xfff1) and bind in (1, 2):  # a defined global or weak function
                self.exported.setdefault(name, value)
        self.names = {a: n for a, (_, n) in self.names.items()}
        # A function's cold piece is part of it, however it is reached: by a
        # jump, or only through the function's jump table.
        self.pieces = []  # (start of the function, start of its cold piece)
        for file, name, value in cold:
            parent = COLD.match(name).group(1)
            if (file, parent) in local:
                starts = {local[(file, parent)]}
            elif parent in outer:
                starts = {outer[parent]}
            else:
                # A hidden function the linker made local stands apart from
                # its file's symbols: every local function of the name.
                starts = by_name.get(parent, set())
            self.pieces.extend((start, value) for start in sorted(starts) if start != value)
        self.fdes = frames(self.elf, self.got)
        self.starts = sorted(ranges)
        self.ends = [a + max(ranges[a], 1) for a in self.starts]
        # Code that no symbol covers (none in a library built here) is a
        # function of its own, by its frame description.
        loose = [(s, e) for s, e, _ in self.fdes if self.function_at(s) is None]
        if loose:
            for s, e in loose:
                ranges[s] = e - s
                self.names[s] = 'fn@%#x' % s
            self.starts = sorted(ranges)
            self.ends = [a + max(ranges[a], 1) for a in self.starts]
        self.fde_starts = [f[0] for f in self.fdes]
        self.tables = {}

    def in_plt(self, addr):
        for name in ('.plt', '.plt.got', '.plt.sec'):
            if name in self.elf.sections:
                start, _, size = self.elf.sections[name]
                if start <= addr < start + size:
                    return True
        return False

    def function_at(self, addr):
        """The start of the function whose code holds addr, or None. The
        compilers make no function inside another's range: the nearest start
        below is the holder."""
        i = bisect.bisect_right(self.starts, addr) - 1
        if i >= 0 and addr < self.ends[i]:
            return self.starts[i]
        return None

    def fate(self, addr):
        """What becomes of an exception that a call at addr lets out."""
        i = bisect.bisect_right(self.fde_starts, addr) - 1
        if i < 0 or not self.fdes[i][0] <= addr < self.fdes[i][1]:
            return 'propagate'
        start, _, lsda = self.fdes[i]
        if lsda is None:
            return 'propagate'
        if lsda not in self.tables:
            self.tables[lsda] = call_sites(self.elf, lsda, start, self.slots, self.got)
        for first, end, f in self.tables[lsda]:
            if first <= addr < end:
                return f
        return 'terminate'


def read(objdump, lib, calls):
    """Adds lib's calls to calls: (library, start) -> [(callee, fate)], a
    callee being a (library, start) of ours or the name of an outside one,
    resolved later."""
    for line in run(objdump, '-R', lib.path).splitlines():
        m = re.match(r'^([0-9a-f]{8}) R_386_\w+\s+(\S+)', line)
        if m and not m.group(2).startswith('*'):
            lib.slots[int(m.group(1), 16)] = m.group(2).split('@')[0]
    for parent, piece in lib.pieces:
        calls[(lib, parent)].append(((lib, piece), 'propagate'))
    for line in run(objdump, '-d', '--no-show-raw-insn', '-j', '.text', lib.path).splitlines():
        m = INSTRUCTION.match(line)
        if not m:
            continue
        op, arg = m.group(2), m.group(3).strip()
        if not (op.startswith('call') or op.startswith('j')):
            continue
        at = int(m.group(1), 16)
        caller = lib.function_at(at)
        if caller is None:
            continue
        d = DIRECT.match(arg)
        if d:
            target = int(d.group(1), 16)
            start = lib.function_at(target)
            if start is None:
                # Outside the code's functions: a PLT entry, by its name;
                # code that no symbol or frame description covers (a
                # stripped runtime's thunk) is not followed.
                label = d.group(2)
                if not label.endswith('@plt') or not lib.in_plt(target):
                    continue
                callee = label.split('@')[0]
            elif start == caller:
                continue  # a jump inside the function, or a recursion
            else:
                callee = (lib, start)
            if isinstance(callee, str) and callee.startswith('__x86.get_pc_thunk'):
                continue
            if not isinstance(callee, str) and lib.names[start].startswith('__x86.get_pc_thunk'):
                continue
        else:
            g = THROUGH_GOT.match(arg)
            callee = lib.slots.get((lib.got + int(g.group(1), 16)) & 0xffffffff) if g else None
            if callee is None:
                continue
        # A jump is a tail call or a jump into the function's cold piece:
        # the same frame, so whatever the callee lets out leaves it.
        calls[(lib, caller)].append((callee, 'propagate' if op.startswith('j') else lib.fate(at)))


def name_of(node):
    return node if isinstance(node, str) else node[0].names[node[1]]


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        raise SystemExit(__doc__)
    objdump, runtimes, paths = args[0], [], []
    i = 1
    while i < len(args):
        if args[i] == '--runtime' and i + 1 < len(args):
            runtimes.append(args[i + 1])
            i += 2
        else:
            paths.append(args[i])
            i += 1
    if not paths:
        raise SystemExit(__doc__)
    libraries = [Library(p) for p in paths]
    read_too = libraries + [Library(p, runtime=True) for p in runtimes]
    calls = defaultdict(list)
    for lib in read_too:
        read(objdump, lib, calls)
    # A call by name binds to the first library that exports the name, as
    # the dynamic linker binds it; the throws' starts and the functions
    # known not to throw stay names.
    by_name = {}
    for lib in read_too:
        for name, start in lib.exported.items():
            if not THROWS.match(name) and not NEVER_THROWS.match(name):
                by_name.setdefault(name, (lib, start))
    for node, cs in calls.items():
        calls[node] = [(by_name.get(c, c) if isinstance(c, str) else c, f) for c, f in cs]

    def starts_throw(callee):
        if not isinstance(callee, str):
            return False
        if THROWS.match(callee):
            return True
        return callee.startswith('_Z') and not NEVER_THROWS.match(callee)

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
                # throw is one it knows cannot. So is a throwing call inside
                # a noexcept function of the C++ runtime's own (a template
                # the library instantiates, kept out of line where nothing
                # is inlined): the runtime promises it is not taken (a
                # number's text always fits a short string, a move between
                # equal allocators never copies).
                ours = callee in throws or (isinstance(callee, str) and THROWS.match(callee))
                if f_ate == 'terminate' and RUNTIME_CODE.match(name_of(f)):
                    ours = False
                if f not in aborts and (callee in aborts or (thrown and ours and f_ate == 'terminate')):
                    aborts[f] = callee
                    changed = True

    exported = {}
    for lib in libraries:
        for name in lib.exported:
            exported.setdefault(name, (lib, lib.exported[name]))
    print('exported %d, throwing %d' % (len(exported), len(throws)))
    for name in sorted(exported):
        node = exported[name]
        way = throws if node in throws else aborts if node in aborts else None
        if way is None:
            continue
        chain, at = [], node
        while at in way and at not in chain and len(chain) < 12:
            chain.append(at)
            at = way[at]
        chain.append(at)
        print('%s %s %s: %s' % ('throws' if way is throws else 'terminates', node[0].path.rsplit('/', 1)[-1], name,
                                ' > '.join(name_of(c) for c in chain[1:])))


main()
