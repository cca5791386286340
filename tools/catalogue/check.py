"""Validates the stored catalogue data: the request templates and the tag control file."""
import collections
import os
import re
from xml.dom import minidom
from xml.parsers.expat import ExpatError

from tables import (CODE_TEMPLATE, HOST, LIST_DISPLAY, MOD_TEMPLATES, REQUEST_TYPES, TXN_DISPLAY,
                    VERSIONS, query_name)
from tagcontrol import DEFAULT_COLUMNS, HEADING

PLACEHOLDER_TEMPLATES = {
    'IDTYPE': 228, 'STRTYPE': 224, 'ENUMTYPE': 218, 'INTTYPE': 214, 'DATETIMETYPE': 163,
    'DATETYPE': 159, 'GUIDTYPE': 155, 'BOOLTYPE': 125, 'AMTTYPE': 24, 'QUANTYPE': 10,
    'PRICETYPE': 10, 'PERCENTTYPE': 7, 'FLOATTYPE': 4,
}
DATA_TYPES = {
    'STRTYPE': 945, 'IDTYPE': 470, 'AMTTYPE': 166, 'ENUMTYPE': 119, 'DATETIMETYPE': 82,
    'DATETYPE': 74, 'PRICETYPE': 66, 'BOOLTYPE': 62, 'GUIDTYPE': 58, 'QUANTYPE': 53, 'INTTYPE': 34,
    'PERCENTTYPE': 29, 'FLOATTYPE': 14, 'TIMEINTERVALTYPE': 6,
}
# Code: (rows, default columns, searchable rows).
PER_CODE = {
    1: (30, 5, 8), 2: (85, 7, 22), 3: (57, 8, 10), 4: (76, 6, 21), 5: (66, 6, 21), 6: (66, 6, 21),
    7: (124, 7, 63), 8: (85, 4, 19), 9: (66, 2, 8), 10: (110, 7, 26), 11: (128, 8, 28),
    12: (38, 5, 15), 13: (38, 5, 15), 14: (320, 0, 109), 15: (38, 5, 15), 16: (36, 3, 11),
    17: (37, 2, 16), 18: (115, 6, 23), 19: (121, 7, 26), 20: (115, 7, 28), 21: (8, 4, 2),
    22: (47, 3, 10), 23: (81, 5, 21), 24: (40, 5, 6), 25: (30, 5, 6), 26: (33, 2, 10),
    27: (23, 5, 6), 28: (74, 5, 21), 29: (61, 5, 10), 30: (30, 5, 5),
}
ITEM_KINDS = ('ItemServiceRet', 'ItemNonInventoryRet', 'ItemOtherChargeRet', 'ItemInventoryRet',
              'ItemInventoryAssemblyRet', 'ItemFixedAssetRet', 'ItemSubtotalRet', 'ItemDiscountRet',
              'ItemPaymentRet', 'ItemSalesTaxRet', 'ItemSalesTaxGroupRet', 'ItemGroupRet')
TELLING_ROWS = (
    '1|AccountQueryRs|0|0|//AccountRet/ListID|List ID|1||FALSE||TRUE|TRUE|TRUE|TRUE|IDTYPE|TRUE|TRUE|TRUE',
    '1|AccountQueryRs|0|0|//AccountRet/Name|Name|1||TRUE|Names|TRUE|TRUE|TRUE|TRUE|STRTYPE|TRUE|TRUE|TRUE',
    '2|BillQueryRs|0|0|//BillRet/ItemGroupLineRet/ItemLineRet/ItemRef/ListID|Group Item Ref. List ID|4||'
    'FALSE||TRUE|TRUE|TRUE|TRUE|IDTYPE|TRUE|TRUE|TRUE',
    '3|ChargeQueryRs|0|0|//ChargeRet/PaymentLineRet/TxnType|Payment Transaction Type|2||FALSE||FALSE|'
    'FALSE|TRUE|TRUE|ENUMTYPE|FALSE|FALSE|FALSE',
    '8|CustomerQueryRs|0|0|//CustomerRet/IsUsingCustomerTaxCode|Is Using Customer Tax Code|1||FALSE||'
    'FALSE|FALSE|FALSE|FALSE|BOOLTYPE|FALSE|FALSE|TRUE',
    '14|ItemQueryRs|0|0|//ItemInventoryRet/ListID|List ID|1||FALSE||TRUE|TRUE|TRUE|TRUE|IDTYPE|TRUE|TRUE|TRUE',
)
TRANSACTION_TYPES = {2, 3, 4, 5, 6, 7, 10, 11, 16, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 35}
LIST_TYPES = {1, 8, 9, 12, 13, 14, 15, 17, 21, 22, 31, 32, 33, 34}
CHARGE, SALES_TAX_CODE, TIME_TRACKING = 3, 21, 35
FIRST_GENERATION = ('1.0', '1.1')


class Problems(list):
    def expect(self, condition, message):
        if not condition:
            self.append(message)
        return condition


def _template_catalogue():
    """Template id -> (request type, version, request element name, kind) from the codes."""
    by_code = {}
    for rtype, (_, codes) in REQUEST_TYPES.items():
        for version, code in zip(VERSIONS, codes):
            if code:
                by_code[code] = (rtype, version)
    out = {}
    for code, tid in CODE_TEMPLATE.items():
        rtype, version = by_code[code]
        out[tid] = (rtype, version, query_name(rtype), 'request')
    for rtype, version, tid in MOD_TEMPLATES.values():
        out[tid] = (rtype, version, REQUEST_TYPES[rtype][0] + 'ModRq', 'modify')
    return out


# --- the link server's handling of a template, to show that emptying and pruning work ---

def _load(text):
    doc = minidom.parseString(text.encode('ascii'))
    for node in list(_all_nodes(doc)):
        if node.nodeType == node.TEXT_NODE and not node.data.strip():
            node.parentNode.removeChild(node)
    return doc


def _all_nodes(node):
    for c in list(node.childNodes):
        yield c
        yield from _all_nodes(c)


def _clear(node):
    if node.nodeType != node.ELEMENT_NODE or not node.childNodes:
        return
    if len(node.childNodes) == 1 and node.firstChild.nodeType == node.TEXT_NODE:
        node.firstChild.data = ''
    else:
        for c in list(node.childNodes):
            _clear(c)


def _empty(x):
    if x.nodeType != x.ELEMENT_NODE:
        return False
    if not x.childNodes:
        return True
    return (len(x.childNodes) == 1 and x.firstChild.nodeType == x.TEXT_NODE
            and x.firstChild.data == '')


def _prune(node):
    for x in reversed(list(node.childNodes)):
        if x.nodeType == x.COMMENT_NODE:
            node.removeChild(x)
            continue
        if not _empty(x) and x.childNodes:
            _prune(x)
        if _empty(x):
            node.removeChild(x)


def _set(doc, request, element, sub, value):
    found = doc.getElementsByTagName(request)
    if not found:
        return
    target = next((c for c in found[0].childNodes if getattr(c, 'tagName', None) == element), None)
    if target is not None and sub:
        target = next((c for c in target.childNodes if getattr(c, 'tagName', None) == sub), None)
    if target is not None:
        for c in list(target.childNodes):
            target.removeChild(c)
        target.appendChild(doc.createTextNode(value))
    elif sub:
        _set(doc, request, sub, '', value)


def _build(text, request, date_filter):
    """The link server's search request recipe with both dates, a maximum and the fixed values."""
    doc = _load(text)
    for c in list(doc.childNodes):
        _clear(c)
    if date_filter == 'modified':
        _set(doc, request, 'ModifiedDateRangeFilter', 'FromModifiedDate', '2004-01-01')
        _set(doc, request, 'ModifiedDateRangeFilter', 'ToModifiedDate', '2004-03-31')
    elif date_filter == 'transaction':
        _set(doc, request, 'TxnDateRangeFilter', 'FromTxnDate', '2004-01-01')
        _set(doc, request, 'TxnDateRangeFilter', 'ToTxnDate', '2004-03-31')
    if date_filter:
        for element, value in (('IncludeLineItems', '1'), ('MaxReturned', '5000'),
                               ('ActiveStatus', 'All'), ('OwnerID', '0')):
            _set(doc, request, element, '', value)
    for c in list(doc.childNodes):
        if c.childNodes:
            _prune(c)
    return doc


def _leaf_paths(element, prefix=''):
    out = []
    for c in element.childNodes:
        if c.nodeType == c.ELEMENT_NODE:
            path = prefix + c.tagName
            kids = [k for k in c.childNodes if k.nodeType == k.ELEMENT_NODE]
            out.extend(_leaf_paths(c, path + '/') if kids else [path])
    return out


# --- templates ---

def _expected_set(rtype, version, date_filter):
    """The leaves a built search request keeps, by the table of elements the link server sets."""
    first = version in FIRST_GENERATION
    if rtype in TRANSACTION_TYPES:
        keep = {'MaxReturned'}
        keep |= ({'ModifiedDateRangeFilter/FromModifiedDate', 'ModifiedDateRangeFilter/ToModifiedDate'}
                 if date_filter == 'modified' else
                 {'TxnDateRangeFilter/FromTxnDate', 'TxnDateRangeFilter/ToTxnDate'})
        if rtype != TIME_TRACKING and not (rtype == CHARGE and not first):
            keep.add('IncludeLineItems')
        if rtype != TIME_TRACKING and not first:
            keep.add('OwnerID')
        return keep
    keep = {'FromModifiedDate', 'ToModifiedDate', 'MaxReturned', 'ActiveStatus'}
    if rtype != SALES_TAX_CODE and not first:
        keep.add('OwnerID')
    return keep


def _check_request(p, tid, rtype, version, name, kind, text, request):
    where = 'template %d (%s %s)' % (tid, name, version)
    if kind == 'modify':
        mod = [c for c in request.childNodes if c.nodeType == c.ELEMENT_NODE]
        p.expect(len(mod) == 1 and mod[0].tagName == REQUEST_TYPES[rtype][0] + 'Mod',
                 '%s: one modify child expected' % where)
        if mod:
            kids = {c.tagName for c in mod[0].childNodes if c.nodeType == c.ELEMENT_NODE}
            p.expect({'TxnID', 'EditSequence', 'IsToBePrinted'} <= kids,
                     '%s: TxnID, EditSequence and IsToBePrinted expected' % where)
        return
    if rtype == HOST:
        p.expect(not request.childNodes and '<%s requestID="UUIDTYPE"/>' % name in text,
                 '%s: the host query is an empty-element tag' % where)
        return
    kids = {c.tagName for c in request.childNodes if c.nodeType == c.ELEMENT_NODE}
    if rtype in (TXN_DISPLAY, LIST_DISPLAY):
        need = {'TxnDisplayModType', 'TxnID'} if rtype == TXN_DISPLAY else {'ListDisplayModType', 'ListID'}
        p.expect(need <= kids, '%s: %s expected' % (where, ', '.join(sorted(need))))
        return
    filters = ('transaction', 'modified') if rtype in TRANSACTION_TYPES else ('modified',)
    for date_filter in filters:
        built = _build(text, name, date_filter).getElementsByTagName(name)
        kept = set(_leaf_paths(built[0])) if built else set()
        want = _expected_set(rtype, version, date_filter)
        p.expect(kept == want, '%s: a %s-date search keeps %s, expected %s'
                 % (where, date_filter, sorted(kept), sorted(want)))


def check_templates(folder, p):
    catalogue = _template_catalogue()
    p.expect(len(catalogue) == 235, 'the code tables name %d templates' % len(catalogue))
    names = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    expected = {'%d.xml' % tid for tid in catalogue}
    p.expect(names == expected, 'template files: missing %s, extra %s'
             % (sorted(expected - names), sorted(names - expected)))
    holding = collections.Counter()
    headless = same_line = own_line = 0
    for tid, (rtype, version, name, kind) in sorted(catalogue.items()):
        path = os.path.join(folder, '%d.xml' % tid)
        if not os.path.isfile(path):
            continue
        where = 'template %d (%s %s)' % (tid, name, version)
        data = open(path, 'rb').read()
        if not p.expect(all(b < 128 for b in data), '%s: not ASCII' % where):
            continue
        text = data.decode('ascii')
        lines = text.split('\r\n')
        p.expect(lines[-1] == '' and '\r' not in ''.join(lines) and '\n' not in ''.join(lines),
                 '%s: every line must end with CR LF' % where)
        p.expect(all(not re.match(r'\t* ', l) for l in lines), '%s: indentation must be tabs' % where)
        head = '<?xml version="1.0"?>\r\n<?qbxml version="%s"?>\r\n<QBXML>\r\n' % version
        if version in FIRST_GENERATION and rtype != HOST:
            headless += 1
            p.expect(text.startswith('<QBXML>\r\n'), '%s: must begin with the root element' % where)
        else:
            p.expect(text.startswith(head), '%s: head must name version %s' % (where, version))
        p.expect(text.endswith('</QBXML>\r\n'), '%s: must end with the root closing tag' % where)
        if '</%s></QBXMLMsgsRq>' % name in text:
            same_line += 1
        elif '</%s>\r\n\t</QBXMLMsgsRq>' % name in text:
            own_line += 1
        p.expect('<!DOCTYPE' not in text and '<!ENTITY' not in text, '%s: no document type' % where)
        try:
            doc = minidom.parseString(data)
        except ExpatError as e:
            p.append('%s: does not parse: %s' % (where, e))
            continue
        root = doc.documentElement
        sets = [c for c in root.childNodes if c.nodeType == c.ELEMENT_NODE]
        if not p.expect(root.tagName == 'QBXML' and len(sets) == 1 and sets[0].tagName == 'QBXMLMsgsRq'
                        and dict(sets[0].attributes.items()) == {'onError': 'stopOnError'},
                        '%s: QBXML must hold one QBXMLMsgsRq onError="stopOnError"' % where):
            continue
        requests = [c for c in sets[0].childNodes if c.nodeType == c.ELEMENT_NODE]
        if not p.expect(len(requests) == 1 and requests[0].tagName == name
                        and dict(requests[0].attributes.items()) == {'requestID': 'UUIDTYPE'},
                        '%s: the message set must hold one %s requestID="UUIDTYPE"' % (where, name)):
            continue
        found = set()
        for node in _all_nodes(requests[0]):
            if node.nodeType == node.ELEMENT_NODE:
                p.expect(not node.attributes.length, '%s: %s has attributes' % (where, node.tagName))
                texts = [c.data.strip() for c in node.childNodes if c.nodeType == c.TEXT_NODE and c.data.strip()]
                comments = [c for c in node.childNodes if c.nodeType == c.COMMENT_NODE]
                p.expect(not (texts and comments), '%s: %s holds a comment and text' % (where, node.tagName))
                for t in texts:
                    if p.expect(t in PLACEHOLDER_TEMPLATES, '%s: %s holds %r' % (where, node.tagName, t)):
                        found.add(t)
            elif node.nodeType == node.COMMENT_NODE:
                p.expect(not any(w in node.data for w in PLACEHOLDER_TEMPLATES),
                         '%s: a comment holds a placeholder word' % where)
        holding.update(found)
        if rtype == HOST:
            p.expect(not found, '%s: the host query holds placeholders' % where)
        emptied = _build(text, name, None)
        p.expect(not emptied.documentElement.childNodes, '%s: emptying and pruning leave %s behind'
                 % (where, emptied.documentElement.toxml()))
        _check_request(p, tid, rtype, version, name, kind, text, requests[0])
    p.expect(headless == 51, '%d templates without head, expected 51' % headless)
    p.expect((same_line, own_line) == (83, 145), 'message set closed on the request line in %d and '
             'on its own line in %d, expected 83 and 145' % (same_line, own_line))
    for word, count in PLACEHOLDER_TEMPLATES.items():
        p.expect(holding[word] == count, '%s in %d templates, expected %d' % (word, holding[word], count))


# --- tag control file ---

def check_control(path, p):
    data = open(path, 'rb').read() if os.path.isfile(path) else b''
    if not p.expect(data, 'no tag control file at %s' % path):
        return
    if not p.expect(all(b < 128 for b in data), 'tag control file: not ASCII'):
        return
    text = data.decode('ascii')
    p.expect('\n' not in text, 'tag control file: holds a line feed')
    p.expect(not text.endswith('\r'), 'tag control file: ends with a row end')
    rows = text.split('\r')
    p.expect(len(rows) == 2179, 'tag control file: %d rows, expected 2179' % len(rows))
    fields = [r.split('\t') for r in rows]
    bad = [i + 1 for i, f in enumerate(fields) if len(f) != 18]
    if not p.expect(not bad, 'rows without 18 fields: %s' % bad[:10]):
        return
    p.expect(tuple(fields[0]) == HEADING, 'heading row differs: %r' % (fields[0],))
    seen = set()
    per_code = collections.defaultdict(lambda: [0, 0, 0])
    types = collections.Counter()
    groups = collections.Counter()
    defaults = collections.defaultdict(list)
    flag_versions = ('2.1', '2.0', '1.1', '1.0', None, '3.0', 'CA2.0', 'CA3.0')
    two_space = {h for cols in DEFAULT_COLUMNS.values() for _, h in cols if '  ' in h}
    for n, f in enumerate(fields[1:], 2):
        where = 'row %d' % n
        if not p.expect(f[0].isdigit() and f[0][0] != '0' and 1 <= int(f[0]) <= 30, '%s: code %r' % (where, f[0])):
            continue
        code = int(f[0])
        base = REQUEST_TYPES[code][0]
        p.expect(f[1] == base + 'QueryRs', '%s: reference %r' % (where, f[1]))
        p.expect(re.fullmatch(r'0|[1-9]\d*', f[2]) is not None, '%s: default sequence %r' % (where, f[2]))
        p.expect(f[3] == '0' and f[7] == '', '%s: sequence and user heading must be 0 and empty' % where)
        tag = f[4]
        rets = ITEM_KINDS if code == 14 else (base + 'Ret',)
        steps = tag[2:].split('/')
        p.expect(tag.startswith('//') and steps[0] in rets and len(steps) > 1,
                 '%s: tag %r outside the return element' % (where, tag))
        p.expect(len(tag) <= 89 and f[6] == str(len(steps) - 1) and 1 <= len(steps) - 1 <= 4,
                 '%s: level %r for %r' % (where, f[6], tag))
        p.expect(0 < len(f[5]) <= 37 and f[5] == f[5].strip() and ('  ' not in f[5] or f[5] in two_space),
                 '%s: heading %r' % (where, f[5]))
        p.expect((code, tag) not in seen, '%s: (code, tag) %s repeated' % (where, tag))
        seen.add((code, tag))
        p.expect((f[8], f[9]) in (('TRUE', 'Names'), ('TRUE', 'Text'), ('FALSE', '')),
                 '%s: searchable %r with group %r' % (where, f[8], f[9]))
        flags = [f[10 + i] for i, v in enumerate(flag_versions) if v]
        p.expect(all(x in ('TRUE', 'FALSE') for x in flags) and 'TRUE' in flags, '%s: flags' % where)
        for i, v in enumerate(flag_versions):
            if v and f[10 + i] == 'TRUE':
                p.expect(REQUEST_TYPES[code][1][VERSIONS.index(v)] != 0,
                         '%s: flagged in %s, where the type does not exist' % (where, v))
        p.expect(f[14] in DATA_TYPES, '%s: data type %r' % (where, f[14]))
        p.expect(f[9] != 'Names' or f[14] == 'STRTYPE', '%s: a name that is no text' % where)
        types[f[14]] += 1
        groups[f[9]] += 1
        counts = per_code[code]
        counts[0] += 1
        if f[2] != '0':
            counts[1] += 1
            defaults[code].append((int(f[2]), '/'.join(steps[1:]), f[5]))
        if f[8] == 'TRUE':
            counts[2] += 1
    for code, want in PER_CODE.items():
        p.expect(tuple(per_code[code]) == want, 'code %d: rows, default columns, searchable %s, expected %s'
                 % (code, tuple(per_code[code]), want))
        got = sorted(defaults[code])
        p.expect([s for s, _, _ in got] == list(range(1, len(got) + 1)) and
                 [(t, h) for _, t, h in got] == DEFAULT_COLUMNS.get(code, []),
                 'code %d: default columns %s' % (code, got))
    for word, count in DATA_TYPES.items():
        p.expect(types[word] == count, '%s in %d rows, expected %d' % (word, types[word], count))
    p.expect((groups['Names'], groups['Text']) == (465, 137), 'search groups Names %d and Text %d, '
             'expected 465 and 137' % (groups['Names'], groups['Text']))
    lines = {'|'.join(f) for f in fields[1:]}
    for row in TELLING_ROWS:
        p.expect(row in lines, 'missing row %s' % row)


def check(data_dir):
    p = Problems()
    check_templates(os.path.join(data_dir, 'templates'), p)
    check_control(os.path.join(data_dir, 'tagcontrol.kor'), p)
    for problem in p:
        print(problem)
    print('catalogue data: %d problems' % len(p))
    return 1 if p else 0
