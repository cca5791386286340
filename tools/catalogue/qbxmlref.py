"""Reads the SDK's sample qbXML message files and derives the message trees of every version.

The sample files put one element per line, with the element's annotations in a comment on the
same line ("opt", "may rep", "rep (1 or more)", "v2.0" ...) and remarks such as the allowed values
of an enumeration in comment lines just before it. The reader keeps those facts per element; it
keeps none of the comment text itself.

Versions without a sample file are derived (the version marks name the version in which an
element arrived):
  2.1    the 3.0 messages without the elements marked v3.0;
  CA2.0  the CA3.0 messages without the elements marked v2.1 or v3.0;
  1.1    the 2.0 messages without the elements that the 3.0 file marks v2.0 (elements of the 2.0
         file are looked up at the same place in the 3.0 file); in requests the modified-date
         bounds are typed DATETYPE, OwnerID is dropped, and the charge query keeps its
         IncludeLineItems;
  1.0    the 1.1 messages without the elements marked v1.1.
A mark on the request or response element itself is not applied: whether a request type exists
in a version is the request-type table's business, not the message's. Data extensions
(DataExtRet) arrived in 2.0 everywhere; where the 3.0 file leaves them unmarked because their
whole message carries a mark (the charge response), they are taken as marked v2.0.
"""
import copy
import os
import re

FILES = {'2.0': 'qbxmlops20.xml', '3.0': 'qbxmlops30.xml', 'CA3.0': 'qbxmlopsCA30.xml'}

_RX_OPEN = re.compile(r'<(\w+)((?:\s+\w+\s*=\s*"[^"]*")*)\s*(/?)>\s*(?:<!--(.*?)-->)?$')
_RX_LEAF = re.compile(r'<(\w+)>([A-Z0-9]+)</\1>\s*(?:<!--(.*?)-->)?$')
_RX_ATTR = re.compile(r'(\w+)\s*=\s*"([^"]*)"')
_RX_MARK = re.compile(r'\bv(\d\.\d)\b')
_RX_VALUES = re.compile(r'^(\w+) may have one of the following values: (.*)$')
ARRIVED_UNMARKED = {'DataExtRet': '2.0'}


class SampleFileError(Exception):
    pass


class Element:
    """One element of a sample message with the facts its annotations give."""

    def __init__(self, name, attrs=None, ptype=None):
        self.name = name
        self.attrs = attrs or {}
        self.ptype = ptype          # placeholder word of a leaf, None for a container
        self.children = []
        self.mark = None            # version in which the element arrived, if marked
        self.optional = False
        self.repeat = None          # None, 'may' (zero or more) or 'one-or-more'
        self.values = None          # allowed values of an enumeration, as listed

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        return None


def _annotate(el, note, remarks):
    note = note or ''
    parts = [p.strip() for p in note.split(',')]
    el.optional = 'opt' in parts
    if 'may rep' in parts:
        el.repeat = 'may'
    elif any(p.startswith('rep (1 or more)') for p in parts):
        el.repeat = 'one-or-more'
    m = _RX_MARK.search(note)
    el.mark = m.group(1) if m else None
    for r in remarks:
        v = _RX_VALUES.match(r)
        if v and v.group(1) == el.name:
            el.values = [x.strip() for x in v.group(2).split(',') if x.strip()]


def parse_file(path):
    """Parses one sample file into its QBXML element."""
    with open(path, encoding='ascii', newline='') as f:
        text = f.read()
    doc = Element('#document')
    stack = [doc]
    remarks = []
    for number, line in enumerate(text.replace('\r\n', '\n').split('\n'), 1):
        s = line.strip()
        if not s or s.startswith('<?'):
            continue
        if s.startswith('<!--'):
            if not s.endswith('-->'):
                raise SampleFileError('%s:%d: comment spans lines' % (path, number))
            remarks.append(s[4:-3].strip())
            continue
        if s.startswith('</'):
            if len(stack) < 2 or s != '</%s>' % stack[-1].name:
                raise SampleFileError('%s:%d: unexpected %s' % (path, number, s))
            stack.pop()
            remarks = []
            continue
        m = _RX_LEAF.match(s)
        if m:
            el = Element(m.group(1), ptype=m.group(2))
            _annotate(el, m.group(3), remarks)
            stack[-1].children.append(el)
            remarks = []
            continue
        m = _RX_OPEN.match(s)
        if not m:
            raise SampleFileError('%s:%d: line not understood' % (path, number))
        el = Element(m.group(1), dict(_RX_ATTR.findall(m.group(2))))
        _annotate(el, m.group(4), remarks)
        stack[-1].children.append(el)
        remarks = []
        if not m.group(3):
            stack.append(el)
    if len(stack) != 1 or len(doc.children) != 1:
        raise SampleFileError('%s: unbalanced elements' % path)
    return doc.children[0]


def _without(el, drop, lookup=None):
    """A copy of el without the descendants whose mark is in drop.

    lookup, when given, maps an element of el's tree to its counterpart whose mark counts."""
    out = copy.copy(el)
    out.children = []
    for c in el.children:
        ref = lookup(c) if lookup else c
        mark = ref.mark if ref is not None else None
        if mark is None and ref is not None:
            mark = ARRIVED_UNMARKED.get(c.name)
        if mark in drop:
            continue
        out.children.append(_without(c, drop, lookup))
    return out


def _counterparts(old, new):
    """Maps each element below old to the element at the same place below new (or None)."""
    result = {}

    def pair(a, b):
        seen = {}
        for c in a.children:
            k = seen.get(c.name, 0)
            seen[c.name] = k + 1
            match = None
            if b is not None:
                same = [x for x in b.children if x.name == c.name]
                match = same[k] if k < len(same) else None
            result[id(c)] = match
            pair(c, match)
    pair(old, new)
    return result


class Reference:
    """The messages of the three sample files and of the derived versions."""

    def __init__(self, folder):
        self.files = {}
        for version, name in FILES.items():
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                raise SampleFileError('missing sample file %s' % path)
            self.files[version] = parse_file(path)

    def _message_set(self, version, set_name):
        for c in self.files[version].children:
            if c.name == set_name:
                return c
        raise SampleFileError('%s has no %s' % (FILES[version], set_name))

    def _sample(self, version, name, set_name):
        for c in self._message_set(version, set_name).children:
            if c.name == name:
                return c
        return None

    def message(self, version, name):
        """The request (name ends in Rq) or response (Rs) element of a version, or None."""
        set_name = 'QBXMLMsgsRq' if name.endswith('Rq') else 'QBXMLMsgsRs'
        if version in self.files:
            return self._sample(version, name, set_name)
        if version == '2.1':
            base = self._sample('3.0', name, set_name)
            return base and _without(base, {'3.0'})
        if version == 'CA2.0':
            base = self._sample('CA3.0', name, set_name)
            return base and _without(base, {'2.1', '3.0'})
        if version in ('1.1', '1.0'):
            base = self._sample('2.0', name, set_name)
            if base is None:
                return None
            marks = _counterparts(base, self._sample('3.0', name, set_name))
            drop = {'2.0', '2.1', '3.0'} | ({'1.1'} if version == '1.0' else set())
            el = _without(base, drop, lambda c: marks.get(id(c)))
            if set_name == 'QBXMLMsgsRq':
                el = _first_generation_request(el)
            return el
        raise SampleFileError('unknown version %s' % version)


def _first_generation_request(el):
    """The request form of 1.0 and 1.1: date-typed modified bounds, no OwnerID."""
    def fix(e):
        e.children = [c for c in e.children if c.name != 'OwnerID']
        for c in e.children:
            if c.name in ('FromModifiedDate', 'ToModifiedDate'):
                c.ptype = 'DATETYPE'
            fix(c)
    el = copy.deepcopy(el)
    fix(el)
    if el.name == 'ChargeQueryRq' and el.child('IncludeLineItems') is None:
        include = Element('IncludeLineItems', ptype='BOOLTYPE')
        include.optional = True
        el.children.append(include)
    return el
