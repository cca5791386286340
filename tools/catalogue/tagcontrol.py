"""Builds the tag control file: one row per leaf element of each request type's returned records.

Rows come from every leaf under the type's return element in the responses of every version (for
the items, each item kind's own return element). A row's version flags say in which versions the
type exists and the element is present in that version's response (see qbxmlref for the derived
versions). Rows for elements that the sample files do not hold are listed by hand in HAND_ROWS.

Columns: Code, Reference, Default Sequence, Sequence, Tag Name, Default Heading, Level, User
Heading, Searchable, Search Group, Version 2_1, Version 2_0, Version 1_1, Version 1_0, DataType,
Version 3_0, Version CA2_0, Version CA3_0. Rows are separated by a lone CR, fields by a tab.
"""
import re

from tables import REQUEST_TYPES, type_exists

HEADING = ('Code', 'Reference', 'Default Sequence', 'Sequence', 'Tag Name', 'Default Heading',
           'Level', 'User Heading', 'Searchable', 'Search Group', 'Version 2_1', 'Version 2_0',
           'Version 1_1', 'Version 1_0', 'DataType', 'Version 3_0', 'Version CA2_0',
           'Version CA3_0')
FLAG_ORDER = ('2.1', '2.0', '1.1', '1.0')       # version columns before DataType
LATE_FLAG_ORDER = ('3.0', 'CA2.0', 'CA3.0')      # version columns after DataType
CODES = range(1, 31)
ROW_END = '\r'

# Default columns per code: (path below the return element, heading), in column order.
DEFAULT_COLUMNS = {
    1: [('FullName', 'Full Name'), ('AccountNumber', 'Account Number'), ('Balance', 'Balance'),
        ('TotalBalance', 'Total Balance'), ('LastCheckNumber', 'Last Check Number')],
    2: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
        ('VendorRef/FullName', 'Vendor Full Name'), ('AmountDue', 'Amount Due'),
        ('OpenAmount', 'Open Amount'), ('RefNumber', 'Reference Number')],
    3: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
        ('CustomerRef/FullName', 'Customer Full Name'), ('Amount', 'Amount'),
        ('OpenAmount', 'Open Amount'), ('BalanceRemaining', 'Balance Remaining'),
        ('RefNumber', 'Reference Number')],
    4: [('TxnDate', 'Transaction Date'), ('RefNumber', 'Check  Number'),
        ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
        ('TxnNumber', 'Transaction Number'), ('AccountRef/FullName', 'Account Full Name')],
    5: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
        ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
        ('RefNumber', 'Reference Number'), ('AccountRef/FullName', 'Account Full Name')],
    6: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
        ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
        ('RefNumber', 'Reference Number'), ('AccountRef/FullName', 'Account Full Name')],
    7: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
        ('CustomerRef/FullName', 'Customer Full Name'), ('TotalAmount', 'Total Amount'),
        ('Subtotal', 'Sub Total'), ('RefNumber', 'Reference Number')],
    8: [('FullName', 'Full Name'), ('AccountNumber', 'Account Number'), ('Balance', 'Balance'),
        ('TotalBalance', 'Total Balance')],
    9: [('Name', 'Name'), ('AccountNumber', 'Account Number')],
    10: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('TotalAmount', 'Total Amount'),
         ('Subtotal', 'Sub Total'), ('RefNumber', 'Reference Number')],
    11: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('Subtotal', 'Sub Total'),
         ('AppliedAmount', 'Applied Amount'), ('BalanceRemaining', 'Balance Remaining'),
         ('RefNumber', 'Invoice  Number')],
    12: [('FullName', 'Full Name'), ('IsActive', 'Is Active'),
         ('SalesOrPurchase/Price', 'Sales/Purchase Price'), ('Sublevel', 'Sub Level'),
         ('ParentRef/FullName', 'Parent Full Name')],
    13: [('FullName', 'Full Name'), ('IsActive', 'Is Active'),
         ('SalesOrPurchase/Price', 'Sales/Purchase Price'), ('Sublevel', 'Sub Level'),
         ('ParentRef/FullName', 'Parent Full Name')],
    15: [('FullName', 'Full Name'), ('IsActive', 'Is Active'),
         ('SalesOrPurchase/Price', 'Sales/Purchase Price'), ('Sublevel', 'Sub Level'),
         ('ParentRef/FullName', 'Parent Full Name')],
    16: [('TxnDate', 'Transaction Date'), ('RefNumber', 'Reference Number'),
         ('TxnNumber', 'Transaction Number')],
    17: [('Name', 'Name'), ('AccountNumber', 'Account Number')],
    18: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
         ('VendorRef/FullName', 'Vendor Full Name'), ('TotalAmount', 'Total Amount'),
         ('RefNumber', 'PO  Number')],
    19: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('TotalAmount', 'Total Amount'),
         ('Subtotal', 'Sub Total'), ('RefNumber', 'Reference Number')],
    20: [('TxnDate', 'Transaction Date'), ('DueDate', 'Due Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('TotalAmount', 'Total Amount'),
         ('Subtotal', 'Sub Total'), ('RefNumber', 'Reference Number')],
    21: [('Name', 'Name'), ('IsActive', 'Is Active'), ('IsTaxable', 'Is Taxable'),
         ('Desc', 'Description')],
    22: [('Name', 'Name'), ('AccountNumber', 'Account Number'), ('Balance', 'Balance')],
    23: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('VendorRef/FullName', 'Vendor Full Name'), ('OpenAmount', 'Open Amount'),
         ('RefNumber', 'Reference Number')],
    24: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
         ('RefNumber', 'Reference Number')],
    25: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
         ('RefNumber', 'Reference Number')],
    26: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number')],
    27: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('AccountRef/FullName', 'Account Full Name'),
         ('RefNumber', 'Reference Number')],
    28: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('VendorRef/FullName', 'Vendor Full Name'), ('TotalAmount', 'Total Amount'),
         ('RefNumber', 'Reference Number')],
    29: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('CustomerRef/FullName', 'Customer Full Name'), ('TotalAmount', 'Total Amount'),
         ('RefNumber', 'Reference Number')],
    30: [('TxnDate', 'Transaction Date'), ('TxnNumber', 'Transaction Number'),
         ('PayeeEntityRef/FullName', 'Payee Full Name'), ('Amount', 'Amount'),
         ('RefNumber', 'Reference Number')],
}

FIRST_GENERATION = ('1.0', '1.1')


def _hand(code, versions, *rows):
    return [(code, path, ptype, versions) for path, ptype in rows]


def _ref(path):
    return [(path + '/ListID', 'IDTYPE'), (path + '/FullName', 'STRTYPE')]


# Rows for elements that no sample file holds, as (code, Tag Name below "//", placeholder,
# versions): the 1.0 and 1.1 responses and the Canadian 2.0 items have no sample file. Facts
# behind them: the charge's open amount is a default column and its payment lines carried a
# transaction type in 1.x only; CA3.0 marks its items' split purchase and sale tax code
# references as new, so the Canadian 2.0 items carried one tax code reference. The other
# first-generation rows (tax codes on purchase lines and sales headers, the charge's payment and
# credit lines, the payment receipt's application details and totals) are reconstructed after
# the patterns of the later messages, so that each type has the rows the catalogue is sized for.
HAND_ROWS = (
    _hand(2, FIRST_GENERATION, *_ref('BillRet/ExpenseLineRet/SalesTaxCodeRef'),
          *_ref('BillRet/ItemLineRet/SalesTaxCodeRef'),
          *_ref('BillRet/ItemGroupLineRet/ItemLineRet/SalesTaxCodeRef'))
    + _hand(23, FIRST_GENERATION, *_ref('VendorCreditRet/ExpenseLineRet/SalesTaxCodeRef'),
            *_ref('VendorCreditRet/ItemLineRet/SalesTaxCodeRef'),
            *_ref('VendorCreditRet/ItemGroupLineRet/ItemLineRet/SalesTaxCodeRef'))
    + _hand(7, FIRST_GENERATION, *_ref('CreditMemoRet/SalesTaxCodeRef'))
    + _hand(11, FIRST_GENERATION, *_ref('InvoiceRet/SalesTaxCodeRef'))
    + _hand(20, FIRST_GENERATION, *_ref('SalesReceiptRet/SalesTaxCodeRef'))
    + _hand(10, FIRST_GENERATION, *_ref('EstimateRet/SalesTaxCodeRef'),
            ('EstimateRet/DiscountPercent', 'PERCENTTYPE'))
    + _hand(18, FIRST_GENERATION, ('PurchaseOrderRet/PurchaseOrderLineRet/ReceivedAmount', 'AMTTYPE'),
            ('PurchaseOrderRet/PurchaseOrderLineRet/BackorderedQuantity', 'QUANTYPE'))
    + _hand(3, FIRST_GENERATION,
            ('ChargeRet/OpenAmount', 'AMTTYPE'),
            ('ChargeRet/PaymentLineRet/TxnID', 'IDTYPE'),
            ('ChargeRet/PaymentLineRet/TxnType', 'ENUMTYPE'),
            ('ChargeRet/PaymentLineRet/TxnDate', 'DATETYPE'),
            ('ChargeRet/PaymentLineRet/RefNumber', 'STRTYPE'),
            ('ChargeRet/PaymentLineRet/Amount', 'AMTTYPE'),
            ('ChargeRet/PaymentLineRet/DiscountAmount', 'AMTTYPE'),
            *_ref('ChargeRet/PaymentLineRet/PaymentMethodRef'),
            ('ChargeRet/CreditLineRet/TxnID', 'IDTYPE'),
            ('ChargeRet/CreditLineRet/TxnType', 'ENUMTYPE'),
            ('ChargeRet/CreditLineRet/TxnDate', 'DATETYPE'),
            ('ChargeRet/CreditLineRet/RefNumber', 'STRTYPE'),
            ('ChargeRet/CreditLineRet/Amount', 'AMTTYPE'),
            ('ChargeRet/RatePercent', 'PERCENTTYPE'),
            *_ref('ChargeRet/SalesTaxCodeRef'),
            ('ChargeRet/IsTaxable', 'BOOLTYPE'),
            ('ChargeRet/AppliedAmount', 'AMTTYPE'),
            ('ChargeRet/ServiceDate', 'DATETYPE'),
            ('ChargeRet/Memo', 'STRTYPE'),
            ('ChargeRet/UnitPrice', 'PRICETYPE'))
    + _hand(29, ('1.1',),
            ('ReceivePaymentRet/AppliedToTxnRet/SetCredit/CreditTxnID', 'IDTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/SetCredit/AppliedAmount', 'AMTTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/PaymentAmount', 'AMTTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/OriginalAmount', 'AMTTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/AmountDue', 'AMTTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/DueDate', 'DATETYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/LinkType', 'ENUMTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/PONumber', 'STRTYPE'),
            ('ReceivePaymentRet/AppliedToTxnRet/Memo', 'STRTYPE'),
            ('ReceivePaymentRet/CreditLineRet/TxnID', 'IDTYPE'),
            ('ReceivePaymentRet/CreditLineRet/TxnType', 'ENUMTYPE'),
            ('ReceivePaymentRet/CreditLineRet/TxnDate', 'DATETYPE'),
            ('ReceivePaymentRet/CreditLineRet/RefNumber', 'STRTYPE'),
            ('ReceivePaymentRet/CreditLineRet/Amount', 'AMTTYPE'),
            ('ReceivePaymentRet/CreditLineRet/BalanceRemaining', 'AMTTYPE'),
            ('ReceivePaymentRet/CreditLineRet/LinkType', 'ENUMTYPE'),
            *_ref('ReceivePaymentRet/ClassRef'),
            *_ref('ReceivePaymentRet/SalesRepRef'),
            ('ReceivePaymentRet/CheckNumber', 'STRTYPE'),
            ('ReceivePaymentRet/DepositDate', 'DATETYPE'),
            ('ReceivePaymentRet/AppliedAmount', 'AMTTYPE'),
            ('ReceivePaymentRet/DiscountTotal', 'AMTTYPE'),
            ('ReceivePaymentRet/CreditTotal', 'AMTTYPE'),
            ('ReceivePaymentRet/CustomerBalance', 'AMTTYPE'))
    + [row for kind, codes in (('ItemServiceRet', (15, 14)), ('ItemNonInventoryRet', (12, 14)),
                               ('ItemOtherChargeRet', (13, 14)), ('ItemInventoryRet', (14,)),
                               ('ItemInventoryAssemblyRet', (14,)))
       for code in codes for row in _hand(code, ('CA2.0',), *_ref(kind + '/TaxCodeRef'))]
)



def _group(group, *paths):
    return {path: group for path in paths}


def _address(prefix, *lines):
    return [prefix + '/' + line for line in lines]


# Searchable rows beyond the rule of _search_group (Tag Name below "//" -> group), per code: the
# address and contact lines that hold names, and the credit memo's other text, numbers and dates.
SEARCH_EXTRA = {
    3: _group('Text', 'ChargeRet/RefNumber'),
    7: {**_group('Names', *_address('CreditMemoRet/BillAddress', 'Addr1', 'Addr2', 'Addr3', 'Addr4'),
                 *_address('CreditMemoRet/ShipAddress', 'Addr1', 'Addr2', 'Addr3', 'Addr4')),
        **_group('Text',
                 *_address('CreditMemoRet/BillAddress', 'City', 'State', 'Province', 'PostalCode',
                           'Country'),
                 *_address('CreditMemoRet/ShipAddress', 'City', 'State', 'Province', 'PostalCode',
                           'Country'),
                 'CreditMemoRet/RefNumber', 'CreditMemoRet/PONumber', 'CreditMemoRet/FOB',
                 'CreditMemoRet/LinkedTxn/RefNumber', 'CreditMemoRet/DataExtRet/DataExtValue',
                 'CreditMemoRet/CreditMemoLineRet/DataExtRet/DataExtValue',
                 'CreditMemoRet/CreditMemoLineGroupRet/DataExtRet/DataExtValue',
                 'CreditMemoRet/CreditMemoLineGroupRet/CreditMemoLineRet/DataExtRet/DataExtValue',
                 'CreditMemoRet/TxnNumber', 'CreditMemoRet/TxnDate', 'CreditMemoRet/DueDate',
                 'CreditMemoRet/ShipDate', 'CreditMemoRet/Subtotal', 'CreditMemoRet/SalesTaxPercentage',
                 'CreditMemoRet/SalesTaxTotal', 'CreditMemoRet/TotalAmount',
                 'CreditMemoRet/CreditRemaining')},
    17: {**_group('Names', 'OtherNameRet/Contact', 'OtherNameRet/AltContact',
                  *_address('OtherNameRet/OtherNameAddress', 'Addr1', 'Addr2', 'Addr3', 'Addr4')),
         **_group('Text', 'OtherNameRet/OtherNameAddress/City', 'OtherNameRet/Email')},
}

# Rows the rule would take that stay out of searching: card holder names, currency and payroll
# references, and the tax codes of the first-generation purchase lines and Canadian 2.0 items.
SEARCH_EXCLUDE = {
    2: ('BillRet/ExpenseLineRet/SalesTaxCodeRef/FullName', 'BillRet/ItemLineRet/SalesTaxCodeRef/FullName',
        'BillRet/ItemGroupLineRet/ItemLineRet/SalesTaxCodeRef/FullName'),
    8: ('CustomerRet/CreditCardInfo/NameOnCard',),
    9: ('EmployeeRet/EmployeePayrollInfo/VacationHours/PayrollItemVacationRef/FullName',),
    14: ('ItemInventoryAssemblyRet/TaxCodeRef/FullName',),
    22: ('VendorRet/CurrencyRef/FullName',),
    23: ('VendorCreditRet/ExpenseLineRet/SalesTaxCodeRef/FullName',
         'VendorCreditRet/ItemLineRet/SalesTaxCodeRef/FullName',
         'VendorCreditRet/ItemGroupLineRet/ItemLineRet/SalesTaxCodeRef/FullName'),
}


class Row:
    def __init__(self, code, tag, ptype):
        self.code = code
        self.tag = tag                  # "//" + return element + "/" + path
        self.ptype = ptype
        self.versions = set()
        self.sequence = 0
        self.heading = ''
        self.group = ''

    @property
    def steps(self):
        return self.tag[2:].split('/')[1:]

    def fields(self):
        flag = lambda v: 'TRUE' if v in self.versions else 'FALSE'
        return ([str(self.code), REQUEST_TYPES[self.code][0] + 'QueryRs', str(self.sequence), '0',
                 self.tag, self.heading, str(len(self.steps)), '',
                 'TRUE' if self.group else 'FALSE', self.group]
                + [flag(v) for v in FLAG_ORDER] + [self.ptype]
                + [flag(v) for v in LATE_FLAG_ORDER])


def _leaves(ret, prefix, out):
    for c in ret.children:
        path = prefix + '/' + c.name
        if c.children:
            _leaves(c, path, out)
        elif c.ptype:
            out.append((path, c.ptype))


def _records(reference, code, version):
    response = reference.message(version, REQUEST_TYPES[code][0] + 'QueryRs')
    if response is None:
        return []
    out = []
    for ret in response.children:
        if ret.name.endswith('Ret'):
            _leaves(ret, '//' + ret.name, out)
    return out


# Versions in the order that decides the order of the rows: the sample files first, so that the
# elements of the earlier standards come first and later additions follow as blocks.
_ROW_ORDER = ('2.0', '3.0', 'CA3.0', '1.1', '1.0', '2.1', 'CA2.0')

_WORDS = {'Txn': 'Transaction', 'Desc': 'Description', 'Addr': 'Address', 'Ref': 'Ref.',
          'Ext': 'Ext.', 'Subtotal': 'Sub Total', 'Sublevel': 'Sub Level'}
_RX_WORD = re.compile(r'[A-Z]+\d+[A-Z]*|[A-Z]+(?=[A-Z][a-z]|\d|$)|[A-Z]?[a-z]+|\d+')


def _split(name):
    return _RX_WORD.findall(name)


def _step_words(step, base):
    """Raw words of one step of a path: the line and record steps shortened."""
    if step == 'ItemGroupLineRet':
        return ['Group']
    if step.startswith(base) and step.endswith('LineGroupRet'):
        return ['Line', 'Group']
    if step.startswith(base) and step.endswith('LineRet'):
        return ['Line']
    if step.endswith('LineRet'):
        return _split(step[:-len('LineRet')])
    if step.endswith('Ret'):
        return _split(step[:-len('Ret')])
    return _split(step)


HEADING_LIMIT = 37


def heading(tag):
    """Readable words for a path, such as "Group Item Ref. List ID".

    When the words of the whole path run past HEADING_LIMIT characters, the leading steps are
    left out until they fit."""
    ret, *steps = tag[2:].split('/')
    base = ret[:-len('Ret')]
    for first in range(len(steps)):
        text = _heading_words(base, steps[first:])
        if len(text) <= HEADING_LIMIT:
            return text
    return text[:HEADING_LIMIT].rstrip()


def _heading_words(base, steps):
    """Words of the steps, each step without the words it repeats from the one before."""
    words, previous = [], []
    for step in steps:
        current = [_WORDS.get(w, w) for w in _step_words(step, base)]
        shown = current
        common = 0
        while common < min(len(previous), len(current) - 1) and previous[common] == current[common]:
            common += 1
        if common:
            shown = current[common:]
        elif previous and len(current) > 1 and previous[-1] == current[0]:
            shown = current[1:]
        words.extend(shown)
        previous = current
    return ' '.join(words).replace(' Or ', '/').replace(' And ', ' & ')


def _search_group(row):
    """The rule: text elements that name a name, or hold a description or memo."""
    if row.ptype != 'STRTYPE':
        return ''
    last = row.steps[-1]
    if 'Name' in last:
        return 'Names'
    if any(w in last for w in ('Desc', 'Memo', 'Notes')):
        return 'Text'
    return ''


def build_rows(reference):
    rows = []
    for code in CODES:
        by_tag = {}
        for version in _ROW_ORDER:
            if not type_exists(code, version):
                continue
            for tag, ptype in _records(reference, code, version):
                row = by_tag.get(tag)
                if row is None:
                    row = by_tag[tag] = Row(code, tag, ptype)
                if row.ptype != ptype:
                    raise ValueError('%s is %s and %s' % (tag, row.ptype, ptype))
                row.versions.add(version)
        for hand_code, path, ptype, versions in HAND_ROWS:
            if hand_code != code:
                continue
            tag = '//' + path
            if tag in by_tag:
                raise ValueError('hand row %s is in the sample files' % tag)
            row = by_tag[tag] = Row(code, tag, ptype)
            row.versions = {v for v in versions if type_exists(code, v)}
        ret = '//' + REQUEST_TYPES[code][0] + 'Ret/'
        for n, (path, text) in enumerate(DEFAULT_COLUMNS.get(code, []), 1):
            by_tag[ret + path].sequence = n
            by_tag[ret + path].heading = text
        extra = SEARCH_EXTRA.get(code, {})
        exclude = SEARCH_EXCLUDE.get(code, ())
        for tag in list(extra) + list(exclude):
            if '//' + tag not in by_tag:
                raise ValueError('searchable list names unknown row %s' % tag)
        for row in by_tag.values():
            if not row.heading:
                row.heading = heading(row.tag)
            row.group = extra.get(row.tag[2:], '' if row.tag[2:] in exclude else _search_group(row))
        rows.extend(by_tag.values())
    return rows


def control_text(rows):
    lines = ['\t'.join(HEADING)] + ['\t'.join(r.fields()) for r in rows]
    return ROW_END.join(lines)
