/*
 * Generates a made-up company file as XML: a chart of accounts, lists of parties and items, and
 * transactions that refer back to them, all drawn from one seeded generator, so equal options give
 * equal output. Generator builds each record in its buffer b_ and hands the buffer to a sink in
 * chunks of about a megabyte, cut only at record ends. generateCompany collects the chunks in
 * memory, writeCompanyFile streams them into a QSaveFile that is committed only when every chunk
 * was written, and writeRunningCompany adds a state file naming that file. run fixes the order:
 * lists before the transactions that point at them, and documents kept in vectors before the ones
 * that link to, pay or deposit them. The edition "CA" switches addresses, tax codes and tax totals
 * to the Canadian form.
 */
#include "tools/companygen/CompanyGenerator.h"

#include <QSaveFile>
#include <array>
#include <functional>
#include <vector>

namespace tools::companygen {

namespace {

// splitmix64: small, fast and the same on every platform.
class Rng {
 public:
  // The whole sequence follows from the seed alone, so two generators with the same seed draw the
  // same values in the same order.
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // Each call steps the state once and mixes it into one 64-bit value; adding or removing a single
  // draw anywhere shifts every later value, and so every record after it.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Inclusive at both ends: range(1, 5) takes next() % 5 and adds 1, giving 1 to 5. high must not
  // be below low.
  int range(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
  // One draw of 0 to 99 per call whatever the percent: chance(0) is never true and chance(100)
  // always is, and both still use up a draw.
  bool chance(int percent) { return range(0, 99) < percent; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[next() % N];
  }
  // Each element equally likely; the vector must not be empty, since the index is taken modulo its
  // size.
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[next() % items.size()];
  }

 private:
  std::uint64_t state_;
};

using Words = std::array<const char*, 16>;
// Sixteen words per table, so pick indexes 0 to 15; these feed makeParty and a few free-text
// fields.
const Words kFirst = {"James",  "Mary",  "Robert", "Linda", "Michael", "Susan", "David",  "Karen",
                      "Daniel", "Nancy", "Paul",   "Laura", "Mark",    "Emily", "Steven", "Anna"};
const Words kLast = {"Hughes", "Patel",    "Moreno", "Fischer", "Okafor",   "Lindqvist", "Brennan",  "Tanaka",
                     "Duarte", "Kowalski", "Abbott", "Nguyen",  "Sorensen", "Whitfield", "Castillo", "Reyes"};
const Words kTrade = {"Plumbing", "Bakery",   "Design",  "Landscaping", "Electric",    "Consulting",
                      "Dental",   "Catering", "Roofing", "Printing",    "Auto Repair", "Florist",
                      "Hardware", "Marine",   "Optical", "Cabinetry"};
const Words kPlace = {"Oakridge",  "Harbor",  "Summit",    "Riverside",  "Maple",     "Granite",
                      "Cedar",     "Bayview", "Northgate", "Silverlake", "Pinecrest", "Westfield",
                      "Lakeshore", "Redwood", "Fairview",  "Brookside"};
const Words kStreet = {"Main St",    "Elm Ave",   "Park Rd",    "Market St", "Hill Dr",  "Lake Blvd",
                       "Mill Ln",    "Church St", "Station Rd", "King St",   "River Rd", "Spring St",
                       "Forest Ave", "High St",   "Union Ave",  "Bridge St"};
// Each row is city, state or province, and postal code; makeParty takes all three from one row, so
// they always agree.
const std::array<std::array<const char*, 3>, 8> kUsCity = {{{"Bayshore", "CA", "94326"},
                                                            {"Middlefield", "CA", "94482"},
                                                            {"Portland", "OR", "97201"},
                                                            {"Denver", "CO", "80202"},
                                                            {"Austin", "TX", "78701"},
                                                            {"Madison", "WI", "53703"},
                                                            {"Raleigh", "NC", "27601"},
                                                            {"Boise", "ID", "83702"}}};
const std::array<std::array<const char*, 3>, 8> kCaCity = {{{"Toronto", "ON", "M5V 2T6"},
                                                            {"Ottawa", "ON", "K1P 5J2"},
                                                            {"Vancouver", "BC", "V6B 1A1"},
                                                            {"Calgary", "AB", "T2P 1J9"},
                                                            {"Winnipeg", "MB", "R3C 0V8"},
                                                            {"Halifax", "NS", "B3J 1S9"},
                                                            {"Montreal", "QC", "H2Y 1C6"},
                                                            {"Regina", "SK", "S4P 3Y2"}}};
// Texts for the optional Memo of documents.
const std::array<const char*, 8> kMemo = {"Thank you for your business", "Rush order",        "Per our agreement",
                                          "Spring maintenance",          "Quarterly service", "Special pricing",
                                          "Delivered to site",           "Net terms apply"};

// What a reference element writes: the ListID and FullName of the list entry or item it points at;
// for subaccounts, jobs and subitems the full name is "parent:child".
struct Ref {
  QByteArray id;
  QByteArray fullName;
};

// One shape for customers, vendors, employees and other names; an empty company marks a person,
// and address() then prints first and last name instead.
struct Party : Ref {
  QByteArray company, first, last, addr1, city, state, zip, phone, email;
};

// Prices are in cents; taxable picks the line's tax code and decides whether a line counts toward
// the taxable base of a sales document.
struct Item : Ref {
  qint64 price = 0;  // cents
  QByteArray desc;
  bool taxable = true;
};

// A written document kept for later ones to link to, pay or deposit; party is an index into
// customers_ or vendors_ according to the kind, and amount is in cents.
struct Txn {
  QByteArray id, date, ref;
  qint64 amount = 0;
  int party = 0;
};

// Cents to a decimal text with two places: money(123456) gives "1234.56" and money(-5) gives
// "-0.05"; it also renders tax rates kept in hundredths, so 725 becomes "7.25".
QByteArray money(qint64 cents) {
  QByteArray s = cents < 0 ? "-" : "";
  const qint64 a = cents < 0 ? -cents : cents;
  s += QByteArray::number(a / 100) + '.';
  const int c = static_cast<int>(a % 100);
  s += static_cast<char>('0' + c / 10);
  s += static_cast<char>('0' + c % 10);
  return s;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil(qint64 days, int& y, int& m, int& d) {
  // Months are counted from March in mp (mp 0 is March, 10 is January), so February ends the
  // counted year and y gets one added for January and February. Traced for 0: era 4, doe 135080,
  // yoe 369, doy 306, mp 10, giving 1970-01-01.
  days += 719468;
  const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
  const qint64 doe = days - era * 146097;
  const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const qint64 mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// The inverse of civil; traced for 1970, 1, 1: y becomes 1969, era 4, yoe 369, doy 306, doe
// 135080, and 4 * 146097 + 135080 - 719468 is 0. It is only called for January 1st, to bound the
// generated years.
qint64 daysFrom(int y, int m, int d) {
  y -= m <= 2;
  const qint64 era = (y >= 0 ? y : y - 399) / 400;
  const qint64 yoe = y - era * 400;
  const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Exactly two digits, so v must lie in 0 to 99: 7 gives "07".
void two(QByteArray& s, int v) {
  s += static_cast<char>('0' + v / 10);
  s += static_cast<char>('0' + v % 10);
}

// Year, month and day joined by dashes: dateText(0) is "1970-01-01".
QByteArray dateText(qint64 days) {
  int y, m, d;
  civil(days, y, m, d);
  QByteArray s = QByteArray::number(y) + '-';
  two(s, m);
  s += '-';
  two(s, d);
  return s;
}

// Every draw from rng_ stands in a statement of its own, or in an operand of &&, || or ?:, which
// are evaluated in order. The operands of + and the arguments of a call are evaluated in an order
// of the compiler's choosing, and one seed would make two companies. A text of several drawn
// parts draws them from the last to the first.
class Generator {
 public:
  // The edition is trimmed and upper-cased before the compare, so " ca " selects the Canadian form
  // and anything else the US one. firstDay_ is January 1st of firstYear and lastDay_ the day
  // before January 1st of firstYear + years, years below 1 counting as 1: with years 3 the span
  // covers three whole years.
  Generator(const Options& options, const std::function<bool(const QByteArray&)>& sink)
      : options_(options), rng_(options.seed), sink_(sink) {
    canadian_ = options.edition.trimmed().toUpper() == QLatin1String("CA");
    zone_ = canadian_ ? "-05:00" : "-08:00";
    firstDay_ = daysFrom(options.firstYear, 1, 1);
    lastDay_ = daysFrom(options.firstYear + std::max(1, options.years), 1, 1) - 1;
  }

  // Writes the whole file and returns the last sink result, or false as soon as a sink call
  // refuses a chunk, leaving the rest unwritten. A second call would continue the counters and the
  // filled vectors instead of starting over.
  bool run();

 private:
  // Writing.
  void open(const char* n) {
    // Tags carry no attributes; every open needs its close before the record's endRecord.
    b_ += '<';
    b_ += n;
    b_ += '>';
  }
  void close(const char* n) {
    b_ += "</";
    b_ += n;
    b_ += '>';
  }
  void el(const char* n, const QByteArray& v) {
    open(n);
    // Only &, < and > are replaced, since values only ever go into element text, never into
    // attributes.
    for (char c : v) {
      if (c == '&')
        b_ += "&amp;";
      else if (c == '<')
        b_ += "&lt;";
      else if (c == '>')
        b_ += "&gt;";
      else
        b_ += c;
    }
    close(n);
  }
  void el(const char* n, const char* v) { el(n, QByteArray(v)); }
  void num(const char* n, qint64 v) { el(n, QByteArray::number(v)); }
  void amt(const char* n, qint64 cents) { el(n, money(cents)); }
  // Booleans as the texts "true" and "false".
  void flag(const char* n, bool v) { el(n, v ? "true" : "false"); }
  // Writes the ListID and FullName the entry had when it was made, so the entry's record must
  // already have filled both.
  void ref(const char* n, const Ref& r) {
    open(n);
    el("ListID", r.id);
    el("FullName", r.fullName);
    close(n);
  }
  void address(const char* n, const Party& p) {
    open(n);
    // Addr1 is the company, or "First Last" for a person; the State or Province tag and the
    // country follow the edition, not the party.
    el("Addr1", p.company.isEmpty() ? p.first + ' ' + p.last : p.company);
    el("Addr2", p.addr1);
    el("City", p.city);
    el(canadian_ ? "Province" : "State", p.state);
    el("PostalCode", p.zip);
    el("Country", canadian_ ? "Canada" : "USA");
    close(n);
  }
  // US items carry a sales tax code; Canadian ones a tax code for purchases and one for sales.
  void itemTaxCodes(const Ref& code) {
    // In the Canadian edition purchases always take taxCode_; only the sales side varies with the
    // item.
    if (canadian_) {
      ref("TaxCodeForPurchaseRef", taxCode_);
      ref("TaxCodeForSaleRef", code);
    } else {
      ref("SalesTaxCodeRef", code);
    }
  }
  // A custom field: always owner 0 and a string type, with the given name and value.
  void dataExt(const char* name, const QByteArray& value) {
    open("DataExtRet");
    el("OwnerID", "0");
    el("DataExtName", name);
    el("DataExtType", "STR255TYPE");
    el("DataExtValue", value);
    close("DataExtRet");
  }
  // Ends a top-level record on its own line and flushes only once the buffer holds 1 MiB (1 << 20
  // bytes) or more, so each chunk ends at a record boundary and the first starts with the header
  // run wrote. The buffer is emptied after a flush whatever the sink answered, and a false answer
  // stops every generator loop.
  bool endRecord(const char* n) {
    close(n);
    b_ += '\n';
    if (b_.size() < (1 << 20)) return true;
    const bool ok = sink_(b_);
    b_.clear();
    return ok;
  }

  // Identifiers and times.
  QByteArray stamp(qint64 seconds) const {
    // Local time in the edition's zone: stamp(86400 + 3661) is "1970-01-02T01:01:01-08:00" in the
    // US edition.
    QByteArray s = dateText(seconds / 86400) + 'T';
    const int t = static_cast<int>(seconds % 86400);
    two(s, t / 3600);
    s += ':';
    two(s, t / 60 % 60);
    s += ':';
    two(s, t % 60);
    return s + zone_;
  }
  // Adds eight hours whatever the edition; the result is the number after the dash in ids and the
  // EditSequence.
  static qint64 epoch(qint64 seconds) { return seconds + 8 * 3600; }
  // Counter in upper-case hex, a dash, then epoch(created): the first list id, for created 0, is
  // "80000001-28800". The counter rises with every list record, so two records made at the same
  // second still get different ids.
  QByteArray listId(qint64 created) {
    return QByteArray::number(++listCounter_, 16).toUpper() + '-' + QByteArray::number(epoch(created));
  }
  // Same form from the transaction counter, whose first id starts with "101".
  QByteArray txnId(qint64 created) {
    return QByteArray::number(++txnCounter_, 16).toUpper() + '-' + QByteArray::number(epoch(created));
  }
  // One line counter serves every kind of transaction line, so line ids never repeat within a
  // file.
  QByteArray lineId(qint64 created) {
    return QByteArray::number(++lineCounter_, 16).toUpper() + '-' + QByteArray::number(epoch(created));
  }

  // created and modified seconds for a record dated day.
  std::pair<qint64, qint64> times(qint64 day) {
    // created lies between 08:00 and 18:00 of day; modified equals it for 60 of 100 draws and
    // otherwise lies 10 minutes to 40 days later, the second range being drawn only when the
    // chance fails.
    const qint64 created = day * 86400 + rng_.range(8 * 3600, 18 * 3600);
    const qint64 modified = rng_.chance(60) ? created : created + rng_.range(600, 40 * 86400);
    return {created, modified};
  }
  // EditSequence comes from TimeModified, so a record never modified shows the same number in its
  // ListID and its EditSequence.
  void listHeader(const QByteArray& id, qint64 created, qint64 modified) {
    el("ListID", id);
    el("TimeCreated", stamp(created));
    el("TimeModified", stamp(modified));
    num("EditSequence", epoch(modified));
  }
  void txnHeader(const QByteArray& id, qint64 created, qint64 modified) {
    el("TxnID", id);
    el("TimeCreated", stamp(created));
    el("TimeModified", stamp(modified));
    num("EditSequence", epoch(modified));
    // TxnNumber counts every transaction of every kind from 1, in write order.
    num("TxnNumber", ++txnNumber_);
  }
  // List entries are dated 30 to 700 days before the first day, so they come before every
  // transaction, whose days start at firstDay_.
  qint64 listDay() { return firstDay_ - rng_.range(30, 700); }
  // Spreads index over the span with a little jitter: span 365, count 100 and index 50 give (18250
  // + 0..364) / 100, a day 182 to 186 after firstDay_. Days rise with the index, and a count of 0
  // is treated as 1.
  qint64 dayOf(int index, int count) {
    const qint64 span = lastDay_ - firstDay_ + 1;
    return firstDay_ +
           (static_cast<qint64>(index) * span + rng_.range(0, static_cast<int>(span) - 1)) / std::max(count, 1);
  }

  Party makeParty(bool business);
  // Refs for lists that get no record of their own: ids "10000-1040000000", "10001-1040000000" and
  // so on in the order run asks for them, with the name as full name; no draw is made.
  Ref fixedRef(const char* name) {
    return Ref{QByteArray::number(0x10000 + fixedCounter_++, 16).toUpper() + "-1040000000", name};
  }

  // Lists.
  bool accounts();
  bool salesTaxCodes();
  bool customers(int count);
  bool vendors(int count);
  bool employees(int count);
  bool otherNames(int count);
  bool items();

  // Transactions.
  enum class Sales { Invoice, Estimate, SalesOrder, SalesReceipt, CreditMemo };
  bool salesDocs(Sales kind, int count);
  void salesLine(const char* n, Sales kind, const Item& item, int quantity, qint64 created, qint64 day);
  bool purchaseOrders(int count);
  enum class Vendorish { Bill, ItemReceipt, VendorCredit, Check, CreditCardCharge, CreditCardCredit };
  bool vendorDocs(Vendorish kind, int count);
  qint64 expenseLines(qint64 created, int customerChance);
  bool billPayments(bool check, int count);
  bool receivePayments(int count);
  bool charges(int count);
  bool journalEntries(int count);
  bool deposits(int count);
  bool inventoryAdjustments(int count);
  bool salesTaxPayments(int count);
  bool timeTracking(int count);

  // A copy, so the caller's options may change or go away after construction.
  const Options options_;
  Rng rng_;
  std::function<bool(const QByteArray&)> sink_;
  // Output not yet handed to the sink; vendorDocs and salesTaxPayments swap it out for a moment to
  // render lines before the fields that precede them.
  QByteArray b_;
  bool canadian_ = false;
  QByteArray zone_;
  qint64 firstDay_ = 0, lastDay_ = 0;
  // Separate counters for list, transaction and line ids, and for TxnNumber; each is incremented
  // before use.
  qint64 listCounter_ = 0x80000000LL, txnCounter_ = 0x100, lineCounter_ = 0x100, txnNumber_ = 0;
  int fixedCounter_ = 0;

  // Filled by accounts() and read by items and transactions; run calls accounts() first so none of
  // them is empty when picked from.
  std::vector<Ref> incomeAccounts_, expenseAccounts_, bankAccounts_;
  Ref ar_, ap_, creditCard_, undeposited_, inventoryAsset_, cogs_, fixedAssetAccount_, salesTaxPayable_;
  // Set by salesTaxCodes in the US edition and by fixedRef in the Canadian one, before anything
  // refers to them.
  Ref taxCode_, nonTaxCode_;
  std::vector<Party> customers_, vendors_, employees_, otherNames_;
  std::vector<Item> saleItems_, inventoryItems_, serviceItems_, groupItems_, salesTaxItems_;
  std::vector<Ref> classes_, terms_, reps_, shipMethods_, payMethods_, messages_;
  Ref template_;
  // Documents that later ones link to, pay or deposit, in write order, so their days rise with the
  // index.
  std::vector<Txn> estimates_, salesOrders_, invoices_, purchaseOrders_, bills_, payments_;
};

// All parts of a party come from one seeded run of draws; the email is first.last in lower case at
// the domain in the code, so two parties with the same names share it.
Party Generator::makeParty(bool business) {
  Party p;
  p.first = rng_.pick(kFirst);
  p.last = rng_.pick(kLast);
  if (business) {
    const char* trade = rng_.pick(kTrade);
    const char* place = rng_.pick(kPlace);
    p.company = QByteArray(place) + ' ' + trade;
  }
  const char* street = rng_.pick(kStreet);
  const int number = rng_.range(10, 9899);
  p.addr1 = QByteArray::number(number) + ' ' + street;
  // Only one of the two tables is drawn from, chosen by the edition.
  const auto& city = canadian_ ? rng_.pick(kCaCity) : rng_.pick(kUsCity);
  p.city = city[0];
  p.state = city[1];
  p.zip = city[2];
  const int line = rng_.range(1000, 9999);
  const int exchange = rng_.range(200, 999);
  const int area = rng_.range(201, 989);
  // Phone text is area, exchange and line joined by dashes, so it always has the form ddd-ddd-dddd
  // that the fax and mobile numbers cut from.
  p.phone = QByteArray::number(area) + '-' + QByteArray::number(exchange) + '-' + QByteArray::number(line);
  p.email = (p.first + '.' + p.last).toLower() + "@example.com";
  return p;
}

// Writes the chart of accounts from a fixed table and records the roles later steps need, so it
// must run before anything refers to an account.
bool Generator::accounts() {
  struct Spec {
    const char* name;
    const char* type;
    int number;
    int parent;  // index of the parent in this table, -1 none
  };
  // parent indexes this table and must point to an earlier row: index 16 is Utilities, so Gas and
  // Electric gets the full name "Utilities:Gas and Electric".
  static const Spec specs[] = {
      {"Checking", "Bank", 1010, -1},
      {"Savings", "Bank", 1020, -1},
      {"Accounts Receivable", "AccountsReceivable", 1200, -1},
      {"Undeposited Funds", "OtherCurrentAsset", 1499, -1},
      {"Inventory Asset", "OtherCurrentAsset", 1300, -1},
      {"Furniture and Equipment", "FixedAsset", 1500, -1},
      {"Accounts Payable", "AccountsPayable", 2000, -1},
      {"Company Card", "CreditCard", 2050, -1},
      {"Sales Tax Payable", "OtherCurrentLiability", 2200, -1},
      {"Equipment Loan", "LongTermLiability", 2700, -1},
      {"Opening Balance Equity", "Equity", 3000, -1},
      {"Sales", "Income", 4000, -1},
      {"Service Income", "Income", 4100, -1},
      {"Freight Income", "Income", 4200, -1},
      {"Cost of Goods Sold", "CostOfGoodsSold", 5000, -1},
      {"Rent", "Expense", 6100, -1},
      {"Utilities", "Expense", 6200, -1},
      {"Gas and Electric", "Expense", 6210, 16},
      {"Water", "Expense", 6220, 16},
      {"Office Supplies", "Expense", 6300, -1},
      {"Insurance", "Expense", 6400, -1},
      {"Advertising", "Expense", 6500, -1},
      {"Repairs and Maintenance", "Expense", 6600, -1},
      {"Telephone", "Expense", 6700, -1},
      {"Travel", "Expense", 6800, -1},
      {"Bank Service Charges", "Expense", 6900, -1},
      {"Interest Income", "OtherIncome", 7000, -1},
      {"Miscellaneous", "OtherExpense", 8000, -1},
  };
  // made grows by one per row, so made[i] is always the Ref of specs[i].
  std::vector<Ref> made;
  for (const Spec& s : specs) {
    const auto [created, modified] = times(listDay());
    Ref r{listId(created), s.name};
    if (s.parent >= 0) r.fullName = made[s.parent].fullName + ':' + s.name;
    open("AccountRet");
    listHeader(r.id, created, modified);
    el("Name", s.name);
    el("FullName", r.fullName);
    // Only account 6220 is inactive at times, half of them; the || stops at the first true, so the
    // chance is drawn for that account alone.
    flag("IsActive", s.number != 6220 || rng_.chance(50));
    if (s.parent >= 0) {
      ref("ParentRef", made[s.parent]);
      num("Sublevel", 1);
    } else {
      num("Sublevel", 0);
    }
    el("AccountType", s.type);
    if (s.number == 1200) el("SpecialAccountType", "AccountsReceivable");
    if (s.number == 2000) el("SpecialAccountType", "AccountsPayable");
    num("AccountNumber", s.number);
    const bool bank = QByteArray(s.type) == "Bank";
    if (bank) el("BankNumber", QByteArray::number(rng_.range(10000000, 99999999)));
    if (s.number == 1010) num("LastCheckNumber", 5000);
    el("Desc", QByteArray(s.name) + " account");
    // Income and Expense accounts carry no balance and draw nothing; the others get 0 to 50,000.00
    // (5,000,000 cents), written both as Balance and TotalBalance.
    const qint64 balance =
        QByteArray(s.type) == "Expense" || QByteArray(s.type) == "Income" ? 0 : rng_.range(0, 5000000);
    amt("Balance", balance);
    amt("TotalBalance", balance);
    // Expense numbers 6100 to 6999 get a tax line: 6100 gives 300 + 61, that is 361.
    if (s.number >= 6100 && s.number < 7000) {
      open("TaxLineInfoRet");
      num("TaxLineID", 300 + s.number / 100);
      el("TaxLineName", "Other deductions");
      close("TaxLineInfoRet");
    }
    // The owner's last name is drawn before the first.
    if (rng_.chance(20)) {
      const char* last = rng_.pick(kLast);
      const char* first = rng_.pick(kFirst);
      dataExt("Budget Owner", QByteArray(first) + ' ' + last);
    }
    if (!endRecord("AccountRet")) return false;
    // Sorts the account into what later steps pick from: income accounts Sales, Service Income and
    // Freight Income in table order (items use front, [1] and back), expense accounts including
    // the OtherExpense one, banks Checking then Savings; single roles are found by account number.
    const QByteArray type(s.type);
    if (type == "Income") incomeAccounts_.push_back(r);
    if (type == "Expense" || type == "OtherExpense") expenseAccounts_.push_back(r);
    if (type == "Bank") bankAccounts_.push_back(r);
    if (s.number == 1200) ar_ = r;
    if (s.number == 2000) ap_ = r;
    if (s.number == 2050) creditCard_ = r;
    if (s.number == 1499) undeposited_ = r;
    if (s.number == 1300) inventoryAsset_ = r;
    if (s.number == 5000) cogs_ = r;
    if (s.number == 1500) fixedAssetAccount_ = r;
    if (s.number == 2200) salesTaxPayable_ = r;
    made.push_back(r);
  }
  return true;
}

// US only, since run skips it for Canadian companies: writes the Tax and Non codes and keeps them
// in taxCode_ and nonTaxCode_.
bool Generator::salesTaxCodes() {
  const std::array<std::array<const char*, 2>, 2> codes = {{{"Tax", "Taxable sales"}, {"Non", "Non-taxable sales"}}};
  for (const auto& c : codes) {
    const auto [created, modified] = times(listDay());
    Ref r{listId(created), c[0]};
    open("SalesTaxCodeRet");
    listHeader(r.id, created, modified);
    el("Name", c[0]);
    flag("IsActive", true);
    flag("IsTaxable", QByteArray(c[0]) == "Tax");
    el("Desc", c[1]);
    if (!endRecord("SalesTaxCodeRet")) return false;
    (QByteArray(c[0]) == "Tax" ? taxCode_ : nonTaxCode_) = r;
  }
  return true;
}

// Must run after items(), since US customers refer to the first sales tax item, and after run has
// filled terms_ and reps_.
bool Generator::customers(int count) {
  for (int i = 0; i < count; ++i) {
    // 70 of 100 customers are businesses named after their company; the rest are persons named
    // "Last, First".
    const bool business = rng_.chance(70);
    Party p = makeParty(business);
    // A customer becomes a job of an earlier one for 15 of 100 draws; the chance is drawn only
    // once a customer exists. parent points into customers_, which grows only at the end of the
    // iteration, so the pointer holds for the whole body.
    const Party* parent =
        (!customers_.empty() && rng_.chance(15)) ? &customers_[rng_.next() % customers_.size()] : nullptr;
    // A job is never a parent, so Sublevel stays 0 or 1.
    if (parent && parent->fullName.contains(':')) parent = nullptr;
    QByteArray name = business ? p.company : p.last + ", " + p.first;
    if (parent) {
      // A job gets a place name and the index, and takes its parent's company name.
      name = QByteArray(rng_.pick(kPlace)) + " Project " + QByteArray::number(i);
      p.company = parent->company;
    }
    // Names are unique within a parent.
    name += ' ' + QByteArray::number(i + 1);
    const auto [created, modified] = times(listDay());
    p.id = listId(created);
    // With the suffix from i + 1, the sixth customer, a business, might read "Maple Bakery 6", and
    // a job of it "Maple Bakery 6:Cedar Project 9 10".
    p.fullName = parent ? parent->fullName + ':' + name : name;
    open("CustomerRet");
    listHeader(p.id, created, modified);
    el("Name", name);
    el("FullName", p.fullName);
    flag("IsActive", rng_.chance(92));
    if (parent) ref("ParentRef", *parent);
    num("Sublevel", parent ? 1 : 0);
    if (!p.company.isEmpty()) el("CompanyName", p.company);
    el("Salutation", rng_.chance(50) ? "Mr." : "Ms.");
    el("FirstName", p.first);
    el("LastName", p.last);
    address("BillAddress", p);
    if (rng_.chance(40)) address("ShipAddress", p);
    el("Phone", p.phone);
    // Keeps the first eight characters of the phone, area and exchange with their dashes, and
    // draws a new last four digits.
    if (rng_.chance(30)) el("Fax", p.phone.left(8) + QByteArray::number(rng_.range(1000, 9999)));
    el("Email", p.email);
    el("Contact", p.first + ' ' + p.last);
    ref("TermsRef", rng_.pick(terms_));
    if (rng_.chance(50)) ref("SalesRepRef", rng_.pick(reps_));
    // No balance for 40 of 100 customers, otherwise 10.00 to 25,000.00.
    const qint64 balance = rng_.chance(40) ? 0 : rng_.range(1000, 2500000);
    amt("Balance", balance);
    amt("TotalBalance", balance);
    // 20 of 100 customers get the non-taxable code; the Canadian edition also reports that choice
    // in IsUsingCustomerTaxCode near the end of the record.
    const bool usesOwnCode = rng_.chance(20);
    if (canadian_) {
      ref("TaxCodeRef", usesOwnCode ? nonTaxCode_ : taxCode_);
    } else {
      ref("SalesTaxCodeRef", usesOwnCode ? nonTaxCode_ : taxCode_);
      // The first sales tax item is State Tax; the list is empty only in the Canadian edition,
      // which never reaches this branch.
      if (!salesTaxItems_.empty()) ref("ItemSalesTaxRef", salesTaxItems_.front());
    }
    if (rng_.chance(50)) el("AccountNumber", "C-" + QByteArray::number(10000 + i));
    // A whole number of thousands: 1,000.00 to 50,000.00.
    amt("CreditLimit", rng_.range(1, 50) * 100000);
    if (parent) {
      el("JobStatus", rng_.chance(50) ? "InProgress" : "Closed");
      el("JobStartDate", dateText(listDay()));
      el("JobDesc", "Work at " + p.addr1);
    }
    if (rng_.chance(25)) el("Notes", "Prefers contact by " + QByteArray(rng_.chance(50) ? "e-mail" : "phone"));
    dataExt("Region", canadian_ ? p.state : QByteArray(rng_.chance(50) ? "West" : "Central"));
    // A year 1 to 12 before firstYear.
    if (rng_.chance(40)) dataExt("Customer Since", QByteArray::number(options_.firstYear - rng_.range(1, 12)));
    if (canadian_) flag("IsUsingCustomerTaxCode", usesOwnCode);
    if (!endRecord("CustomerRet")) return false;
    // Stored only after the record was written, so later customers can become its jobs.
    customers_.push_back(p);
  }
  return true;
}

// Must run before items(), which refers to the first vendor for sales tax and picks preferred
// vendors; run calls it with at least 8.
bool Generator::vendors(int count) {
  for (int i = 0; i < count; ++i) {
    Party p = makeParty(true);
    // Every vendor is a business; company plus " Supply " and i + 1 keeps names unique, e.g.
    // "Harbor Dental Supply 3".
    const QByteArray name = p.company + " Supply " + QByteArray::number(i + 1);
    const auto [created, modified] = times(listDay());
    p.id = listId(created);
    p.fullName = name;
    open("VendorRet");
    listHeader(p.id, created, modified);
    el("Name", name);
    flag("IsActive", rng_.chance(93));
    el("CompanyName", p.company);
    el("FirstName", p.first);
    el("LastName", p.last);
    address("VendorAddress", p);
    el("Phone", p.phone);
    el("Email", p.email);
    el("Contact", p.first + ' ' + p.last);
    el("NameOnCheck", name);
    el("AccountNumber", "V-" + QByteArray::number(20000 + i));
    ref("TermsRef", rng_.pick(terms_));
    amt("CreditLimit", rng_.range(5, 100) * 100000);
    // US vendors get a tax number "pp-sssssss" and a 1099 flag; Canadian ones get neither and draw
    // nothing for them.
    if (!canadian_) {
      const int serial = rng_.range(1000000, 9999999);
      const int prefix = rng_.range(10, 99);
      el("VendorTaxIdent", QByteArray::number(prefix) + '-' + QByteArray::number(serial));
      flag("IsVendorEligibleFor1099", rng_.chance(30));
    }
    // Half the vendors owe nothing, the others 10.00 to 9,000.00.
    amt("Balance", rng_.chance(50) ? 0 : rng_.range(1000, 900000));
    if (rng_.chance(30)) dataExt("Supplier Rating", QByteArray::number(rng_.range(1, 5)));
    if (!endRecord("VendorRet")) return false;
    vendors_.push_back(p);
  }
  return true;
}

// Employees are persons; name, last name and i + 1 keep names unique.
bool Generator::employees(int count) {
  for (int i = 0; i < count; ++i) {
    Party p = makeParty(false);
    const QByteArray name = p.first + ' ' + p.last + ' ' + QByteArray::number(i + 1);
    const auto [created, modified] = times(listDay());
    p.id = listId(created);
    p.fullName = name;
    open("EmployeeRet");
    listHeader(p.id, created, modified);
    el("Name", name);
    const bool active = rng_.chance(85);
    flag("IsActive", active);
    const bool female = rng_.chance(50);
    el("Salutation", female ? "Ms." : "Mr.");
    el("FirstName", p.first);
    el("LastName", p.last);
    open("EmployeeAddress");
    el("Addr1", p.addr1);
    el("City", p.city);
    el(canadian_ ? "Province" : "State", p.state);
    el("PostalCode", p.zip);
    close("EmployeeAddress");
    el("PrintAs", p.first + ' ' + p.last);
    el("Phone", p.phone);
    if (!canadian_ && rng_.chance(60)) {
      const int line = rng_.range(1000, 9999);
      const int exchange = rng_.range(200, 999);
      // Keeps the phone's area code and dash, with a new exchange and line.
      el("Mobile", p.phone.left(4) + QByteArray::number(exchange) + '-' + QByteArray::number(line));
    }
    const int serial = rng_.range(1000, 9999);
    const int group = rng_.range(10, 99);
    const int area = rng_.range(100, 899);
    // SSN in the US edition, SIN in the Canadian one, with the same made-up digits.
    el(canadian_ ? "SIN" : "SSN",
       QByteArray::number(area) + '-' + QByteArray::number(group) + '-' + QByteArray::number(serial));
    el("Email", p.email);
    el("EmployeeType", rng_.chance(80) ? "Regular" : "Officer");
    el("Gender", female ? "Female" : "Male");
    const qint64 listed = listDay();
    // Hired 0 to 2000 days before the entry's list day, born 20 to 50 years of 365 days before
    // hiring; inactive employees are released within 300 days after firstDay_.
    const qint64 hired = listed - rng_.range(0, 2000);
    el("HiredDate", dateText(hired));
    if (!active) el("ReleasedDate", dateText(firstDay_ + rng_.range(0, 300)));
    el("BirthDate", dateText(hired - rng_.range(20 * 365, 50 * 365)));
    el("AccountNumber", "E-" + QByteArray::number(300 + i));
    if (rng_.chance(20)) dataExt("Badge", QByteArray::number(rng_.range(1000, 9999)));
    if (!endRecord("EmployeeRet")) return false;
    employees_.push_back(p);
  }
  return true;
}

// Half are businesses; the name adds " (other n)" so it never equals a customer's or vendor's name
// form.
bool Generator::otherNames(int count) {
  for (int i = 0; i < count; ++i) {
    Party p = makeParty(rng_.chance(50));
    const QByteArray name =
        (p.company.isEmpty() ? p.first + ' ' + p.last : p.company) + " (other " + QByteArray::number(i + 1) + ')';
    const auto [created, modified] = times(listDay());
    p.id = listId(created);
    p.fullName = name;
    open("OtherNameRet");
    listHeader(p.id, created, modified);
    el("Name", name);
    flag("IsActive", rng_.chance(90));
    if (!p.company.isEmpty()) el("CompanyName", p.company);
    el("FirstName", p.first);
    el("LastName", p.last);
    address("OtherNameAddress", p);
    el("Phone", p.phone);
    el("Email", p.email);
    el("Contact", p.first + ' ' + p.last);
    el("AccountNumber", "O-" + QByteArray::number(400 + i));
    if (rng_.chance(40)) el("Notes", "Owner draws and loans");
    if (!endRecord("OtherNameRet")) return false;
    otherNames_.push_back(p);
  }
  return true;
}

// Writes every item record in a fixed order and fills the item vectors that transactions pick
// from; needs accounts, tax codes, vendors and payMethods_ first.
bool Generator::items() {
  // Draws the times, gives the item its id and full name, then opens the record; the item's id and
  // name must be set here before any ref() to it.
  auto header = [&](const char* type, Item& item, const QByteArray& name, const Item* parent) {
    const auto [created, modified] = times(listDay());
    item.id = listId(created);
    item.fullName = parent ? parent->fullName + ':' + name : name;
    open(type);
    listHeader(item.id, created, modified);
    el("Name", name);
  };
  // FullName, IsActive for 90 of 100 items, parent and Sublevel, in the order the record needs
  // after Name.
  auto fullNameAndParent = [&](const Item& item, const Item* parent) {
    el("FullName", item.fullName);
    flag("IsActive", rng_.chance(90));
    if (parent) ref("ParentRef", *parent);
    num("Sublevel", parent ? 1 : 0);
  };
  // A shelf for 30 of 100 items: an aisle letter A to H and a bin 1 to 40, such as "C12".
  auto customField = [&]() {
    if (rng_.chance(30)) {
      const int bin = rng_.range(1, 40);
      const char aisle = static_cast<char>('A' + rng_.range(0, 7));
      dataExt("Shelf", QByteArray(1, aisle) + QByteArray::number(bin));
    }
  };

  // Sales tax items come first: customers and groups refer to them. Canadian companies have none.
  const std::array<std::array<const char*, 2>, 2> taxes = {{{"State Tax", "725"}, {"City Tax", "150"}}};
  // In the Canadian edition the loop stops at once, so no tax item is written and salesTaxItems_
  // stays empty.
  for (const auto& t : taxes) {
    if (canadian_) break;
    Item item;
    header("ItemSalesTaxRet", item, t[0], nullptr);
    flag("IsActive", true);
    el("ItemDesc", QByteArray(t[0]) + " on taxable sales");
    // Rates are kept in hundredths of a percent: 725 becomes "7.25" and 150 "1.50".
    el("TaxRate", money(QByteArray(t[1]).toLongLong()));
    if (!vendors_.empty()) ref("TaxVendorRef", vendors_.front());
    if (!endRecord("ItemSalesTaxRet")) return false;
    salesTaxItems_.push_back(item);
  }
  // A group record naming both tax items; it is not kept in any vector.
  if (!canadian_) {
    Item item;
    header("ItemSalesTaxGroupRet", item, "Combined Tax", nullptr);
    flag("IsActive", true);
    el("ItemDesc", "State and city tax");
    for (const Item& t : salesTaxItems_) ref("ItemSalesTaxRef", t);
    if (!endRecord("ItemSalesTaxGroupRet")) return false;
  }

  // Prices in cents: Installation is 75.00.
  const std::array<std::array<const char*, 3>, 8> services = {{{"Installation", "7500", "Installation labor"},
                                                               {"Consulting", "12500", "Consulting hours"},
                                                               {"Repairs", "6500", "Repair work"},
                                                               {"Design", "9500", "Design services"},
                                                               {"Training", "8000", "On-site training"},
                                                               {"Delivery", "4500", "Local delivery"},
                                                               {"Inspection", "5500", "Site inspection"},
                                                               {"Maintenance", "7000", "Scheduled maintenance"}}};
  // The reservation keeps serviceParent, a pointer into serviceItems_, valid while the loop
  // appends; without it a reallocation could leave the pointer dangling.
  serviceItems_.reserve(services.size());
  const Item* serviceParent = nullptr;
  for (std::size_t i = 0; i < services.size(); ++i) {
    Item item;
    // serviceParent is set once index 1 is stored, so only rows 6 and 7 become subitems of
    // Consulting, e.g. "Consulting:Inspection".
    const Item* parent = i >= 6 ? serviceParent : nullptr;
    header("ItemServiceRet", item, services[i][0], parent);
    item.price = QByteArray(services[i][1]).toLongLong();
    item.desc = services[i][2];
    // Services are not taxable, so they add nothing to a sales document's taxable base.
    item.taxable = false;
    fullNameAndParent(item, parent);
    itemTaxCodes(nonTaxCode_);
    open("SalesOrPurchase");
    el("Desc", item.desc);
    amt("Price", item.price);
    // Service Income, the second income account in table order.
    ref("AccountRef", incomeAccounts_.size() > 1 ? incomeAccounts_[1] : incomeAccounts_.front());
    close("SalesOrPurchase");
    customField();
    if (!endRecord("ItemServiceRet")) return false;
    serviceItems_.push_back(item);
    saleItems_.push_back(item);
    if (i == 1) serviceParent = &serviceItems_.back();
  }

  const std::array<const char*, 6> nonInventory = {"Brochures",    "Gift Cards",     "Safety Gloves",
                                                   "Custom Signs", "Paint Supplies", "Fasteners"};
  for (const char* n : nonInventory) {
    Item item;
    header("ItemNonInventoryRet", item, n, nullptr);
    item.price = rng_.range(300, 9000);
    item.desc = n;
    fullNameAndParent(item, nullptr);
    itemTaxCodes(taxCode_);
    // Half the non-inventory items are sold only; the others are also bought, at 60 % of price:
    // 1000 cents sell, 600 cost.
    if (rng_.chance(50)) {
      open("SalesOrPurchase");
      el("Desc", item.desc);
      amt("Price", item.price);
      ref("AccountRef", incomeAccounts_.front());
      close("SalesOrPurchase");
    } else {
      open("SalesAndPurchase");
      el("SalesDesc", item.desc);
      amt("SalesPrice", item.price);
      ref("IncomeAccountRef", incomeAccounts_.front());
      el("PurchaseDesc", item.desc);
      amt("PurchaseCost", item.price * 6 / 10);
      ref("ExpenseAccountRef", cogs_);
      close("SalesAndPurchase");
    }
    customField();
    if (!endRecord("ItemNonInventoryRet")) return false;
    saleItems_.push_back(item);
  }

  const std::array<const char*, 4> charges = {"Freight", "Fuel Surcharge", "Late Fee", "Restocking Fee"};
  for (const char* n : charges) {
    Item item;
    header("ItemOtherChargeRet", item, n, nullptr);
    item.price = rng_.range(500, 5000);
    item.desc = n;
    item.taxable = false;
    fullNameAndParent(item, nullptr);
    itemTaxCodes(nonTaxCode_);
    open("SalesOrPurchase");
    el("Desc", item.desc);
    amt("Price", item.price);
    // The last income account, Freight Income.
    ref("AccountRef", incomeAccounts_.back());
    close("SalesOrPurchase");
    if (!endRecord("ItemOtherChargeRet")) return false;
    saleItems_.push_back(item);
  }

  // Ten stocked items; their cost is 55 % of the price (25000 gives 13750), the same rate purchase
  // orders, bills, receipts and adjustments use.
  const std::array<const char*, 10> inventory = {"Cabinet Pulls", "Door Frame",    "Hinges",   "Light Fixture",
                                                 "Pipe Fitting",  "Shelf Bracket", "Tile Box", "Valve",
                                                 "Wire Spool",    "Window Pane"};
  for (const char* n : inventory) {
    Item item;
    header("ItemInventoryRet", item, n, nullptr);
    item.price = rng_.range(200, 25000);
    item.desc = n;
    fullNameAndParent(item, nullptr);
    itemTaxCodes(taxCode_);
    el("SalesDesc", item.desc);
    amt("SalesPrice", item.price);
    ref("IncomeAccountRef", incomeAccounts_.front());
    el("PurchaseDesc", item.desc);
    amt("PurchaseCost", item.price * 55 / 100);
    ref("COGSAccountRef", cogs_);
    if (!vendors_.empty()) ref("PrefVendorRef", rng_.pick(vendors_));
    ref("AssetAccountRef", inventoryAsset_);
    num("ReorderPoint", rng_.range(5, 50));
    num("QuantityOnHand", rng_.range(0, 400));
    amt("AverageCost", item.price * 55 / 100);
    num("QuantityOnOrder", rng_.range(0, 100));
    num("QuantityOnSalesOrder", rng_.range(0, 40));
    customField();
    if (!endRecord("ItemInventoryRet")) return false;
    inventoryItems_.push_back(item);
    saleItems_.push_back(item);
  }

  const std::array<const char*, 2> assemblies = {"Door Kit", "Lighting Kit"};
  for (const char* n : assemblies) {
    Item item;
    header("ItemInventoryAssemblyRet", item, n, nullptr);
    item.price = rng_.range(15000, 60000);
    item.desc = QByteArray(n) + ", assembled";
    fullNameAndParent(item, nullptr);
    itemTaxCodes(taxCode_);
    el("SalesDesc", item.desc);
    amt("SalesPrice", item.price);
    ref("IncomeAccountRef", incomeAccounts_.front());
    ref("COGSAccountRef", cogs_);
    ref("AssetAccountRef", inventoryAsset_);
    num("BuildPoint", rng_.range(2, 10));
    num("QuantityOnHand", rng_.range(0, 30));
    amt("AverageCost", item.price / 2);
    for (int k = 0; k < 3; ++k) {
      open("ItemInventoryAssemblyLine");
      // Three members each: Door Kit uses inventory items 0, 3 and 6, Lighting Kit 1, 4 and 7, by
      // the first letter of the name.
      ref("ItemInventoryRef", inventoryItems_[(k * 3 + (n[0] == 'L' ? 1 : 0)) % inventoryItems_.size()]);
      num("Quantity", rng_.range(1, 6));
      close("ItemInventoryAssemblyLine");
    }
    if (!endRecord("ItemInventoryAssemblyRet")) return false;
    saleItems_.push_back(item);
  }

  const std::array<const char*, 2> assets = {"Delivery Van", "Table Saw"};
  // Fixed assets are written but kept nowhere, so no transaction refers to them; depreciation is a
  // fifth: cost 100000 gives 20000 and a book value of 80000.
  for (const char* n : assets) {
    Item item;
    header("ItemFixedAssetRet", item, n, nullptr);
    flag("IsActive", true);
    el("AcquiredAs", "New");
    el("PurchaseDesc", n);
    const qint64 bought = listDay();
    el("PurchaseDate", dateText(bought));
    const qint64 cost = rng_.range(50000, 3500000);
    amt("PurchaseCost", cost);
    if (!vendors_.empty()) el("VendorOrPayeeName", rng_.pick(vendors_).fullName);
    ref("AssetAccountRef", fixedAssetAccount_);
    el("AssetDesc", QByteArray(n) + " used by the field crew");
    el("Location", "Main yard");
    el("SerialNumber", "SN" + QByteArray::number(rng_.range(100000, 999999)));
    el("WarrantyExpDate", dateText(bought + 3 * 365));
    el("AssetNumber", QByteArray::number(rng_.range(1, 99)));
    amt("CostBasis", cost);
    amt("YearEndAccumulatedDepreciation", cost / 5);
    amt("YearEndBookValue", cost - cost / 5);
    if (!endRecord("ItemFixedAssetRet")) return false;
  }

  {
    // Records of subtotal, discount and payment items; none is kept, so documents never put them
    // on a line.
    Item item;
    header("ItemSubtotalRet", item, "Subtotal", nullptr);
    flag("IsActive", true);
    el("ItemDesc", "Subtotal of the lines above");
    if (!endRecord("ItemSubtotalRet")) return false;
  }
  const std::array<std::array<const char*, 2>, 2> discounts = {
      {{"Loyalty Discount", "10.0"}, {"Promo Discount", "25.00"}}};
  for (const auto& d : discounts) {
    Item item;
    header("ItemDiscountRet", item, d[0], nullptr);
    fullNameAndParent(item, nullptr);
    el("ItemDesc", d[0]);
    ref(canadian_ ? "TaxCodeRef" : "SalesTaxCodeRef", nonTaxCode_);
    // Loyalty is written as a percent, the other discount as an amount.
    if (QByteArray(d[0]).startsWith("Loyalty"))
      el("DiscountRatePercent", d[1]);
    else
      el("DiscountRate", d[1]);
    ref("AccountRef", incomeAccounts_.front());
    if (!endRecord("ItemDiscountRet")) return false;
  }
  {
    Item item;
    header("ItemPaymentRet", item, "Deposit Received", nullptr);
    flag("IsActive", true);
    el("ItemDesc", "Customer deposit");
    ref("DepositToAccountRef", undeposited_);
    // The first payment method, Check, which run adds before anything else reads payMethods_.
    ref("PaymentMethodRef", payMethods_.front());
    if (!endRecord("ItemPaymentRet")) return false;
  }
  // Two groups with fixed members: Install Package is the third inventory item with the first
  // service, Service Bundle the seventh and eighth services; they need the tables above to be at
  // least that long.
  for (int g = 0; g < 2; ++g) {
    Item item;
    header("ItemGroupRet", item, g == 0 ? "Install Package" : "Service Bundle", nullptr);
    flag("IsActive", true);
    item.desc = g == 0 ? "Parts with installation" : "Inspection and maintenance";
    el("ItemDesc", item.desc);
    flag("IsPrintItemsInGroup", g == 0);
    const Item& first = g == 0 ? inventoryItems_[2] : serviceItems_[6];
    const Item& second = g == 0 ? serviceItems_[0] : serviceItems_[7];
    for (const Item* member : {&first, &second}) {
      open("ItemGroupLine");
      ref("ItemRef", *member);
      num("Quantity", 1);
      close("ItemGroupLine");
    }
    if (!endRecord("ItemGroupRet")) return false;
    // A group item keeps price 0; sales documents price group lines from their members.
    groupItems_.push_back(item);
  }
  return true;
}

// One document line: Amount is rate times quantity, the tax code follows the item's taxable flag,
// and non-taxable lines on invoices, sales receipts and credit memos also carry a ServiceDate.
void Generator::salesLine(const char* n, Sales kind, const Item& item, int quantity, qint64 created, qint64 day) {
  open(n);
  el("TxnLineID", lineId(created));
  ref("ItemRef", item);
  el("Desc", item.desc);
  num("Quantity", quantity);
  amt("Rate", item.price);
  if (rng_.chance(20)) ref("ClassRef", rng_.pick(classes_));
  amt("Amount", item.price * quantity);
  if (kind == Sales::Invoice || kind == Sales::SalesReceipt || kind == Sales::CreditMemo)
    if (item.taxable == false) el("ServiceDate", dateText(day));
  ref(canadian_ ? "TaxCodeRef" : "SalesTaxCodeRef", item.taxable ? taxCode_ : nonTaxCode_);
  if (kind == Sales::SalesOrder) {
    // A sales order line is either fully invoiced or not at all.
    num("Invoiced", rng_.chance(50) ? quantity : 0);
    flag("IsManuallyClosed", false);
  }
  // A batch number for 8 of 100 lines.
  if (rng_.chance(8)) dataExt("Batch", "B" + QByteArray::number(rng_.range(1000, 9999)));
  close(n);
}

bool Generator::salesDocs(Sales kind, int count) {
  // Rows follow the order of Sales, which the cast below indexes by; a new kind needs a row here
  // and a first reference number.
  const char* names[][3] = {{"InvoiceRet", "InvoiceLineRet", "InvoiceLineGroupRet"},
                            {"EstimateRet", "EstimateLineRet", "EstimateLineGroupRet"},
                            {"SalesOrderRet", "SalesOrderLineRet", "SalesOrderLineGroupRet"},
                            {"SalesReceiptRet", "SalesReceiptLineRet", "SalesReceiptLineGroupRet"},
                            {"CreditMemoRet", "CreditMemoLineRet", "CreditMemoLineGroupRet"}};
  const auto k = static_cast<int>(kind);
  const char* ret = names[k][0];
  // Reference numbers start per kind and rise with the index: invoices read 1001, 1002, and so on.
  const int firstRef[] = {1001, 501, 2001, 3001, 7001};
  // Only estimates, sales orders and invoices are kept, for invoices to link to and payments to
  // settle.
  std::vector<Txn>* keep = kind == Sales::Invoice      ? &invoices_
                           : kind == Sales::Estimate   ? &estimates_
                           : kind == Sales::SalesOrder ? &salesOrders_
                                                       : nullptr;
  if (keep) keep->reserve(count);
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    Txn t;
    t.id = txnId(created);
    t.date = dateText(day);
    t.ref = QByteArray::number(firstRef[k] + i);
    // customers_ must not be empty; run asks for at least 20.
    t.party = static_cast<int>(rng_.next() % customers_.size());
    const Party& customer = customers_[t.party];

    // Lines are drawn first: the totals come before them.
    struct Line {
      const Item* item;
      int quantity;
      bool group;
      std::array<const Item*, 2> members;
    };
    std::vector<Line> lines;
    const int lineCount = rng_.range(1, 5);
    qint64 subtotal = 0, taxable = 0;
    for (int l = 0; l < lineCount; ++l) {
      // A group line for 6 of 100 lines, always with quantity 1.
      const bool group = rng_.chance(6);
      const Item* item = group ? &rng_.pick(groupItems_) : &rng_.pick(saleItems_);
      const int quantity = group ? 1 : rng_.range(1, 12);
      // members defaults to the item twice so the array is never left unset; only group lines use
      // it.
      Line line{item, quantity, group, {item, item}};
      if (group) {
        const Item* first = &rng_.pick(serviceItems_);
        const Item* second = &rng_.pick(serviceItems_);
        line.members = {first, second};
      }
      // A group counts both members at quantity 1, an ordinary line its item alone, the null entry
      // being skipped. A taxable item at 1000 times 3 and a service at 7500 give subtotal 10500
      // and taxable 3000.
      for (const Item* counted : group ? line.members : std::array<const Item*, 2>{item, nullptr}) {
        if (!counted) continue;
        subtotal += counted->price * quantity;
        if (counted->taxable) taxable += counted->price * quantity;
      }
      lines.push_back(line);
    }
    // US: one sales tax of 8.75 %; Canadian: GST 7 % and PST 8 % on the taxable lines.
    const bool taxed = rng_.chance(85);
    // Integer division truncates: taxable 3000 gives a US tax of 262, or Canadian 210 and 240; 15
    // of 100 documents carry no tax at all.
    const qint64 tax1 = taxed ? taxable * (canadian_ ? 700 : 875) / 10000 : 0;
    const qint64 tax2 = taxed && canadian_ ? taxable * 800 / 10000 : 0;
    t.amount = subtotal + tax1 + tax2;

    open(ret);
    txnHeader(t.id, created, modified);
    ref("CustomerRef", customer);
    if (rng_.chance(30)) ref("ClassRef", rng_.pick(classes_));
    // Only invoices and credit memos name the receivables account.
    if (kind == Sales::Invoice || kind == Sales::CreditMemo) ref("ARAccountRef", ar_);
    ref("TemplateRef", template_);
    el("TxnDate", t.date);
    el("RefNumber", t.ref);
    address("BillAddress", customer);
    if (kind != Sales::Estimate) address("ShipAddress", customer);
    if (kind == Sales::Estimate) flag("IsActive", rng_.chance(80));
    if (kind == Sales::Invoice || kind == Sales::CreditMemo || kind == Sales::SalesReceipt)
      flag("IsPending", rng_.chance(3));
    if (kind == Sales::Invoice) flag("IsFinanceCharge", false);
    if (kind == Sales::SalesReceipt) {
      el("CheckNumber", QByteArray::number(rng_.range(100, 9999)));
      ref("PaymentMethodRef", rng_.pick(payMethods_));
    } else if (rng_.chance(40)) {
      el("PONumber", "PO-" + QByteArray::number(rng_.range(1000, 99999)));
    }
    if (kind != Sales::SalesReceipt) ref("TermsRef", rng_.pick(terms_));
    // Sales receipts are due on the day itself, the other kinds 30 days later.
    el("DueDate", dateText(day + (kind == Sales::SalesReceipt ? 0 : 30)));
    if (rng_.chance(60)) ref("SalesRepRef", rng_.pick(reps_));
    if (kind != Sales::Estimate && rng_.chance(70)) {
      el("ShipDate", dateText(day + rng_.range(0, 5)));
      ref("ShipMethodRef", rng_.pick(shipMethods_));
    }
    amt("Subtotal", subtotal);
    // US documents carry one tax item and rate in the header; Canadian ones write Tax1Total and
    // Tax2Total after the lines instead.
    if (!canadian_) {
      ref("ItemSalesTaxRef", salesTaxItems_.front());
      el("SalesTaxPercentage", taxed ? "8.75" : "0.00");
      amt("SalesTaxTotal", tax1);
    }
    // Invoices omit TotalAmount; their total shows in AppliedAmount or BalanceRemaining.
    if (kind != Sales::Invoice) amt("TotalAmount", t.amount);
    if (kind == Sales::SalesOrder) {
      flag("IsManuallyClosed", rng_.chance(5));
      flag("IsFullyInvoiced", rng_.chance(50));
    }
    bool paid = false;
    if (kind == Sales::CreditMemo) amt("CreditRemaining", rng_.chance(50) ? 0 : t.amount);
    if (kind == Sales::Invoice) {
      // A paid invoice has the negated total applied and nothing remaining; an unpaid one the
      // reverse.
      paid = rng_.chance(70);
      amt("AppliedAmount", paid ? -t.amount : 0);
      amt("BalanceRemaining", paid ? 0 : t.amount);
    }
    if (rng_.chance(40)) el("Memo", rng_.pick(kMemo));
    if (kind == Sales::Invoice) flag("IsPaid", paid);
    if (rng_.chance(50)) ref("CustomerMsgRef", rng_.pick(messages_));
    if (kind != Sales::Estimate) flag("IsToBePrinted", rng_.chance(30));
    if (!canadian_) ref("CustomerSalesTaxCodeRef", taxed ? taxCode_ : nonTaxCode_);
    // Invoices may come from an estimate or a sales order of the same customer's period.
    if (kind == Sales::Invoice && rng_.chance(20)) {
      // The chance for the source kind is drawn even when that kind has no documents, in which
      // case no link is written.
      const std::vector<Txn>& from = rng_.chance(50) ? estimates_ : salesOrders_;
      if (!from.empty()) {
        // The source sits at the same fraction of its list as the invoice does in its run: 20
        // estimates, 100 invoices and invoice 50 pick estimate 10.
        const std::size_t at =
            std::min(from.size() - 1, static_cast<std::size_t>(i) * from.size() / std::max(count, 1));
        const Txn& source = from[at];
        open("LinkedTxn");
        el("TxnID", source.id);
        // The kind is told by which vector from is bound to.
        el("TxnType", &from == &estimates_ ? "Estimate" : "SalesOrder");
        el("TxnDate", source.date);
        el("RefNumber", source.ref);
        el("LinkType", "QUANTYPE");
        amt("Amount", source.amount);
        close("LinkedTxn");
      }
    }
    // Lines are written after the header fields, in the order they were drawn; a group line wraps
    // its members, each written as a line of quantity 1, with the sum of their prices as
    // TotalAmount.
    for (const Line& line : lines) {
      if (!line.group) {
        salesLine(names[k][1], kind, *line.item, line.quantity, created, day);
        continue;
      }
      open(names[k][2]);
      el("TxnLineID", lineId(created));
      ref("ItemGroupRef", *line.item);
      el("Desc", line.item->desc);
      num("Quantity", 1);
      flag("IsPrintItemsInGroup", true);
      amt("TotalAmount", line.members[0]->price + line.members[1]->price);
      for (const Item* member : line.members) salesLine(names[k][1], kind, *member, 1, created, day);
      close(names[k][2]);
    }
    if (canadian_) {
      amt("Tax1Total", tax1);
      amt("Tax2Total", tax2);
    }
    if (rng_.chance(25)) dataExt("Project Code", "PRJ-" + QByteArray::number(rng_.range(100, 999)));
    if (!endRecord(ret)) return false;
    // Stored after the record was written; the Txn keeps its customer index for payments.
    if (keep) keep->push_back(std::move(t));
  }
  return true;
}

// Must run after items() and vendors(); its documents are kept for bills and item receipts to link
// to.
bool Generator::purchaseOrders(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    Txn t;
    t.id = txnId(created);
    t.date = dateText(day);
    t.ref = QByteArray::number(4001 + i);
    t.party = static_cast<int>(rng_.next() % vendors_.size());
    const Party& vendor = vendors_[t.party];
    std::vector<std::pair<const Item*, int>> lines;
    // One to four lines, counting down; the total adds cost at 55 % of price times quantity, e.g.
    // price 1000 and 10 units give 5500.
    for (int l = rng_.range(1, 4); l > 0; --l) {
      const Item& item = rng_.pick(inventoryItems_);
      lines.emplace_back(&item, rng_.range(5, 60));
      t.amount += item.price * 55 / 100 * lines.back().second;
    }
    open("PurchaseOrderRet");
    txnHeader(t.id, created, modified);
    ref("VendorRef", vendor);
    if (rng_.chance(20)) ref("ClassRef", rng_.pick(classes_));
    ref("TemplateRef", template_);
    el("TxnDate", t.date);
    el("RefNumber", t.ref);
    address("VendorAddress", vendor);
    ref("TermsRef", rng_.pick(terms_));
    el("DueDate", dateText(day + 30));
    el("ExpectedDate", dateText(day + rng_.range(5, 20)));
    ref("ShipMethodRef", rng_.pick(shipMethods_));
    amt("TotalAmount", t.amount);
    flag("IsManuallyClosed", rng_.chance(5));
    flag("IsFullyReceived", rng_.chance(60));
    if (rng_.chance(30)) el("Memo", rng_.pick(kMemo));
    flag("IsToBePrinted", rng_.chance(40));
    for (const auto& [item, quantity] : lines) {
      open("PurchaseOrderLineRet");
      el("TxnLineID", lineId(created));
      ref("ItemRef", *item);
      el("Desc", item->desc);
      num("Quantity", quantity);
      amt("Rate", item->price * 55 / 100);
      amt("Amount", item->price * 55 / 100 * quantity);
      // A line is either received in full or not at all.
      num("ReceivedQuantity", rng_.chance(60) ? quantity : 0);
      flag("IsManuallyClosed", false);
      if (canadian_) ref("TaxCodeRef", taxCode_);
      close("PurchaseOrderLineRet");
    }
    if (rng_.chance(20)) dataExt("Buyer", rng_.pick(kFirst));
    if (!endRecord("PurchaseOrderRet")) return false;
    purchaseOrders_.push_back(std::move(t));
  }
  return true;
}

// Writes one to three expense lines of 15.00 to 2,500.00 and returns their sum; customerChance is
// the percent of lines billed to a customer.
qint64 Generator::expenseLines(qint64 created, int customerChance) {
  qint64 total = 0;
  for (int l = rng_.range(1, 3); l > 0; --l) {
    const qint64 amount = rng_.range(1500, 250000);
    total += amount;
    open("ExpenseLineRet");
    el("TxnLineID", lineId(created));
    ref("AccountRef", rng_.pick(expenseAccounts_));
    amt("Amount", amount);
    if (rng_.chance(40)) el("Memo", rng_.pick(kMemo));
    const bool billable = rng_.chance(customerChance);
    if (billable) ref("CustomerRef", rng_.pick(customers_));
    if (rng_.chance(20)) ref("ClassRef", rng_.pick(classes_));
    el("BillableStatus", billable ? "Billable" : "NotBillable");
    if (canadian_) ref("TaxCodeRef", taxCode_);
    close("ExpenseLineRet");
  }
  return total;
}

// One of six vendor-side documents; Check and the two card kinds are paid to a payee from an
// account, the others are owed to a vendor through accounts payable.
bool Generator::vendorDocs(Vendorish kind, int count) {
  const char* rets[] = {"BillRet",  "ItemReceiptRet",      "VendorCreditRet",
                        "CheckRet", "CreditCardChargeRet", "CreditCardCreditRet"};
  const char* ret = rets[static_cast<int>(kind)];
  const bool payee =
      kind == Vendorish::Check || kind == Vendorish::CreditCardCharge || kind == Vendorish::CreditCardCredit;
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    Txn t;
    t.id = txnId(created);
    t.date = dateText(day);
    t.party = static_cast<int>(rng_.next() % vendors_.size());
    const Party* party = &vendors_[t.party];
    // Checks may go to an other name (15 of 100) and then to an employee (10 of 100), the later
    // choice winning; each chance is drawn even when its list is empty. t.party keeps the vendor's
    // index either way.
    if (kind == Vendorish::Check && rng_.chance(15) && !otherNames_.empty()) party = &rng_.pick(otherNames_);
    if (kind == Vendorish::Check && rng_.chance(10) && !employees_.empty()) party = &rng_.pick(employees_);
    // Checks number from 5001, bills read "INV-" and five digits, the other kinds a bare number.
    t.ref = kind == Vendorish::Check  ? QByteArray::number(5001 + i)
            : kind == Vendorish::Bill ? "INV-" + QByteArray::number(rng_.range(10000, 99999))
                                      : QByteArray::number(rng_.range(100, 99999));

    // Body first into a side buffer: the totals precede the lines.
    QByteArray head;
    // While b_ is swapped out no endRecord runs, so no flush can send half a record.
    head.swap(b_);
    const qint64 expense = expenseLines(created, payee ? 10 : 25);
    qint64 itemTotal = 0;
    // Checks carry item lines only 40 of 100 times; the other kinds always draw a count, which may
    // be 0.
    if (kind != Vendorish::Check || rng_.chance(40)) {
      for (int l = rng_.range(0, 3); l > 0; --l) {
        const Item& item = rng_.pick(inventoryItems_);
        const int quantity = rng_.range(1, 40);
        const qint64 cost = item.price * 55 / 100;
        itemTotal += cost * quantity;
        open("ItemLineRet");
        el("TxnLineID", lineId(created));
        ref("ItemRef", item);
        el("Desc", item.desc);
        num("Quantity", quantity);
        amt("Cost", cost);
        amt("Amount", cost * quantity);
        el("BillableStatus", "NotBillable");
        if (canadian_) ref("TaxCodeRef", taxCode_);
        close("ItemLineRet");
      }
    }
    QByteArray lines;
    // lines takes the rendered lines and b_ gets its earlier content back, ready for the record's
    // opening tag.
    lines.swap(b_);
    b_.swap(head);
    t.amount = expense + itemTotal;

    open(ret);
    txnHeader(t.id, created, modified);
    if (payee) {
      ref("AccountRef", kind == Vendorish::Check ? rng_.pick(bankAccounts_) : creditCard_);
      ref("PayeeEntityRef", *party);
      // A check writes RefNumber before TxnDate; the card kinds write it after Amount.
      if (kind == Vendorish::Check) {
        el("RefNumber", t.ref);
        el("TxnDate", t.date);
      } else {
        el("TxnDate", t.date);
      }
      amt("Amount", t.amount);
      if (kind != Vendorish::Check) el("RefNumber", t.ref);
      if (rng_.chance(40)) el("Memo", rng_.pick(kMemo));
      if (kind == Vendorish::Check) {
        open("Address");
        // A check's address starts with the payee's full name instead of company or person.
        el("Addr1", party->fullName);
        el("Addr2", party->addr1);
        el("City", party->city);
        el(canadian_ ? "Province" : "State", party->state);
        el("PostalCode", party->zip);
        close("Address");
        flag("IsToBePrinted", rng_.chance(20));
      }
    } else {
      ref("VendorRef", *party);
      ref("APAccountRef", ap_);
      el("TxnDate", t.date);
      if (kind == Vendorish::Bill) {
        el("DueDate", dateText(day + 30));
        amt("AmountDue", t.amount);
      }
      if (kind == Vendorish::ItemReceipt) amt("TotalAmount", t.amount);
      if (kind == Vendorish::VendorCredit) amt("CreditAmount", t.amount);
      el("RefNumber", t.ref);
      if (kind == Vendorish::Bill) ref("TermsRef", rng_.pick(terms_));
      if (rng_.chance(40)) el("Memo", rng_.pick(kMemo));
      if (kind == Vendorish::Bill) flag("IsPaid", rng_.chance(70));
      // A receipt or bill with item lines links, half the time, to the purchase order at the same
      // fraction of that list as this document is of its own.
      if (kind != Vendorish::VendorCredit && itemTotal > 0 && !purchaseOrders_.empty() && rng_.chance(50)) {
        const Txn& po = purchaseOrders_[std::min(
            purchaseOrders_.size() - 1, static_cast<std::size_t>(i) * purchaseOrders_.size() / std::max(count, 1))];
        open("LinkedTxn");
        el("TxnID", po.id);
        el("TxnType", "PurchaseOrder");
        el("TxnDate", po.date);
        el("RefNumber", po.ref);
        el("LinkType", "QUANTYPE");
        amt("Amount", po.amount);
        close("LinkedTxn");
      }
    }
    // The lines saved earlier go after the header fields.
    b_ += lines;
    if (canadian_) {
      // The total is taken to include 7 % tax: 10700 gives 700.
      amt("Tax1Total", t.amount * 7 / 107);
      amt("Tax2Total", 0);
    }
    // Bills and vendor credits are fully open for 40 of 100 documents and closed otherwise.
    if (kind == Vendorish::Bill || kind == Vendorish::VendorCredit) amt("OpenAmount", rng_.chance(60) ? 0 : t.amount);
    if (rng_.chance(15)) dataExt("Approved By", rng_.pick(kFirst));
    if (!endRecord(ret)) return false;
    // Only bills are kept, for bill payments.
    if (kind == Vendorish::Bill) bills_.push_back(std::move(t));
  }
  return true;
}

// Pays whole bills by check or card; the bill is picked at the same fraction of bills_ as the
// payment of its run, so with more payments than bills one bill may be paid twice. With no bills
// nothing is written.
bool Generator::billPayments(bool check, int count) {
  const char* ret = check ? "BillPaymentCheckRet" : "BillPaymentCreditCardRet";
  for (int i = 0; i < count && !bills_.empty(); ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    const Txn& bill =
        bills_[std::min(bills_.size() - 1, static_cast<std::size_t>(i) * bills_.size() / std::max(count, 1))];
    open(ret);
    txnHeader(txnId(created), created, modified);
    // A bill's party always indexes vendors_, since only checks change their payee.
    ref("PayeeEntityRef", vendors_[bill.party]);
    ref("APAccountRef", ap_);
    el("TxnDate", dateText(day));
    ref(check ? "BankAccountRef" : "CreditCardAccountRef", check ? bankAccounts_.front() : creditCard_);
    amt("Amount", bill.amount);
    // Bill payments by check number from 9001, by card from 12001.
    el("RefNumber", QByteArray::number((check ? 9001 : 12001) + i));
    if (rng_.chance(30)) el("Memo", "Payment of " + bill.ref);
    if (check) {
      address("Address", vendors_[bill.party]);
      flag("IsToBePrinted", rng_.chance(30));
    }
    open("AppliedToTxnRet");
    el("TxnID", bill.id);
    el("TxnType", "Bill");
    el("TxnDate", bill.date);
    el("RefNumber", bill.ref);
    amt("BalanceRemaining", 0);
    amt("Amount", bill.amount);
    close("AppliedToTxnRet");
    if (!endRecord(ret)) return false;
  }
  return true;
}

// Settles invoices in full: the one at the payment's fraction of invoices_, plus, for 25 of 100
// payments, the one before it when the customer is the same. With no invoices nothing is written.
bool Generator::receivePayments(int count) {
  for (int i = 0; i < count && !invoices_.empty(); ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    const std::size_t at =
        std::min(invoices_.size() - 1, static_cast<std::size_t>(i) * invoices_.size() / std::max(count, 1));
    const Txn& invoice = invoices_[at];
    std::vector<const Txn*> applied{&invoice};
    // The chance is drawn only when an earlier invoice exists, and before the customers are
    // compared.
    if (at > 0 && rng_.chance(25) && invoices_[at - 1].party == invoice.party) applied.push_back(&invoices_[at - 1]);
    qint64 total = 0;
    for (const Txn* t : applied) total += t->amount;
    Txn p;
    p.id = txnId(created);
    p.date = dateText(day);
    p.ref = QByteArray::number(rng_.range(1000, 99999));
    p.amount = total;
    p.party = invoice.party;
    open("ReceivePaymentRet");
    txnHeader(p.id, created, modified);
    ref("CustomerRef", customers_[invoice.party]);
    ref("ARAccountRef", ar_);
    el("TxnDate", p.date);
    el("RefNumber", p.ref);
    amt("TotalAmount", total);
    ref("PaymentMethodRef", rng_.pick(payMethods_));
    if (rng_.chance(20)) el("Memo", "Thank you");
    ref("DepositToAccountRef", undeposited_);
    amt("UnusedPayment", 0);
    amt("UnusedCredits", 0);
    for (const Txn* t : applied) {
      open("AppliedToTxnRet");
      el("TxnID", t->id);
      el("TxnType", "Invoice");
      el("TxnDate", t->date);
      el("RefNumber", t->ref);
      amt("BalanceRemaining", 0);
      amt("Amount", t->amount);
      close("AppliedToTxnRet");
    }
    if (!endRecord("ReceivePaymentRet")) return false;
    // Kept for deposits, with the customer's index and the payment's reference.
    payments_.push_back(std::move(p));
  }
  return true;
}

// Statement charges for a service item; half are paid and show no balance, and the bill date is
// the day after.
bool Generator::charges(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    const Item& item = rng_.pick(serviceItems_);
    const int quantity = rng_.range(1, 8);
    const bool paid = rng_.chance(50);
    open("ChargeRet");
    txnHeader(txnId(created), created, modified);
    ref("CustomerRef", rng_.pick(customers_));
    el("TxnDate", dateText(day));
    el("RefNumber", "SC-" + QByteArray::number(100 + i));
    ref("ItemRef", item);
    num("Quantity", quantity);
    amt("Rate", item.price);
    amt("Amount", item.price * quantity);
    amt("BalanceRemaining", paid ? 0 : item.price * quantity);
    el("Desc", item.desc);
    ref("ARAccountRef", ar_);
    if (rng_.chance(20)) ref("ClassRef", rng_.pick(classes_));
    el("BilledDate", dateText(day + 1));
    el("DueDate", dateText(day + 30));
    flag("IsPaid", paid);
    if (!endRecord("ChargeRet")) return false;
  }
  return true;
}

// Each entry debits an expense account and credits a bank account by the same amount, so it always
// balances.
bool Generator::journalEntries(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    const qint64 amount = rng_.range(5000, 500000);
    open("JournalEntryRet");
    txnHeader(txnId(created), created, modified);
    el("TxnDate", dateText(day));
    el("RefNumber", "JE-" + QByteArray::number(1 + i));
    el("Memo", rng_.chance(50) ? "Month-end accrual" : "Reclassification");
    flag("IsAdjustment", rng_.chance(30));
    for (int side = 0; side < 2; ++side) {
      const char* n = side == 0 ? "JournalDebitLine" : "JournalCreditLine";
      open(n);
      el("TxnLineID", lineId(created));
      ref("AccountRef", side == 0 ? rng_.pick(expenseAccounts_) : rng_.pick(bankAccounts_));
      amt("Amount", amount);
      el("Memo", side == 0 ? "Expense" : "Funding");
      // Only the debit side may name a vendor.
      if (side == 0 && rng_.chance(30)) ref("EntityRef", rng_.pick(vendors_));
      close(n);
    }
    if (!endRecord("JournalEntryRet")) return false;
  }
  return true;
}

// Deposits a payment at the deposit's fraction of payments_, sometimes with the next one as well,
// plus other income; the total adds them all.
bool Generator::deposits(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    std::vector<const Txn*> paid;
    if (!payments_.empty()) {
      const std::size_t at =
          std::min(payments_.size() - 1, static_cast<std::size_t>(i) * payments_.size() / std::max(count, 1));
      paid.push_back(&payments_[at]);
      if (at + 1 < payments_.size() && rng_.chance(50)) paid.push_back(&payments_[at + 1]);
    }
    // Other income for 30 of 100 deposits and for every deposit with no payment; the chance is
    // drawn first, so each deposit uses it.
    const qint64 other = rng_.chance(30) || paid.empty() ? rng_.range(1000, 90000) : 0;
    qint64 total = other;
    for (const Txn* p : paid) total += p->amount;
    open("DepositRet");
    txnHeader(txnId(created), created, modified);
    el("TxnDate", dateText(day));
    ref("DepositToAccountRef", rng_.pick(bankAccounts_));
    el("Memo", "Deposit");
    amt("DepositTotal", total);
    for (const Txn* p : paid) {
      open("DepositLineRet");
      el("TxnType", "ReceivePayment");
      el("TxnID", p->id);
      el("TxnLineID", lineId(created));
      ref("EntityRef", customers_[p->party]);
      ref("AccountRef", undeposited_);
      el("CheckNumber", p->ref);
      ref("PaymentMethodRef", payMethods_.front());
      amt("Amount", p->amount);
      close("DepositLineRet");
    }
    // The drawn amount is at least 1000, so a line is written exactly when it was drawn.
    if (other > 0) {
      open("DepositLineRet");
      el("TxnLineID", lineId(created));
      ref("AccountRef", incomeAccounts_.back());
      el("Memo", "Interest and refunds");
      amt("Amount", other);
      close("DepositLineRet");
    }
    if (!endRecord("DepositRet")) return false;
  }
  return true;
}

// Each line changes the count by -6 to 4, never 0: a drawn 0 becomes -1, making -1 the likeliest;
// the value is that count at 55 % of price.
bool Generator::inventoryAdjustments(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    open("InventoryAdjustmentRet");
    txnHeader(txnId(created), created, modified);
    ref("AccountRef", cogs_);
    el("TxnDate", dateText(day));
    el("RefNumber", "ADJ-" + QByteArray::number(1 + i));
    if (rng_.chance(20)) ref("CustomerRef", rng_.pick(customers_));
    el("Memo", rng_.chance(50) ? "Cycle count" : "Damaged stock");
    for (int l = rng_.range(1, 3); l > 0; --l) {
      const Item& item = rng_.pick(inventoryItems_);
      const int difference = rng_.range(-6, 4);
      open("InventoryAdjustmentLineRet");
      el("TxnLineID", lineId(created));
      ref("ItemRef", item);
      num("QuantityDifference", difference == 0 ? -1 : difference);
      amt("ValueDifference", item.price * 55 / 100 * (difference == 0 ? -1 : difference));
      close("InventoryAdjustmentLineRet");
    }
    if (!endRecord("InventoryAdjustmentRet")) return false;
  }
  return true;
}

// US only, since run skips it for Canadian companies: one line per sales tax item, paid to the
// first vendor from the first bank account, with lines rendered first as in vendorDocs.
bool Generator::salesTaxPayments(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    qint64 total = 0;
    QByteArray head;
    head.swap(b_);
    for (const Item& tax : salesTaxItems_) {
      const qint64 amount = rng_.range(5000, 300000);
      total += amount;
      open("SalesTaxPaymentCheckLineRet");
      el("TxnLineID", lineId(created));
      ref("ItemSalesTaxRef", tax);
      amt("Amount", amount);
      close("SalesTaxPaymentCheckLineRet");
    }
    QByteArray lines;
    lines.swap(b_);
    b_.swap(head);
    const Party& agency = vendors_.front();
    open("SalesTaxPaymentCheckRet");
    txnHeader(txnId(created), created, modified);
    ref("PayeeEntityRef", agency);
    el("TxnDate", dateText(day));
    ref("BankAccountRef", bankAccounts_.front());
    amt("Amount", total);
    el("RefNumber", QByteArray::number(15001 + i));
    el("Memo", "Sales tax for the quarter");
    address("Address", agency);
    flag("IsToBePrinted", rng_.chance(30));
    b_ += lines;
    if (!endRecord("SalesTaxPaymentCheckRet")) return false;
  }
  return true;
}

// Hours worked by an employee for a customer on a service, billable for 70 of 100 entries.
bool Generator::timeTracking(int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 day = dayOf(i, count);
    const auto [created, modified] = times(day);
    const Item& service = rng_.pick(serviceItems_);
    const bool billable = rng_.chance(70);
    open("TimeTrackingRet");
    txnHeader(txnId(created), created, modified);
    el("TxnDate", dateText(day));
    ref("EntityRef", rng_.pick(employees_));
    ref("CustomerRef", rng_.pick(customers_));
    ref("ItemServiceRef", service);
    amt("Rate", service.price);
    const int hours = rng_.range(0, 8);
    // Quarters of an hour; with 0 hours the minutes are 15 to 45, so no entry lasts zero time:
    // "PT0H15M0S" up to "PT8H45M0S".
    const int minutes = rng_.range(hours == 0 ? 1 : 0, 3) * 15;
    el("Duration", "PT" + QByteArray::number(hours) + 'H' + QByteArray::number(minutes) + "M0S");
    if (rng_.chance(20)) ref("ClassRef", rng_.pick(classes_));
    if (rng_.chance(40)) el("Notes", "On site with " + rng_.pick(customers_).first);
    flag("IsBillable", billable);
    flag("IsBilled", billable && rng_.chance(60));
    if (!endRecord("TimeTrackingRet")) return false;
  }
  return true;
}

bool Generator::run() {
  // Fixed refs first, since their ids follow the call order: "Residential" gets "10000-1040000000"
  // and the rest follow; customers, items and documents refer to them.
  for (const char* n : {"Residential", "Commercial", "Government"}) classes_.push_back(fixedRef(n));
  for (const char* n : {"Net 30", "Net 15", "Due on receipt", "2% 10 Net 30"}) terms_.push_back(fixedRef(n));
  for (const char* n : {"JH", "MP", "RS", "LT"}) reps_.push_back(fixedRef(n));
  for (const char* n : {"UPS", "Courier", "Our truck"}) shipMethods_.push_back(fixedRef(n));
  for (const char* n : {"Check", "Cash", "Visa", "MasterCard"}) payMethods_.push_back(fixedRef(n));
  for (const char* n : {"Thank you for your business.", "Please remit to the address above."})
    messages_.push_back(fixedRef(n));
  template_ = fixedRef("Product Invoice");

  // The header goes into the buffer and reaches the sink with the first chunk.
  b_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompanyFile Edition=\"" + QByteArray(canadian_ ? "CA" : "US") +
       "\">\n";
  const int size = std::max(options_.size, 1);
  // Weights of the transaction kinds add up to 103 in the US edition with the default invoice
  // count, so transactions number about size in all; each kind gets at least one. Size 2000 and
  // weight 20 give 388 invoices.
  auto share = [&](int weight) { return std::max(1, size * weight / 103); };
  // A non-negative invoices option overrides the share, 0 included.
  const int invoices = options_.invoices >= 0 ? options_.invoices : share(20);

  // Canadian tax codes get refs without records of their own, since salesTaxCodes is skipped
  // below.
  if (canadian_) {
    taxCode_ = fixedRef("G");
    nonTaxCode_ = fixedRef("E");
  }
  // && stops at the first failure, so a refused chunk ends the run there.
  if (!accounts() || (!canadian_ && !salesTaxCodes())) return false;
  // Size 2000 gives 66 vendors, 166 customers, 16 employees and 8 other names; the clamps keep
  // small and huge sizes within bounds.
  if (!vendors(std::clamp(size / 30, 8, 3000))) return false;
  if (!items()) return false;
  if (!customers(std::clamp(size / 12, 20, 10000))) return false;
  if (!employees(std::clamp(size / 120, 4, 300))) return false;
  if (!otherNames(std::clamp(size / 250, 3, 100))) return false;
  // Estimates and sales orders precede invoices, invoices precede payments and payments deposits,
  // purchase orders precede bills and receipts, and bills precede bill payments, so every vector
  // is filled before it is linked to.
  const bool ok = salesDocs(Sales::Estimate, share(5)) && salesDocs(Sales::SalesOrder, share(5)) &&
                  salesDocs(Sales::Invoice, invoices) && salesDocs(Sales::SalesReceipt, share(6)) &&
                  salesDocs(Sales::CreditMemo, share(3)) && receivePayments(share(10)) && charges(share(3)) &&
                  purchaseOrders(share(4)) && vendorDocs(Vendorish::Bill, share(8)) &&
                  vendorDocs(Vendorish::ItemReceipt, share(3)) && vendorDocs(Vendorish::VendorCredit, share(2)) &&
                  billPayments(true, share(6)) && billPayments(false, share(2)) &&
                  vendorDocs(Vendorish::Check, share(7)) && vendorDocs(Vendorish::CreditCardCharge, share(4)) &&
                  vendorDocs(Vendorish::CreditCardCredit, share(1)) && journalEntries(share(2)) && deposits(share(4)) &&
                  inventoryAdjustments(share(1)) && (canadian_ || salesTaxPayments(share(1))) && timeTracking(share(6));
  if (!ok) return false;
  // The closing tag and whatever is left in the buffer, however small, go out in one last sink
  // call.
  b_ += "</CompanyFile>\n";
  return sink_(b_);
}

}  // namespace

// A fixed seed and size; the other fields keep their defaults from Options.
Options sampleOptions() {
  Options options;
  options.seed = 20040315;
  options.size = 2000;
  return options;
}

// The sink always accepts, and run fails only when a sink call refuses, so its result carries
// nothing here and all holds the whole file.
QByteArray generateCompany(const Options& options) {
  QByteArray all;
  Generator generator(options, [&all](const QByteArray& chunk) {
    all += chunk;
    return true;
  });
  generator.run();
  return all;
}

// Writes through QSaveFile, which replaces the file only on commit; a short write makes the sink
// refuse, run stops at that flush, and the uncommitted file is discarded, leaving whatever was at
// the path before. error may be null.
bool writeCompanyFile(const QString& path, const Options& options, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  // A chunk counts as written only when every byte of it was.
  Generator generator(options, [&file](const QByteArray& chunk) { return file.write(chunk) == chunk.size(); });
  // commit is attempted only after run succeeded.
  if (!generator.run() || !file.commit()) {
    if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// Writes company.xml, then a state file that names it relative to the folder, so the state never
// names a company file that failed; returns the state file's path, or an empty string on failure
// with error set when given.
QString writeRunningCompany(const QString& folder, const Options& options, QString* error) {
  if (!writeCompanyFile(folder + QStringLiteral("/company.xml"), options, error)) return QString();
  const QString statePath = folder + QStringLiteral("/qbstate.json");
  QSaveFile state(statePath);
  // The state file also replaces an earlier one only on commit.
  if (!state.open(QIODevice::WriteOnly) ||
      state.write(R"({"running": true, "openCompany": "company.xml"})") < 0 || !state.commit()) {
    if (error) *error = QStringLiteral("Cannot write %1: %2").arg(statePath, state.errorString());
    return QString();
  }
  return statePath;
}

}  // namespace tools::companygen
