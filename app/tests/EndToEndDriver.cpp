/*
 * Drives real Qt widgets through QTest the way a user would, and reads the company XML file
 * independently for checking outcomes. Clicks, menu walks, combo and date entry all go through
 * `click`, which activates the target's window first; every wait is a bounded `waitFor` poll.
 * `ModalStep` and `UnexpectedModalGuard` share `gArmedSteps`: each armed step raises it, and the
 * guard ignores any modal window while it is above zero. `ReadRecords` builds `Element` trees with
 * `readElement`, and `Find`/`FindAll` walk slash-separated child paths through them.
 */
#include "EndToEndDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QXmlStreamReader>

#include "testsupport/Screenshots.h"

namespace vorlane::e2e {

namespace {

// Raised once in each `ModalStep` constructor and lowered exactly once, when the step's window is
// found, when its deadline passes, or in the destructor if it is still polling.
int gArmedSteps = 0;  // ModalSteps waiting for their window

// Takes the caption by value, so removing every '&' leaves the caller's string alone; "E&xit" and
// "Exit" then compare equal.
QString plain(QString caption) { return caption.remove(QLatin1Char('&')); }

// Returns the first non-separator action whose caption matches, even a disabled or hidden one;
// callers check those states. A null menu or no match gives null.
QAction* findItem(QMenu* menu, const QString& caption) {
  if (!menu) return nullptr;
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && plain(action->text()) == plain(caption)) return action;
  return nullptr;
}

// Expects the reader to be on a start element and consumes through its matching end element,
// recursing for each child start, so the caller's loop resumes after this element. A read error
// (Invalid) ends the loop with what was read so far.
Element readElement(QXmlStreamReader& reader) {
  Element element;
  element.Name = reader.name().toString();
  QString text;
  while (reader.readNext() != QXmlStreamReader::Invalid) {
    if (reader.isEndElement()) break;
    if (reader.isStartElement())
      element.Children.append(readElement(reader));
    else if (reader.isCharacters())
      text += reader.text();
  }
  // Text is kept only for leaf elements, trimmed: "  42.50\n" becomes "42.50"; text between the
  // children of a parent is dropped.
  if (element.Children.isEmpty()) element.Text = text.trimmed();
  return element;
}

}  // namespace

bool waitFor(const std::function<bool()>& Done, int TimeoutMs) {
  return QTest::qWaitFor(Done, TimeoutMs);
}

void click(QWidget* Widget, QPoint At, int Button) {
  if (!Widget) return;
  // Xvfb has no window manager: a click gives its window the focus, as one would.
  QWidget* window = Widget->window();
  // Popup windows are not activated. The result of the wait is ignored, so the click is sent even
  // if the window never becomes active within kShow.
  if (window->windowType() != Qt::Popup && !window->isActiveWindow()) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, kShow);
  }
  // (-1, -1) is the sentinel for "the centre", so that exact point cannot be requested.
  if (At == QPoint(-1, -1)) At = Widget->rect().center();
  QTest::mouseClick(Widget, Qt::MouseButton(Button), {}, At);
}

void rightClick(QWidget* Widget, QPoint At) { click(Widget, At, Qt::RightButton); }

QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QMenu* openMenu(QMenuBar* Bar, const QString& Caption) {
  if (!Bar) return nullptr;
  for (QAction* action : Bar->actions()) {
    // Entries with a matching caption but no menu are skipped; the first matching entry that has a
    // menu is clicked. Null is returned if that menu does not show within kShow.
    if (plain(action->text()) != plain(Caption) || !action->menu()) continue;
    QMenu* menu = action->menu();
    click(Bar, Bar->actionGeometry(action).center());
    return waitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
  }
  return nullptr;
}

QMenu* clickMenuItem(QMenu* Menu, const QString& Caption, bool* Found) {
  QAction* action = findItem(Menu, Caption);
  // *Found reports whether the item can be used, not just whether it exists: a disabled or hidden
  // item counts as not found.
  const bool usable = action && action->isEnabled() && action->isVisible();
  if (Found) *Found = usable;
  if (!usable) return nullptr;
  QMenu* submenu = action->menu();
  const QPoint item = Menu->actionGeometry(action).center();
  // The pointer goes to the item first, as the user's does: a menu takes a press only once the
  // window system has moved the pointer since it opened.
  for (int step = 8; step >= 0; --step) QTest::mouseMove(Menu->windowHandle(), item + QPoint(step, 0));
  click(Menu, item);
  if (!submenu) return nullptr;
  return waitFor([submenu] { return submenu->isVisible(); }) ? submenu : nullptr;
}

bool menuItemEnabled(QMenu* Menu, const QString& Caption) {
  QAction* action = findItem(Menu, Caption);
  return action && action->isEnabled();
}

bool chooseInCombo(QComboBox* Box, const QString& Text) {
  // An exact-text match is required; a null box gives -1 and fails without clicking.
  const int target = Box ? Box->findText(Text, Qt::MatchExactly) : -1;
  if (target < 0) return false;
  click(Box);
  QAbstractItemView* list = Box->view();
  if (!waitFor([list] { return list->isVisible(); })) return false;
  // Home selects the first row, then Down is pressed `target` times: target 3 gives Home, Down,
  // Down, Down, Return. Success requires the list to have closed with that index current.
  QTest::keyClick(list, Qt::Key_Home);
  for (int row = 0; row < target; ++row) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  return waitFor([&] { return !list->isVisible() && Box->currentIndex() == target; });
}

bool typeDate(QDateEdit* Box, const QDate& Date) {
  if (!Box) return false;

  auto* line = Box->findChild<QLineEdit*>();
  // x = 4 lands the cursor in the first section; the box's display format must start with the
  // month.
  click(line ? static_cast<QWidget*>(line) : Box, QPoint(4, Box->height() / 2));
  // The month name cannot be typed: the arrow keys step it, the cursor in the month first.
  QTest::keyClick(Box, Qt::Key_Home);
  // At most 12 presses, direction chosen by month number: from March to December, Up is pressed 9
  // times.
  for (int step = 0; step < 12 && Box->date().month() != Date.month(); ++step)
    QTest::keyClick(Box, Box->date().month() < Date.month() ? Qt::Key_Up : Qt::Key_Down);
  selectAll(Box);
  // The whole text is typed over the selection, e.g. "January 01, 2004"; the result reports
  // whether the box now holds exactly Date.
  QTest::keyClicks(Box, Date.toString(QStringLiteral("MMMM dd, yyyy")));
  return Box->date() == Date;
}

void selectAll(QWidget* Box) {
  // As the keyboard sends it: Ctrl+A types no character.
  QTest::sendKeyEvent(QTest::Click, Box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
}

// The click gives the box focus, so the selection and the Delete act on it.
void typeOver(QWidget* Box, const QString& Text) {
  click(Box);
  selectAll(Box);
  QTest::keyClick(Box, Qt::Key_Delete);
  QTest::keyClicks(Box, Text);
}

QPoint itemPoint(QAbstractItemView* View, const QModelIndex& Index) {
  return View->visualRect(Index).center();
}

// The first match at any depth wins, comparing column 0 exactly; the model index is rebuilt from
// the item's row under its parent.
QModelIndex treeRow(QTreeWidget* Tree, const QString& Text) {
  const QList<QTreeWidgetItem*> found =
      Tree->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive, 0);
  if (found.isEmpty()) return {};
  QTreeWidgetItem* item = found.first();
  QTreeWidgetItem* parent = item->parent();
  const int row = parent ? parent->indexOfChild(item) : Tree->indexOfTopLevelItem(item);
  const QModelIndex parentIndex =
      parent ? Tree->model()->index(parent->parent() ? parent->parent()->indexOfChild(parent)
                                                     : Tree->indexOfTopLevelItem(parent),
                                    0)
             : QModelIndex();
  return Tree->model()->index(row, 0, parentIndex);
}

// `m_before` records the modal window already up when the step is armed, so only a newer one
// triggers Drive. The deadline starts counting at arming. The 20 ms timer also fires inside the
// modal window's nested event loop, which is where Drive runs.
ModalStep::ModalStep(std::function<void(QWidget*)> Drive, int TimeoutMs)
    : m_drive(std::move(Drive)),
      m_timer(std::make_unique<QTimer>()),
      m_before(QApplication::activeModalWidget()) {
  const QDeadlineTimer deadline(TimeoutMs);
  ++gArmedSteps;
  m_timer->setInterval(20);
  QObject::connect(m_timer.get(), &QTimer::timeout, [this, deadline] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_before && modal->isVisible()) {
      m_timer->stop();
      --gArmedSteps;
      m_ran = true;
      // The QPointer becomes null if Drive's actions delete the window, which the wait below
      // treats as gone.
      QPointer<QWidget> window(modal);
      m_drive(modal);
      // A drive that stopped half-way (a failed check) must not leave the test waiting on
      // the window: it is closed, and the step counts as failed.
      if (!waitFor([window] { return !window || !window->isVisible(); })) {
        QWidget* other = QApplication::activeModalWidget();
        qWarning("The window %s stayed open; in front: %s %s",
                 window ? window->metaObject()->className() : "",
                 other ? other->metaObject()->className() : "nothing",
                 other ? qPrintable(other->windowTitle()) : "");
        // A window closed here makes Ran() false even though Drive ran.
        m_closedByForce = true;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
          dialog->reject();
        else if (window)
          window->close();
      }
    } else if (deadline.hasExpired()) {
      m_timer->stop();
      --gArmedSteps;
    }
  });
  m_timer->start();
}

ModalStep::~ModalStep() {
  // The timer is stopped before both in-slot decrements, so an active timer here means the counter
  // has not yet been lowered.
  if (m_timer->isActive()) --gArmedSteps;
}

// Polls every 250 ms. The same window must be seen on successive ticks for TimeoutMs of wall time;
// any armed step, or no modal window at all, resets the tracking.
UnexpectedModalGuard::UnexpectedModalGuard(int TimeoutMs) : m_timer(std::make_unique<QTimer>()) {
  m_timer->setInterval(250);
  QObject::connect(m_timer.get(), &QTimer::timeout, [this, TimeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || gArmedSteps > 0) {
      m_seen = nullptr;
      return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (modal != m_seen) {
      m_seen = modal;
      m_since = now;
      return;
    }
    // With the default 60000 ms, a window first seen at t fails on the first tick at or after t +
    // 60000.
    if (now - m_since < TimeoutMs) return;
    QStringList texts;
    for (const QLabel* label : modal->findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    ADD_FAILURE() << "an unexpected window stayed open: " << modal->windowTitle().toStdString()
                  << ": " << texts.join(" / ").toStdString();
    // Resetting here means a window that reappears is given a fresh TimeoutMs.
    m_seen = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  m_timer->start();
}

UnexpectedModalGuard::~UnexpectedModalGuard() = default;

// The lambda records the reason in *Why when given and yields false for each early return.
bool screenshot(QWidget* Widget, const QString& Name, QString* Why) {
  const auto fail = [Why](const QString& why) {
    if (Why) *Why = why;
    return false;
  };
  if (!Widget) return fail(QStringLiteral("no window"));
  // What is on screen once the event loop has turned (a posted layout, such as a scroll bar).
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const QImage image = Widget->grab().toImage();
  if (image.isNull() || image.width() < 16 || image.height() < 16)
    return fail(QStringLiteral("the picture is empty"));
  const QString file = vorlane::test::screenshotFolder() + QLatin1Char('/') + Name + ".png";
  // The picture is saved before the colour check, so a failing picture is still on disk.
  if (!image.save(file)) return fail(QStringLiteral("the picture cannot be saved"));
  QSet<QRgb> colours;
  // Every third pixel in both directions is sampled, stopping at 8 distinct colours; fewer than 8
  // fails, e.g. "the picture has 3 colours".
  for (int y = 0; y < image.height() && colours.size() < 8; y += 3)
    for (int x = 0; x < image.width() && colours.size() < 8; x += 3)
      colours.insert(image.pixel(x, y));
  if (colours.size() < 8)
    return fail(QStringLiteral("the picture has %1 colours").arg(colours.size()));
  return true;
}

const Element* Element::Find(const QString& Path) const {
  const QList<const Element*> all = FindAll(Path);
  return all.isEmpty() ? nullptr : all.first();
}

// Walks one level per path step, keeping every child of that name under every current element, in
// document order. Empty steps are skipped, so "" returns this element itself and "A//B" equals
// "A/B"; an unknown step empties the list.
QList<const Element*> Element::FindAll(const QString& Path) const {
  QList<const Element*> level{this};
  for (const QString& step : Path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    QList<const Element*> next;
    for (const Element* element : level)
      for (const Element& child : element->Children)
        if (child.Name == step) next.append(&child);
    level = next;
  }
  return level;
}

// An unopenable file gives an empty list, and an XML error ends the loop with the records read so
// far. A record of the same name nested inside another is consumed by `readElement` and not
// returned separately.
QList<Element> ReadRecords(const QString& CompanyFile, const QString& RecordName) {
  QList<Element> records;
  QFile file(CompanyFile);
  if (!file.open(QIODevice::ReadOnly)) return records;
  QXmlStreamReader reader(&file);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == RecordName) records.append(readElement(reader));
  }
  return records;
}

// All leading slashes are dropped, then the first segment: "//InvoiceRet/CustomerRef/FullName"
// becomes "CustomerRef/FullName", and a single segment gives "".
QString BelowRecord(const QString& TagPath) {
  QString path = TagPath;
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  return path.section(QLatin1Char('/'), 1);
}

QString CsvLine(const QStringList& Fields) {
  QStringList quoted;
  // Each field is a copy, so the quote doubling leaves Fields unchanged: `say "hi"` becomes `"say
  // ""hi"""`, and a field with none of these characters, empty ones included, is written as is.
  for (QString field : Fields) {
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n')))
      field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
              QLatin1Char('"');
    quoted << field;
  }
  return quoted.join(QLatin1Char(','));
}

}  // namespace vorlane::e2e
