#pragma once

// What the end-to-end test does as a user does it: clicks and keys on real widgets through QTest,
// menus opened from the menu bar or by a right click, modal windows driven from inside their own
// event loop, waits by bounded polling. And the company file read on its own, for the checks.

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QDateEdit;
class QMenu;
class QMenuBar;
class QModelIndex;
class QTimer;
class QTreeWidget;
class QWidget;

namespace vorlane::e2e {

// Bounds of the waits: a window or menu to come up, and a search or a write to end (generous:
// the suite runs in parallel on a loaded machine, and the link server is a process of its own).
constexpr int kShow = 30000;
constexpr int kWork = 180000;

// Turns the event loop until Done holds or TimeoutMs have passed; whether it holds.
bool waitFor(const std::function<bool()>& Done, int TimeoutMs = kShow);

// Left click (or Button) on Widget at At (its centre by default).
void click(QWidget* Widget, QPoint At = QPoint(-1, -1), int Button = 1);
void rightClick(QWidget* Widget, QPoint At);

// The popup menu open now; null when none is.
QMenu* openPopup();
// Opens the menu bar's entry Caption ("&" ignored) and returns its menu once shown.
QMenu* openMenu(QMenuBar* Bar, const QString& Caption);
// Clicks the item Caption of an open menu. An item with a submenu opens it: returned once shown;
// otherwise the item's command has run when this returns and null is returned. False in *Found
// when the menu has no enabled item of that caption.
QMenu* clickMenuItem(QMenu* Menu, const QString& Caption, bool* Found = nullptr);
// Whether the menu's item Caption is there and enabled.
bool menuItemEnabled(QMenu* Menu, const QString& Caption);

// Chooses Text in a combo box by its drop-down list and the keyboard, as a user does.
bool chooseInCombo(QComboBox* Box, const QString& Text);
// Types Date into a date box ("MMMM dd, yyyy"): the month with the arrow keys, day and year typed.
bool typeDate(QDateEdit* Box, const QDate& Date);
// Ctrl+A, as the keyboard sends it.
void selectAll(QWidget* Box);
// Selects everything in a line box and types Text over it.
void typeOver(QWidget* Box, const QString& Text);

// The middle of an item's row in a view (a click there is a click on its text, not its box).
QPoint itemPoint(QAbstractItemView* View, const QModelIndex& Index);
// The row of a tree whose first column reads Text; invalid when none does.
QModelIndex treeRow(QTreeWidget* Tree, const QString& Text);

// Runs Drive on the next modal window, from inside that window's own event loop, once it is the
// active modal window (a window modal when armed does not count). Arm it before the click that
// opens the window. The object must live until the window has gone.
class ModalStep {
 public:
  explicit ModalStep(std::function<void(QWidget*)> Drive, int TimeoutMs = kShow);
  ~ModalStep();
  // Whether the window came up and went away by what Drive did.
  bool Ran() const { return m_ran && !m_closedByForce; }

 private:
  std::function<void(QWidget*)> m_drive;
  std::unique_ptr<QTimer> m_timer;
  QWidget* m_before = nullptr;
  bool m_ran = false;
  bool m_closedByForce = false;
};

// Keeps a window nobody expected from stopping the test: a modal window that no ModalStep is
// waiting for and that stays up for TimeoutMs is reported as a failure (its caption and what its
// labels say) and closed.
class UnexpectedModalGuard {
 public:
  explicit UnexpectedModalGuard(int TimeoutMs = 2 * kShow);
  ~UnexpectedModalGuard();

 private:
  std::unique_ptr<QTimer> m_timer;
  QWidget* m_seen = nullptr;
  qint64 m_since = 0;
};

// Saves Widget's picture as Name.png in the screenshots folder; false (with Why) when the picture
// is empty or of one colour.
bool screenshot(QWidget* Widget, const QString& Name, QString* Why = nullptr);

// A record of the company file as read here, without the program's libraries.
struct Element {
  QString Name;
  QString Text;  // the element's own text (trimmed) when it has no child elements
  QList<Element> Children;

  // The first element at Path ("A/B/C" below this one); null when none.
  const Element* Find(const QString& Path) const;
  // Every element at Path.
  QList<const Element*> FindAll(const QString& Path) const;
  // The text at Path; "" when none.
  QString TextAt(const QString& Path) const {
    const Element* e = Find(Path);
    return e ? e->Text : QString();
  }
};
// The records named RecordName ("InvoiceRet") of the company file, in file order.
QList<Element> ReadRecords(const QString& CompanyFile, const QString& RecordName);
// A tag path of the program ("//InvoiceRet/CustomerRef/FullName") below its record
// ("CustomerRef/FullName").
QString BelowRecord(const QString& TagPath);

// One line of a list file as the user expects it: fields joined by ",", a field quoted when it
// holds a comma, a double quote or a line break (quotes doubled).
QString CsvLine(const QStringList& Fields);

}  // namespace vorlane::e2e
