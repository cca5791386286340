"""Fixed tables of the request catalogue: request types, request codes and template ids."""

VERSIONS = ('1.0', '1.1', '2.0', '2.1', '3.0', 'CA2.0', 'CA3.0')

# Request types: value -> (base name, request codes per version in the order of VERSIONS; 0 none).
REQUEST_TYPES = {
    1: ('Account', (1, 19, 37, 55, 93, 137, 138)),
    2: ('Bill', (2, 20, 38, 56, 94, 139, 140)),
    3: ('Charge', (3, 21, 39, 57, 95, 141, 142)),
    4: ('Check', (4, 22, 40, 58, 96, 143, 144)),
    5: ('CreditCardCharge', (5, 23, 41, 59, 97, 145, 146)),
    6: ('CreditCardCredit', (6, 24, 42, 60, 98, 190, 148)),
    7: ('CreditMemo', (7, 25, 43, 61, 99, 149, 150)),
    8: ('Customer', (73, 78, 83, 88, 111, 184, 185)),
    9: ('Employee', (74, 79, 84, 89, 112, 174, 175)),
    10: ('Estimate', (8, 26, 44, 62, 100, 151, 152)),
    11: ('Invoice', (9, 27, 45, 63, 101, 153, 154)),
    12: ('ItemNonInventory', (10, 28, 46, 64, 102, 155, 156)),
    13: ('ItemOtherCharge', (11, 29, 47, 65, 103, 157, 158)),
    14: ('Item', (12, 30, 48, 66, 104, 159, 160)),
    15: ('ItemService', (13, 31, 49, 67, 105, 161, 162)),
    16: ('JournalEntry', (75, 80, 85, 90, 113, 178, 179)),
    17: ('OtherName', (76, 81, 86, 91, 114, 192, 193)),
    18: ('PurchaseOrder', (14, 32, 50, 68, 106, 163, 164)),
    19: ('SalesOrder', (0, 0, 0, 69, 107, 0, 169)),
    20: ('SalesReceipt', (16, 34, 52, 70, 108, 165, 166)),
    21: ('SalesTaxCode', (17, 35, 53, 71, 109, 0, 0)),
    22: ('Vendor', (77, 82, 87, 92, 115, 182, 183)),
    23: ('VendorCredit', (18, 36, 54, 72, 110, 167, 168)),
    24: ('BillPaymentCheck', (0, 0, 117, 118, 119, 170, 171)),
    25: ('BillPaymentCreditCard', (0, 0, 120, 121, 122, 188, 189)),
    26: ('Deposit', (0, 0, 123, 124, 125, 172, 173)),
    27: ('InventoryAdjustment', (0, 0, 126, 127, 128, 176, 177)),
    28: ('ItemReceipt', (0, 0, 0, 0, 129, 0, 186)),
    29: ('ReceivePayment', (0, 130, 131, 132, 133, 180, 181)),
    30: ('SalesTaxPaymentCheck', (0, 0, 134, 135, 136, 0, 0)),
    31: ('ItemFixedAsset', (0, 0, 0, 0, 210, 0, 211)),
    32: ('ItemGroup', (203, 204, 205, 206, 207, 208, 209)),
    33: ('ItemInventory', (212, 213, 214, 215, 216, 217, 218)),
    34: ('ItemInventoryAssembly', (0, 0, 219, 220, 221, 222, 223)),
    35: ('TimeTracking', (224, 225, 226, 227, 228, 229, 230)),
    200: ('TxnDisplay', (0, 0, 0, 0, 116, 0, 187)),
    201: ('Host', (194, 195, 196, 197, 198, 199, 200)),
    202: ('ListDisplay', (0, 0, 0, 0, 201, 0, 202)),
}
TXN_DISPLAY, HOST, LIST_DISPLAY = 200, 201, 202


def query_name(rtype):
    base = REQUEST_TYPES[rtype][0]
    return base + ('ModRq' if rtype in (TXN_DISPLAY, LIST_DISPLAY) else 'QueryRq')


def type_exists(rtype, version):
    return REQUEST_TYPES[rtype][1][VERSIONS.index(version)] != 0


# Template ids by request element and version (order of VERSIONS; None: no template).
TEMPLATE_IDS = {
    'AccountQueryRq': (275, 258, 240, 221, 345, 376, 402),
    'BillPaymentCheckQueryRq': (None, None, 347, 354, 360, 377, 403),
    'BillPaymentCreditCardQueryRq': (None, None, 348, 355, 361, 378, 404),
    'BillQueryRq': (276, 259, 241, 223, 344, 379, 405),
    'ChargeQueryRq': (277, 260, 242, 224, 343, 380, 406),
    'CheckQueryRq': (278, 261, 243, 225, 342, 381, 407),
    'CreditCardChargeQueryRq': (279, 262, 244, 226, 341, 382, 408),
    'CreditCardCreditQueryRq': (280, 263, 245, 227, 340, 383, 409),
    'CreditMemoModRq': (None, None, None, None, 373, None, 430),
    'CreditMemoQueryRq': (281, 264, 246, 228, 339, 384, 410),
    'CustomerQueryRq': (300, 305, 310, 315, 338, 385, 411),
    'DepositQueryRq': (None, None, 349, 356, 362, 386, 412),
    'EmployeeQueryRq': (301, 306, 311, 316, 337, 387, 413),
    'EstimateQueryRq': (282, 265, 247, 229, 336, 388, 414),
    'HostQueryRq': (435, 436, 437, 438, 439, 440, 441),
    'InventoryAdjustmentQueryRq': (None, None, 350, 357, 363, 389, 415),
    'InvoiceModRq': (None, None, None, 369, 370, None, 431),
    'InvoiceQueryRq': (283, 266, 248, 230, 335, 390, 416),
    'ItemFixedAssetQueryRq': (None, None, None, None, 451, None, 452),
    'ItemGroupQueryRq': (444, 445, 446, 447, 448, 449, 450),
    'ItemInventoryAssemblyQueryRq': (None, None, 460, 461, 462, 463, 464),
    'ItemInventoryQueryRq': (453, 454, 455, 456, 457, 458, 459),
    'ItemNonInventoryQueryRq': (284, 267, 249, 231, 334, 391, 417),
    'ItemOtherChargeQueryRq': (285, 268, 251, 232, 333, 392, 418),
    'ItemQueryRq': (286, 269, 252, 233, 331, 393, 419),
    'ItemReceiptQueryRq': (None, None, None, None, 364, None, 420),
    'ItemServiceQueryRq': (287, 270, 253, 234, 332, 394, 421),
    'JournalEntryQueryRq': (303, 307, 312, 317, 330, 395, 422),
    'ListDisplayModRq': (None, None, None, None, 442, None, 443),
    'OtherNameQueryRq': (302, 308, 313, 318, 329, 396, 423),
    'PurchaseOrderModRq': (None, None, None, 374, 371, None, 432),
    'PurchaseOrderQueryRq': (288, 271, 254, 235, 328, 397, 424),
    'ReceivePaymentQueryRq': (None, 353, 351, 358, 365, 398, 425),
    'SalesOrderModRq': (None, None, None, None, 372, None, 433),
    'SalesOrderQueryRq': (None, None, None, 236, 327, None, 426),
    'SalesReceiptQueryRq': (289, 272, 255, 237, 326, 399, 427),
    'SalesTaxCodeQueryRq': (290, 273, 256, 238, 325, None, None),
    'SalesTaxPaymentCheckQueryRq': (None, None, 352, 359, 366, None, None),
    'TimeTrackingQueryRq': (465, 466, 467, 468, 469, 470, 471),
    'TxnDisplayModRq': (None, None, None, None, 368, None, 434),
    'VendorCreditQueryRq': (291, 274, 257, 239, 324, 400, 428),
    'VendorQueryRq': (304, 309, 314, 319, 323, 401, 429),
}


def templates():
    """Every template as (id, request element, version), by id."""
    out = []
    for element, ids in TEMPLATE_IDS.items():
        for version, tid in zip(VERSIONS, ids):
            if tid is not None:
                out.append((tid, element, version))
    return sorted(out)


# Request code -> template id, as the catalogue maps them (codes without a template absent).
def _code_ranges():
    m = {}

    def put(codes, ids):
        codes, ids = list(codes), list(ids)
        assert len(codes) == len(ids)
        m.update(zip(codes, ids))
    put(list(range(1, 15)) + [16, 17, 18], list(range(275, 289)) + [289, 290, 291])
    put(list(range(19, 33)) + [34, 35, 36], list(range(258, 272)) + [272, 273, 274])
    put(list(range(37, 51)) + [52, 53, 54], list(range(240, 250)) + list(range(251, 255)) + [255, 256, 257])
    put(range(55, 73), [221] + list(range(223, 240)))
    put(range(73, 93), [300, 301, 303, 302] + list(range(304, 320)))
    put(range(93, 100), [345, 344, 343, 342, 341, 340, 339])
    put(range(100, 108), [336, 335, 334, 333, 331, 332, 328, 327])
    put(range(108, 116), [326, 325, 324, 338, 337, 330, 329, 323])
    put([116], [368])
    put(range(117, 127), [347, 354, 360, 348, 355, 361, 349, 356, 362, 350])
    put(range(127, 137), [357, 363, 364, 353, 351, 358, 365, 352, 359, 366])
    put(range(137, 147), [376, 402, 379, 405, 380, 406, 381, 407, 382, 408])
    put(range(148, 159), [409, 384, 410, 388, 414, 390, 416, 391, 417, 392, 418])
    put(range(159, 170), [393, 419, 394, 421, 397, 424, 399, 427, 400, 428, 426])
    put(range(170, 181), [377, 403, 386, 412, 387, 413, 389, 415, 395, 422, 398])
    put(range(181, 191), [425, 401, 429, 385, 411, 420, 434, 378, 404, 383])
    put([192, 193], [396, 423])
    put(range(194, 231), range(435, 472))
    return m


CODE_TEMPLATE = _code_ranges()

# Modify code -> (request type, version, template id).
MOD_TEMPLATES = {
    1: (11, '2.1', 369), 2: (11, '3.0', 370), 3: (18, '2.1', 374), 4: (18, '3.0', 371),
    5: (7, '3.0', 373), 6: (19, '3.0', 372), 7: (11, 'CA3.0', 431), 8: (18, 'CA3.0', 432),
    9: (7, 'CA3.0', 430), 10: (19, 'CA3.0', 433),
}

# The templates that close the message set on the request element's line: the 3.0 queries of
# the first blocks, the 3.0 transaction display and the Canadian set up to its display request.
SAME_LINE_CLOSE = set(range(323, 346)) | {368} | set(range(376, 435))
