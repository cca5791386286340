"""Writes the qbXML request templates.

A template is the full skeleton of one request message: every element the message allows, in
the standard's order and nesting, a placeholder word naming the data type as the text of every
leaf, and short comments saying whether an element is optional or repeatable and which values an
enumeration allows. A comment never sits inside a leaf, so that emptying the leaves and pruning
the empty elements leaves nothing behind.
"""
from tables import HOST, REQUEST_TYPES, SAME_LINE_CLOSE

EOL = '\r\n'


def _head(version, element):
    first_generation = version in ('1.0', '1.1')
    if first_generation and element != REQUEST_TYPES[HOST][0] + 'QueryRq':
        return ''
    return '<?xml version="1.0"?>' + EOL + '<?qbxml version="%s"?>' % version + EOL


def _note(el):
    words = []
    if el.optional:
        words.append('optional')
    if el.repeat == 'may':
        words.append('repeatable')
    elif el.repeat == 'one-or-more':
        words.append('one or more')
    return '\t<!-- %s -->' % ', '.join(words) if words else ''


def _values(el):
    shown = [v.replace(' [DEFAULT]', ' (default)') for v in el.values]
    return '<!-- %s allows: %s -->' % (el.name, ', '.join(shown))


def _attrs(el):
    return ''.join(' %s="%s"' % (k, v) for k, v in el.attrs.items())


def _body(el, depth, lines):
    for c in el.children:
        pad = '\t' * depth
        if c.values:
            lines.append(pad + _values(c))
        if c.ptype:
            lines.append('%s<%s%s>%s</%s>%s' % (pad, c.name, _attrs(c), c.ptype, c.name, _note(c)))
        elif not c.children:
            lines.append('%s<%s%s/>%s' % (pad, c.name, _attrs(c), _note(c)))
        else:
            lines.append('%s<%s%s>%s' % (pad, c.name, _attrs(c), _note(c)))
            _body(c, depth + 1, lines)
            lines.append('%s</%s>' % (pad, c.name))


def template_text(template_id, version, request):
    """The text of one template from the request element of its version."""
    lines = ['<QBXML>', '\t<QBXMLMsgsRq onError="stopOnError">']
    opening = '\t\t<%s requestID="UUIDTYPE"' % request.name
    if not request.children:
        lines.append(opening + '/>')
        lines.append('\t</QBXMLMsgsRq>')
    else:
        lines.append(opening + '>')
        _body(request, 3, lines)
        close = '\t\t</%s>' % request.name
        if template_id in SAME_LINE_CLOSE:
            lines.append(close + '</QBXMLMsgsRq>')
        else:
            lines.append(close)
            lines.append('\t</QBXMLMsgsRq>')
    lines.append('</QBXML>')
    return _head(version, request.name) + EOL.join(lines) + EOL
