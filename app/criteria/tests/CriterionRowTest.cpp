// The criterion rows: operators and inputs per type and column, the Changed flag and Change,
// loading and reading rules, Clear, the number box's keys, number boxes without a number and the
// column combo's width.

#include "app/criteria/CriterionControl.h"
#include "app/criteria/FieldCriterionControl.h"
#include "app/criteria/ListCanvas.h"
#include "app/criteria/NarrowComboBox.h"
#include "app/criteria/txtRange.h"
#include "app/model/AppContext.h"
#include "app/model/TCObject.h"
#include "platform/widgets/Twips.h"

#include "EditorsTestSupport.h"
#include "InputsTestSupport.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace editorstest;
using namespace korcom01;
using platform::widgets::toTwips;

namespace {

// The five value inputs a row can show. shownInputs walks all of them, so an input missing from
// this list is never checked.
const char* const kInputs[] = {"txtString", "txtNumber", "txtRange", "txtList", "nbrList"};

// The names of the inputs that show (and are enabled); all others are hidden and disabled.
QStringList shownInputs(const QWidget& row) {
  QStringList shown;
  for (const char* name : kInputs) {
    QWidget* input = child(row, name);
    // Visibility is taken relative to the row, so the answer does not depend on whether the row's
    // own window is on screen. A visible input must also be enabled, and a hidden one disabled.
    EXPECT_EQ(input->isVisibleTo(&row), input->isEnabled()) << name;
    if (input->isVisibleTo(&row)) shown << name;
  }
  return shown;
}

// Maps an operator's text to the input it should show, or to an empty string when it needs no
// value. For example, "Is In" gives "nbrList" when numeric and "txtList" otherwise, while "Less
// Than" or "Equal" fall through to "txtNumber".
QString inputFor(const QString& operatorText, bool numeric) {
  if (operatorText == "Between") return "txtRange";
  if (operatorText == "Is In") return numeric ? "nbrList" : "txtList";
  if (QStringList{"Contains", "Starts With", "Ends With", "Spelled Like", "Whole Word"}.contains(operatorText))
    return "txtString";
  if (QStringList{"Is Empty", "True", "False"}.contains(operatorText)) return QString();
  return "txtNumber";
}

// Holds one data-type row and one field row, both shown. The field row is set to the invoice
// request type, so the columns used below ("Memo", "Sub Total", "Is Paid") are in its combo from
// the start.
class Rows : public ::testing::Test {
 protected:
  Rows() {
    row.show();
    field.setRequestType(kordocs::rtINV);
    field.show();
  }
  QComboBox* combo(QWidget& owner, const char* name) { return child<QComboBox>(owner, name); }
  // A user's choice: Qt's own selection signal runs.
  void choose(QWidget& owner, const char* name, const QString& text) {
    QComboBox* box = combo(owner, name);
    const int at = box->findText(text, Qt::MatchExactly);
    // A text the combo lacks fails the test and returns from this helper before the selection
    // changes.
    ASSERT_GE(at, 0) << text.toStdString();
    // setCurrentIndex emits the combo's own change signals, so the row's handlers run as they
    // would for a mouse choice.
    box->setCurrentIndex(at);
  }
  void type(QWidget& owner, const char* name, const QString& text) {
    auto* box = child<QLineEdit>(owner, name);
    // Focus comes first so the key clicks go through the line edit's key handling, including any
    // filtering the row applies.
    box->setFocus();
    QTest::keyClicks(box, text);
  }

  // The shell is declared first because members are built in declaration order and both rows take
  // shell.app() in their initialisers.
  EditorShell shell;
  CriterionControl row{shell.app()};
  FieldCriterionControl field{shell.app()};
};

TEST_F(Rows, EachTypeAndColumnOffersItsOperatorsAndEachOperatorItsInput) {
  const QStringList numbers{"Less Than", "Less Than or Equal", "Equal", "Greater Than or Equal",
                            "Greater Than", "Between", "Is In"};
  const QStringList texts{"Contains", "Is In", "Starts With", "Ends With", "Spelled Like", "Whole Word"};
  EXPECT_EQ(entries(combo(row, "cboDataType")),
            (QStringList{"Text", "Number", "Percent", "Price", "Quantity", "Amount"}));

  // Each case names the row to use, the entry to choose in cboDataType, the operators expected in
  // cboTrueCompare, and whether "Is In" should open the number list.
  const struct {
    bool fieldRow;
    QString choice;
    QStringList operators;
    bool numeric;
  } cases[] = {
      {false, "Number", numbers, true},       {false, "Percent", numbers, true},
      {false, "Price", numbers, true},        {false, "Quantity", numbers, true},
      {false, "Amount", numbers, true},       {false, "Text", texts, false},
      {true, "Sub Total", numbers, true},     {true, "Line Quantity", numbers, true},
      {true, "Sales Tax Percentage", numbers, true},
      {true, "Memo", texts + QStringList{"Is Empty"}, false},
      {true, "Is Paid", {"True", "False"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice.toStdString());
    // The cast gives both branches of the conditional one type, because the two row classes are
    // distinct.
    QWidget& owner = c.fieldRow ? static_cast<QWidget&>(field) : row;
    choose(owner, "cboDataType", c.choice);
    QComboBox* operators = combo(owner, "cboTrueCompare");
    EXPECT_TRUE(operators->isEnabled());
    // ASSERT rather than EXPECT, because the inner loop chooses each expected operator and would
    // only add noise on a wrong list.
    ASSERT_EQ(entries(operators), c.operators);
    for (const QString& op : c.operators) {
      choose(owner, "cboTrueCompare", op);
      const QString input = inputFor(op, c.numeric);
      // For "Is Empty", "True" and "False", inputFor returns an empty string, so no input may be
      // visible or enabled.
      EXPECT_EQ(shownInputs(owner), input.isEmpty() ? QStringList() : QStringList{input}) << op.toStdString();
    }
  }
  // Columns: only numbers, texts and true-or-false, in table order (no dates, no ids).
  const QStringList columns = entries(combo(field, "cboDataType"));
  // The heading is matched as exact text, including its double space.
  EXPECT_TRUE(columns.contains("Invoice  Number") && columns.contains("Is Paid"));
  EXPECT_FALSE(columns.contains("Transaction Date") || columns.contains("Transaction ID"));
  EXPECT_LT(columns.indexOf("Edit Sequence"), columns.indexOf("Transaction Number"));
}

// The compare box of both rows, in the row's own font: the closed box tells every operator apart
// (its text whole, or shortened in the middle with an ellipsis, within the box's text room), and
// the opened list shows every operator whole.
TEST_F(Rows, TheCompareBoxShowsWhichOperatorIsChosenClosedAndOpen) {
  for (const bool fieldRow : {false, true}) {
    SCOPED_TRACE(fieldRow ? "field row" : "data-type row");
    QWidget& owner = fieldRow ? static_cast<QWidget&>(field) : row;
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    choose(owner, "cboDataType", fieldRow ? "Sub Total" : "Amount");
    auto* box = child<NarrowComboBox>(owner, "cboTrueCompare");
    // The compare box is 1605 twips wide. The field row's label coordinates add the same 1605
    // twips between the compare box and the input.
    EXPECT_EQ(box->width(), platform::widgets::toPixels(1605));
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The text room is the width of the style's edit-field sub-control less two pixels. Every
    // closed text must fit in it when drawn in the box's font.
    const int room =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
    const QFontMetrics metrics(box->font());

    QStringList shown;
    QList<QImage> pictures;
    for (int at = 0; at < box->count(); ++at) {
      const QString text = box->itemText(at);
      SCOPED_TRACE(text.toStdString());
      box->setCurrentIndex(at);
      const QString closed = box->ShownText();
      EXPECT_LE(metrics.horizontalAdvance(closed), room);
      if (closed != text) {
        EXPECT_TRUE(closed.contains(QChar(0x2026)));
        // A shortened text keeps its last character. "Greater Than or Equal", for example, must
        // still end in "l", so the ellipsis stands somewhere before the end.
        EXPECT_EQ(closed.back(), text.back());
      }
      // No two operators may show the same closed text.
      EXPECT_FALSE(shown.contains(closed));
      shown << closed;
      const QImage picture = box->grab().toImage();
      // The painted pixels are compared too, so two operators must differ on screen and not only
      // in ShownText.
      EXPECT_FALSE(pictures.contains(picture));
      pictures << picture;
    }
    EXPECT_TRUE(shown.contains("Greater Than"));

    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int at = 0; at < box->count(); ++at) {
      const QModelIndex entry = box->model()->index(at, 0);
      // Each opened entry must be at least as wide as its size hint, so no operator is clipped in
      // the list.
      EXPECT_GE(list->visualRect(entry).width(), list->sizeHintForIndex(entry).width())
          << box->itemText(at).toStdString();
    }
    box->hidePopup();
  }
}

// Typing into the closed box goes by the list's order, which the program fixes; an operator typed
// whole is chosen even when a longer one begins with it, and a letter typed again goes on to the
// next operator that begins with it.
TEST_F(Rows, TypingIntoTheCompareBoxPicksTheOperatorTypedWhole) {
  // The numeric list order is Less Than, Less Than or Equal, Equal, Greater Than or Equal, Greater
  // Than, Between, Is In. So "Greater" lands on "Greater Than or Equal", the first match. "GG"
  // moves on to "Greater Than". A lone "g" from "Greater Than" wraps around to "Greater Than or
  // Equal". "x" matches nothing and leaves "Less Than" chosen.
  const struct {
    QString from;
    QString typed;
    QString chosen;
  } cases[] = {
      {"Less Than", "Greater", "Greater Than or Equal"},
      {"Less Than", "Greater Than", "Greater Than"},
      {"Less Than", "greater than", "Greater Than"},
      {"Less Than", "Greater Than o", "Greater Than or Equal"},
      {"Equal", "Less Than", "Less Than"},
      {"Greater Than", "Less Than or", "Less Than or Equal"},
      {"Less Than", "Between", "Between"},
      {"Less Than", "GG", "Greater Than"},
      {"Greater Than", "g", "Greater Than or Equal"},
      {"Less Than", "x", "Less Than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.from + " + " + c.typed).toStdString());
    CriterionControl fresh(shell.app());  // a new box: nothing typed into it before
    fresh.show();
    fresh.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    choose(fresh, "cboDataType", "Amount");
    choose(fresh, "cboTrueCompare", c.from);
    QComboBox* box = combo(fresh, "cboTrueCompare");
    box->setFocus();
    // The spy starts after the starting operator is chosen, so only the typing's Change signals
    // are counted.
    QSignalSpy changes(&fresh, &CriterionControl::Change);
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->currentText(), c.chosen);
    // The stored operand must be the chosen entry's value in the application's operator list, so
    // the combo text and the rule agree.
    EXPECT_EQ(fresh.Criterion().Operand(), shell.app().operatorList()->Item(c.chosen)->Value());
    // Change is raised exactly when typing moves the choice. The "x" case stays put and raises
    // none.
    EXPECT_EQ(changes.isEmpty(), c.chosen == c.from);
  }
}

TEST_F(Rows, AFreshRowShowsTextContainsAndHoldsDataOnlyOnceTextIsTyped) {
  EXPECT_EQ(combo(row, "cboDataType")->currentText(), "Text");
  EXPECT_EQ(combo(row, "cboTrueCompare")->currentText(), "Contains");
  EXPECT_EQ(shownInputs(row), QStringList{"txtString"});
  EXPECT_FALSE(row.Changed());
  // The AND/OR combo stays hidden until ShowBool, yet the row still reports "AND".
  EXPECT_FALSE(child(row, "cboAndOr")->isVisibleTo(&row));
  EXPECT_EQ(row.AndOr(), "AND");
  EXPECT_FALSE(row.ContainsData());
  type(row, "txtString", "   ");
  // Spaces alone hold no data.
  EXPECT_FALSE(row.ContainsData());
  type(row, "txtString", "x");
  EXPECT_TRUE(row.ContainsData());
  EXPECT_EQ(row.Criterion().DataType(), tctTEXT);
  EXPECT_EQ(row.Criterion().Operand(), tcCONTAINS);
  // The stored text keeps its leading spaces, so only the data check ignores them.
  EXPECT_EQ(row.Criterion().TextCompare().TextValue(), "   x");

  // A fresh field row offers columns but no operator until a column is chosen; "Is Empty",
  // "True" and "False" hold data without a value.
  FieldCriterionControl fresh{shell.app()};
  // Built without a request type, this row has no columns and a disabled compare box. The choices
  // below use the fixture's field row instead.
  EXPECT_EQ(combo(fresh, "cboDataType")->count(), 0);
  EXPECT_FALSE(combo(fresh, "cboTrueCompare")->isEnabled());
  EXPECT_FALSE(fresh.ContainsData());
  // Each pair is a column and an operator that takes no value.
  for (const auto& [column, op] : {std::pair{"Memo", "Is Empty"}, {"Is Paid", "True"}, {"Is Paid", "False"}}) {
    choose(field, "cboDataType", column);
    choose(field, "cboTrueCompare", op);
    EXPECT_TRUE(field.ContainsData()) << op;
  }
}

TEST_F(Rows, AUsersTypeChangeRaisesChangeTwiceAndTheAndOrChoiceNone) {
  QSignalSpy changes(&row, &CriterionControl::Change);
  row.ShowBool();
  EXPECT_TRUE(child(row, "cboAndOr")->isVisibleTo(&row));
  choose(row, "cboAndOr", "OR");
  // Choosing AND or OR raises no Change and leaves Changed false, although AndOr reports the new
  // choice.
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(row.Changed());
  EXPECT_EQ(row.AndOr(), "OR");

  choose(row, "cboDataType", "Amount");
  // The counts add up: two for the type change, then one for the operator, then one for the
  // range's lower bound set in code.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(row.Changed());
  choose(row, "cboTrueCompare", "Between");
  EXPECT_EQ(changes.count(), 3);
  child<txtRange>(row, "txtRange")->setFromNumber(5);
  EXPECT_EQ(changes.count(), 4);

  QSignalSpy fieldChanges(&field, &FieldCriterionControl::Change);
  choose(field, "cboDataType", "Memo");
  EXPECT_EQ(fieldChanges.count(), 2);
  type(field, "txtString", "ab");
  // Typing "ab" adds two Change signals, one per key.
  EXPECT_EQ(fieldChanges.count(), 4);
}

// Rules to load: one per input, the values typed as the database gives them back.
struct Sample {
  // The name is used only in SCOPED_TRACE output.
  QString name;
  int type;
  int op;
  // Fills the rule's value slots as the database would hand them back.
  std::function<void(RuleValues&)> fill;
};

std::vector<Sample> samples() {
  return {
      {"text", tctTEXT, tcSTARTSWITH, [](RuleValues& r) { r.TextCompare().setValue("Acme"); }},
      {"number", tctAMOUNT, tcGREATERTHAN, [](RuleValues& r) { r.NumberCompare().setValue(1500.25); }},
      {"range", tctQUANTITY, tcBETWEEN,
       [](RuleValues& r) {
         r.NumberRange().A().setValue(2.0);
         r.NumberRange().B().setValue(40.0);
       }},
      {"numbers", tctPRICE, tcISIN,
       [](RuleValues& r) {
         for (double v : {3.0, 5.5, 8.0}) r.NumberList().Add(v);
       }},
      {"texts", tctTEXT, tcISIN,
       [](RuleValues& r) {
         for (const char* v : {"Fresno", "Modesto"}) r.TextList().Add(QString(v));
       }},
      {"only the lower bound", tctNUMBER, tcBETWEEN, [](RuleValues& r) { r.NumberRange().A().setValue(0.0); }},
  };
}

TEST_F(Rows, LoadingThenReadingGivesTheRuleBackWithoutChange) {
  // A single spy covers every load: loading must never raise Change.
  QSignalSpy changes(&row, &CriterionControl::Change);
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name.toStdString());
    Criterion source;
    source.setAndOr("OR");
    source.setDataType(sample.type);
    source.setOperand(sample.op);
    sample.fill(source);
    row.LoadCriterion(source);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(row.Changed());
    EXPECT_TRUE(row.ContainsData());
    Criterion& read = row.Criterion();
    // Criterion() returns the same object on each call, so the row keeps one rule that it updates
    // in place.
    EXPECT_EQ(&read, &row.Criterion());
    EXPECT_EQ(read.AndOr(), "OR");
    EXPECT_EQ(read.DataType(), sample.type);
    EXPECT_EQ(read.Operand(), sample.op);
    // valuesText covers all six value slots. A load that filled a slot the sample left empty would
    // therefore show up here.
    EXPECT_EQ(valuesText(read), valuesText(source));
  }
  // A type the list does not offer leaves both combos empty and no input.
  Criterion odd;
  // A boolean type is not among the row's data types. Loading it selects nothing and shows no
  // input.
  odd.setDataType(tctBOOLEAN);
  odd.setOperand(tcTRUE);
  row.LoadCriterion(odd);
  EXPECT_EQ(combo(row, "cboDataType")->currentIndex(), -1);
  EXPECT_EQ(combo(row, "cboTrueCompare")->currentIndex(), -1);
  EXPECT_EQ(shownInputs(row), QStringList());
  EXPECT_FALSE(row.ContainsData());
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(Rows, AFieldRuleIsLoadedOnItsOwnColumnEvenWhenAnotherHasItsHeading) {
  // Two columns headed "Memo": the rule on the second keeps its column.
  const QBXMLTagPtr po = shell.tag(kordocs::rtINV, "//InvoiceRet/PONumber");
  // Renaming the PO number column makes two invoice columns share the heading "Memo".
  po->setUserHeading("Memo");
  // The request type is set again after the rename, so the combo is built with the new heading.
  field.setRequestType(kordocs::rtINV);
  FieldCriterion source;
  source.setField(shell.tag(kordocs::rtINV, "//InvoiceRet/Memo"));
  source.setAndOr("AND");
  source.setOperand(tcISIN);
  source.TextList().Add(QString("rush"));
  field.LoadFieldCriterion(source);
  // The loaded rule must point at the same tag as the source, not at the first column carrying
  // that heading.
  EXPECT_EQ(field.FieldCriterion().Field(), source.Field());
  EXPECT_EQ(shownInputs(field), QStringList{"txtList"});
  EXPECT_EQ(valuesText(field.FieldCriterion()), valuesText(source));
  EXPECT_FALSE(field.Changed());

  // The second "Memo" column is also kept when its rule is loaded.
  source.setField(po);
  field.LoadFieldCriterion(source);
  EXPECT_EQ(field.FieldCriterion().Field(), po);

  // A row of another request type is found by its heading.
  FieldCriterion other;
  other.setField(shell.tag(kordocs::rtINV, "//InvoiceRet/Subtotal"));
  other.setOperand(tcEQUAL);
  other.NumberCompare().setValue(12.0);
  // The row now lists credit-memo columns, while the rule still points at an invoice tag. The
  // match is made by the heading "Sub Total", and the loaded field becomes the credit-memo tag.
  field.setRequestType(kordocs::rtCMEMO);
  ASSERT_GE(combo(field, "cboDataType")->findText("Sub Total"), 0);
  field.LoadFieldCriterion(other);
  EXPECT_EQ(combo(field, "cboDataType")->currentText(), "Sub Total");
  EXPECT_EQ(field.FieldCriterion().Field()->Code(), kordocs::rtCMEMO);
}

TEST_F(Rows, ClearKeepsTheChoiceAndTheEntriesAndEmptiesTheRest) {
  row.ShowBool();
  choose(row, "cboAndOr", "OR");
  choose(row, "cboDataType", "Number");
  choose(row, "cboTrueCompare", "Is In");
  auto* numbers = child<ListCanvas>(row, "nbrList");
  QTest::keyClicks(inputstest::Line(*numbers, 0), "12 ");
  QTest::keyClicks(inputstest::Line(*numbers, 1), "13");
  ASSERT_EQ(row.Criterion().NumberList().Count(), 2);
  QSignalSpy changes(&row, &CriterionControl::Change);

  row.Clear();
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(row.Changed());
  EXPECT_EQ(row.AndOr(), "OR");
  // Clear keeps the entries: six data types and seven numeric operators. It only unselects both
  // combos and disables the compare box.
  EXPECT_EQ(combo(row, "cboDataType")->count(), 6);
  EXPECT_EQ(combo(row, "cboTrueCompare")->count(), 7);
  EXPECT_EQ(combo(row, "cboDataType")->currentIndex(), -1);
  EXPECT_EQ(combo(row, "cboTrueCompare")->currentIndex(), -1);
  EXPECT_FALSE(combo(row, "cboTrueCompare")->isEnabled());
  EXPECT_EQ(shownInputs(row), QStringList());
  EXPECT_FALSE(row.ContainsData());
  EXPECT_EQ(listText(row.Criterion().NumberList()), "[]");
  // The number palette drops back to its single empty line.
  EXPECT_EQ(numbers->Count(), 1);

  // The field row keeps its column in the rule.
  choose(field, "cboDataType", "Memo");
  field.Clear();
  // After Clear the field row's rule still points at the Memo tag, even though its column combo
  // shows no choice.
  EXPECT_EQ(field.FieldCriterion().Field(), shell.tag(kordocs::rtINV, "//InvoiceRet/Memo"));
  EXPECT_EQ(combo(field, "cboDataType")->currentIndex(), -1);
}

TEST_F(Rows, TheNumberBoxTakesDigitsAndItsPunctuation) {
  choose(row, "cboDataType", "Amount");
  auto* box = child<QLineEdit>(row, "txtNumber");
  // Each case gives the text already in the box, the keys typed at its end, and the text that must
  // result.
  const struct {
    QString before;
    QString keys;
    QString after;
  } cases[] = {
      {"", "-12", "-12"},      {"1", "-", "1"},       {"  ", "-", "  -"},
      {"1.5", ".", "1.5"},     {"1", ".5", "1.5"},    {"", ",", ""},
      {"  ", ",", "  "},       {"1,", ",", "1,"},     {"1", ",000", "1,000"},
      {"", "12a b", "12"},     {"12", "\b", "1"},
  };
  for (const auto& c : cases) {
    box->setText(c.before);
    box->setFocus();
    // end(false) puts the caret at the end without selecting, so the keys append instead of
    // replacing the text.
    box->end(false);
    QTest::keyClicks(box, c.keys);
    EXPECT_EQ(box->text(), c.after) << c.before.toStdString() << " + " << c.keys.toStdString();
  }
  // Judged on the whole text, wherever the caret stands.
  box->setText("1,2");
  box->setCursorPosition(1);
  QTest::keyClick(box, Qt::Key_Period);
  // A point inserted after "1" in "1,2" is taken, since the text has no point yet.
  EXPECT_EQ(box->text(), "1.,2");
  box->setText("5,");
  box->setCursorPosition(0);
  QTest::keyClick(box, Qt::Key_Comma);
  // A comma typed at the start of "5," is refused, as it is at the end of "1,". The check reads
  // the whole text, not the character next to the caret.
  EXPECT_EQ(box->text(), "5,");
}

// A number box holding no number ("-", "." or "-.", typed on the way to one) is no value, as an
// empty box is: the row holds no rule and the search does not filter on it. 0 is a value.
TEST_F(Rows, ANumberBoxWithoutANumberHoldsNoValue) {
  const struct {
    QString typed;
    QString value;
  } cases[] = {{"-", "none"}, {".", "none"}, {"-.", "none"},
               {"", "none"},  {"0", "0"},    {"-0.5", "-0.5"}};
  // Gives "none" when the compare value holds no data, and otherwise the number as text, so 0 and
  // no value stay apart.
  const auto valueOf = [](const CompareData& value) {
    return value.ContainsData() ? QString::number(value.NumberValue()) : QStringLiteral("none");
  };
  choose(row, "cboDataType", "Amount");
  choose(row, "cboTrueCompare", "Equal");
  auto* number = child<QLineEdit>(row, "txtNumber");
  for (const auto& c : cases) {
    SCOPED_TRACE("Equal '" + c.typed.toStdString() + "'");
    number->clear();
    type(row, "txtNumber", c.typed);
    // Checks that the box accepted every key, so the value is judged on exactly the typed text.
    ASSERT_EQ(number->text(), c.typed);
    EXPECT_EQ(valueOf(row.Criterion().NumberCompare()), c.value);
    EXPECT_EQ(row.ContainsData(), c.value != "none");
  }

  choose(row, "cboTrueCompare", "Between");
  auto* from = child<QLineEdit>(row, "txtFrom");
  auto* to = child<QLineEdit>(row, "txtTo");
  // The reference stays valid across the cases because the row keeps one rule object.
  const CompareRange& range = row.Criterion().NumberRange();
  for (QLineEdit* bound : {from, to}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(bound->objectName().toStdString() + " '" + c.typed.toStdString() + "'");
      from->clear();
      // Both bounds are cleared, so the other bound cannot give the row data.
      to->clear();
      bound->setFocus();
      QTest::keyClicks(bound, c.typed);
      ASSERT_EQ(bound->text(), c.typed);
      EXPECT_EQ(valueOf(bound == from ? range.A() : range.B()), c.value);
      EXPECT_EQ(row.ContainsData(), c.value != "none");
    }
  }
}

TEST_F(Rows, TheColumnComboIsAsWideAsTheWidestHeadingAndRaisesResize) {
  QSignalSpy resized(&field, &FieldCriterionControl::Resize);
  QSignalSpy changes(&field, &FieldCriterionControl::Change);
  field.setRequestType(kordocs::rtBILL);
  // Setting the request type rebuilds the column combo. It raises Resize once and Change never.
  EXPECT_EQ(resized.count(), 1);
  EXPECT_EQ(changes.count(), 0);
  QComboBox* columns = combo(field, "cboDataType");
  const QFontMetrics metrics(field.Font());
  int widest = 0;
  for (const QString& heading : entries(columns)) widest = std::max(widest, toTwips(metrics.horizontalAdvance(heading)));
  EXPECT_GT(widest, 0);
  // The combo is 315 twips wider than its widest heading. If the widest heading were 2000 twips,
  // the combo would be 2315.
  EXPECT_EQ(toTwips(columns->width()), widest + 315);
  EXPECT_EQ(columns->currentIndex(), -1);

  // The label coordinates follow: four entries, updated in place.
  LabelCoords& coords = field.LabelCoordinates();
  EXPECT_EQ(coords.Count(), 4);
  EXPECT_EQ(coords.Item("DataType")->Width(), toTwips(columns->width()));
  // Continuing that example: the compare box starts at 780 + 2315 = 3095, the input at 3095 + 1605
  // = 4700, and the row is 4700 + 2445 = 7145 twips wide.
  EXPECT_EQ(coords.Item("TrueCompare")->Left(), 780 + toTwips(columns->width()));
  EXPECT_EQ(coords.Item("input")->Left(), coords.Item("truecompare")->Left() + 1605);
  EXPECT_EQ(toTwips(field.width()), coords.Item("input")->Left() + 2445);

  // A request type without offered columns: an empty combo 315 twips wide.
  field.setRequestType(9999);
  EXPECT_EQ(resized.count(), 2);
  EXPECT_EQ(columns->count(), 0);
  EXPECT_EQ(toTwips(columns->width()), 315);
  EXPECT_EQ(field.RequestType(), 9999);
}

TEST_F(Rows, TabWalksTheRowLeftToRight) {
  // ShowBool makes the AND/OR combo visible, so tabbing can start from it. Choosing "Memo" shows
  // the text input.
  field.ShowBool();
  choose(field, "cboDataType", "Memo");
  field.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  QWidget* andOr = child(field, "cboAndOr");
  andOr->setFocus();
  QStringList order;
  for (int i = 0; i < 3; ++i) {
    // Each Tab goes to whichever widget holds focus now, so the three names follow the row's focus
    // chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"cboDataType", "cboTrueCompare", "txtString"}));
}

}  // namespace
