/*
 * Checks how a control on a page is named and compared with a value. ControlIdentifier adds an
 * Index property to the object name, and ControlMeetsCondition matches that identifier without
 * case before comparing the control's value by a comparison code. Controls puts one widget of each
 * kind on one page. The table test runs every row through ControlMeetsCondition and traces the row
 * that fails.
 */
#include "suite/wizard/ControlCondition.h"

#include "korcom01/Enums.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace panelory {
namespace {

using namespace korcom01;

// One control of each kind the test reads, on one page.
struct Controls {
  Controls() {
    auto name = [](QObject* o, const char* n) { o->setObjectName(QString::fromLatin1(n)); };
    name(edit, "txtName");
    edit->setText("Hello World");
    name(abab, "txtAbab");
    abab->setText("abab");
    name(blank, "txtBlank");
    name(label, "lblFruit");
    label->setText("apple");
    name(check, "chkKeep");
    check->setChecked(true);
    // Both radio buttons share this name; only their Index properties, 0 and 1, tell them apart,
    // and only option1 is checked.
    name(option0, "optType");
    option0->setProperty("Index", 0);
    name(option1, "optType");
    option1->setProperty("Index", 1);
    option1->setChecked(true);
    name(date, "dtpFrom");
    date->setDate(QDate(2024, 3, 5));
    name(list, "lvwTypes");
    list->addItems({"Bills", "Invoices"});
    // Row 1 makes Invoices the selected item.
    list->setCurrentRow(1);
    // This list has an item but no selection, so it reads as empty.
    name(empty, "lvwNone");
    empty->addItems({"Bills"});
    name(notes, "txtNotes");
    // The newline stays in the text that the "O\nL" row searches.
    notes->setPlainText("two\nlines");
    name(button, "cmdGo");
    button->setText("Go");
  }
  // page is declared before the controls, so it exists when they take it as parent, and deleting
  // it takes them with it.
  QWidget page;
  QLineEdit* edit = new QLineEdit(&page);
  QLineEdit* abab = new QLineEdit(&page);
  QLineEdit* blank = new QLineEdit(&page);
  QLabel* label = new QLabel(&page);
  QCheckBox* check = new QCheckBox(&page);
  QRadioButton* option0 = new QRadioButton(&page);
  QRadioButton* option1 = new QRadioButton(&page);
  QDateEdit* date = new QDateEdit(&page);
  QListWidget* list = new QListWidget(&page);
  QListWidget* empty = new QListWidget(&page);
  QPlainTextEdit* notes = new QPlainTextEdit(&page);
  QPushButton* button = new QPushButton(&page);
};

TEST(ControlCondition, IdentifiersCarryTheIndexOfAGroupMember) {
  Controls c;
  // option1 has a numeric Index, so it is named with it; edit has none.
  EXPECT_EQ(ControlIdentifier(c.option1), "optType(1)");
  EXPECT_EQ(ControlIdentifier(c.edit), "txtName");
  // A non-numeric Index leaves the plain name.
  c.edit->setProperty("Index", "not a number");
  EXPECT_EQ(ControlIdentifier(c.edit), "txtName");
}

TEST(ControlCondition, OneTableOverKindsAndCodes) {
  Controls c;
  struct Case {
    QObject* control;
    const char* name;
    QVariant comparedTo;
    int code;
    bool holds;
  };
  // An unset value, for the row comparing an empty text.
  const QVariant none;
  // Each row holds the control, the name the condition uses, the value, the code and whether the
  // condition should hold.
  const Case cases[] = {
      // The identifier decides first, without case.
      {c.option1, "OptType(1)", true, ccEQUAL, true},
      {c.option1, "optType(0)", true, ccEQUAL, false},
      {c.option1, "optType", true, ccEQUAL, false},
      {c.edit, "TXTNAME", "Hello World", ccEQUAL, true},
      // Radio buttons are Booleans, True = -1.
      {c.option0, "opttype(0)", false, ccEQUAL, true},
      {c.option1, "opttype(1)", -1, ccEQUAL, true},
      {c.option1, "opttype(1)", 0, ccLESSTHAN, true},
      {c.option1, "opttype(1)", "true", ccCONTAINS, true},
      // A check box is 0, 1 or 2.
      {c.check, "chkKeep", 1, ccEQUAL, true},
      {c.check, "chkKeep", true, ccEQUAL, false},
      {c.check, "chkKeep", 0, ccGREATERTHAN, true},
      // Texts with case by code unit for codes 0 to 5.
      {c.edit, "txtName", "hello world", ccEQUAL, false},
      {c.edit, "txtName", "hello world", ccNOTEQUAL, true},
      {c.edit, "txtName", "Zebra", ccLESSTHAN, true},
      {c.label, "lblFruit", "Zebra", ccGREATERTHAN, true},
      {c.label, "lblFruit", "apple", ccLESSTHANEQUAL, true},
      {c.label, "lblFruit", "apple", ccGREATERTHANEQUAL, true},
      {c.edit, "txtName", 5, ccGREATERTHAN, true},  // a number is below any text
      {c.blank, "txtBlank", none, ccEQUAL, true},    // empty against a text is ""
      // Codes 6 to 14 on texts without case.
      {c.edit, "txtName", "LO WO", ccCONTAINS, true},
      {c.edit, "txtName", "xyz", ccNOTCONTAINS, true},
      {c.edit, "txtName", "say hello world!", ccCONTAINED, true},
      {c.edit, "txtName", "say hello world!", ccCONTAINS, false},
      {c.edit, "txtName", "hello", ccNOTCONTAINED, true},
      {c.edit, "txtName", "HELLO", ccSTARTSWITH, true},
      {c.edit, "txtName", "", ccSTARTSWITH, true},
      {c.blank, "txtBlank", "", ccSTARTSWITH, false},  // nothing occurs in an empty text
      {c.blank, "txtBlank", "", ccCONTAINS, false},
      {c.edit, "txtName", "World", ccNOTSTARTSWITH, true},
      {c.edit, "txtName", "WORLD", ccENDSWITH, true},
      {c.abab, "txtAbab", "ab", ccENDSWITH, true},  // a true suffix test
      {c.abab, "txtAbab", "AB", ccNOTENDSWITH, false},
      {c.abab, "txtAbab", "ba", ccNOTENDSWITH, true},
      {c.edit, "txtName", "Hello World", 13, false},
      {c.edit, "txtName", "Hello World", 99, false},
      // Item views give the selected item's text; none selected is empty.
      {c.list, "lvwTypes", "Invoices", ccEQUAL, true},
      {c.list, "lvwTypes", "VOICE", ccCONTAINS, true},
      {c.empty, "lvwNone", "", ccEQUAL, true},
      // Dates are day numbers; their text is ISO.
      {c.date, "dtpFrom", QDate(2024, 3, 5), ccEQUAL, true},
      {c.date, "dtpFrom", QDate(2024, 3, 6), ccLESSTHAN, true},
      {c.date, "dtpFrom", 45356, ccEQUAL, true},
      {c.date, "dtpFrom", "2024-03", ccSTARTSWITH, true},
      // Multi-line text; any other kind of control reads as empty.
      {c.notes, "txtNotes", "O\nL", ccCONTAINS, true},
      {c.button, "cmdGo", "", ccEQUAL, true},
      {c.button, "cmdGo", "Go", ccEQUAL, false},
  };
  int row = 0;
  for (const Case& k : cases) {
    // The row number and name identify a failing row in the table.
    SCOPED_TRACE(::testing::Message() << "row " << row++ << " " << k.name << " code " << k.code);
    EXPECT_EQ(ControlMeetsCondition(k.control, QString::fromLatin1(k.name), k.comparedTo, k.code),
              k.holds);
  }
}

}  // namespace
}  // namespace panelory
