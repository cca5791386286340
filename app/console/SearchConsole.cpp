#include "app/console/SearchConsole.h"

#include "app/console/ConsolePictures.h"
#include "app/console/DateControl.h"
#include "app/console/RequestControl.h"
#include "app/console/SavedSearches.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ToolbarPictures.h"
#include "app/shell/frmDialog.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::roundHalfEven;
using platform::widgets::toPixels;

namespace {

QFont verdana() {
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(8.25);
  return font;
}

JoinedButton* newButton(const QString& name, const QString& caption, const QString& tip,
                        int shape, QSize twips, QWidget* parent) {
  auto* button = new JoinedButton(caption, parent);
  button->setObjectName(name);
  StyleDialogButton(button);
  button->setFont(verdana());
  button->setToolTip(tip);
  button->setShape(shape);
  button->resize(toPixels(twips.width(), twips.height()));
  return button;
}

}  // namespace

// The request types and the saved sets side by side: each 0.99 / 2 of the width, one flush left,
// the other flush right.
class SearchConsole::ListsRow : public QWidget {
 public:
  ListsRow(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  }
  void setLists(QWidget* left, QWidget* right) {
    m_left = left;
    m_right = right;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int half = roundHalfEven(width() * 0.99 / 2);
    m_left->setGeometry(0, 0, half, height());
    m_right->setGeometry(width() - half, 0, half, height());
  }

 private:
  QWidget* m_left = nullptr;
  QWidget* m_right = nullptr;
};

// The bottom row: More and Less joined at the left, Search flush right with Save joined to its
// left, Clear centred, and while refining Cancel and OK joined just left of the centre.
class SearchConsole::ButtonRow : public QWidget {
 public:
  ButtonRow(SearchConsole& console, QWidget* parent) : QWidget(parent), m_console(console) {}

 protected:
  void resizeEvent(QResizeEvent*) override {
    const SearchConsole& c = m_console;
    const int sw = width();
    c.m_cmdMore->move(0, 0);
    c.m_cmdLess->move(c.m_cmdMore->joinPosition(), 0);
    c.m_cmdSearch->move(sw - c.m_cmdSearch->width(), 0);
    c.m_cmdSave->move(c.m_cmdSearch->x() + c.m_cmdSearch->edgeOffset() - c.m_cmdSave->width(), 0);
    c.m_cmdCancel->move(
        roundHalfEven(sw / 2.0) - roundHalfEven(1.15 * c.m_cmdCancel->joinPosition()), 0);
    c.m_cmdOK->move(c.m_cmdCancel->x() + c.m_cmdCancel->joinPosition(), 0);
    c.m_cmdClear->move(roundHalfEven(sw / 2.0 - c.m_cmdClear->width() / 2.0), 0);
  }

 private:
  SearchConsole& m_console;
};

SearchConsole::SearchConsole(ShellContext& Context, QWidget* parent)
    : ConsolePanel(parent),
      m_context(Context),
      m_settings(Context.settings()),
      m_lblCaption(new QLabel(this)),
      m_lists(new ListsRow(this)),
      m_lstView(new RequestControl(Context.app(), m_lists)),
      m_tvwView(new SavedSearches(Context.app(), m_lists)),
      m_datView(new DateControl(this)),
      m_editors(new QWidget(this)),
      m_buttons(new ButtonRow(*this, this)) {
  setObjectName(QStringLiteral("conView"));
  m_lists->setLists(m_lstView, m_tvwView);

  m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
  QFont captionFont = verdana();
  captionFont.setBold(true);
  m_lblCaption->setFont(captionFont);
  m_lblCaption->setAlignment(Qt::AlignCenter);
  m_lblCaption->setTextFormat(Qt::PlainText);
  m_lblCaption->setFixedHeight(m_lblCaption->fontMetrics().height() + 6);
  m_lblCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  m_lstView->setObjectName(QStringLiteral("lstView"));
  m_lstView->setCaption(QStringLiteral("Transactions and Lists"));
  m_tvwView->setObjectName(QStringLiteral("tvwView"));
  m_tvwView->setCaption(QStringLiteral("Saved Search Rule Sets"));
  m_datView->setObjectName(QStringLiteral("datView"));
  m_datView->setCaption(QStringLiteral("Date Range for QuickBooks Data"));
  m_editors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

  const QSize wide(1035, 420);
  const QSize narrow(900, 420);
  const QSize picture(600, 420);
  m_cmdMore = newButton(QStringLiteral("cmdMore"), QStringLiteral("More"),
                        QStringLiteral("Add a search rule"), JoinedButton::bsLEFTEND, narrow,
                        m_buttons);
  m_cmdLess = newButton(QStringLiteral("cmdLess"), QStringLiteral("Less"),
                        QStringLiteral("Remove last search rule"), JoinedButton::bsRIGHTEND,
                        narrow, m_buttons);
  m_cmdCancel = newButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), QString(),
                          JoinedButton::bsLEFTEND, wide, m_buttons);
  m_cmdOK = newButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), QString(),
                      JoinedButton::bsRIGHTEND, wide, m_buttons);
  m_cmdClear = newButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"),
                         QStringLiteral("Clear search all search rules"),
                         JoinedButton::bsSTANDALONE, wide, m_buttons);
  m_cmdSave = newButton(QStringLiteral("cmdSave"), QString(),
                        QStringLiteral("Save search rule(s)"), JoinedButton::bsLEFTEND, picture,
                        m_buttons);
  m_cmdSearch = newButton(QStringLiteral("cmdSearch"), QString(),
                          QStringLiteral("Submit search request"), JoinedButton::bsRIGHTEND,
                          picture, m_buttons);
  m_cmdSearch->setIcon(SearchIcon());
  m_cmdSearch->setIconSize(QSize(20, 20));
  m_cmdSave->setIcon(ToolbarIcon(QStringLiteral("export")));
  m_cmdSave->setIconSize(QSize(20, 20));
  m_cmdSave->setEnabled(false);
  m_cmdLess->setEnabled(false);
  m_cmdOK->hide();
  m_cmdCancel->hide();
  m_buttons->setFixedHeight(m_cmdSearch->height());
  connect(m_cmdClear, &JoinedButton::clicked, this, &SearchConsole::Clear);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_lblCaption);
  layout->addWidget(m_lists, 1);
  layout->addWidget(m_datView);
  layout->addWidget(m_editors, 1);
  layout->addWidget(m_buttons);

  setTabOrder(m_lstView, m_tvwView);
  setTabOrder(m_tvwView, m_datView);
  QWidget* chain[] = {m_datView,  m_editors, m_cmdMore,  m_cmdLess,  m_cmdCancel,
                      m_cmdOK,    m_cmdClear, m_cmdSave, m_cmdSearch};
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

  fitWidth();
}

SearchConsole::~SearchConsole() = default;

void SearchConsole::InitControl() {
  m_lstView->ClearRows();
  if (const kordocs::EnumStrings* vocabulary = m_context.app().enumStrings()) {
    for (int type = 1; type <= 35; ++type) {
      if (type == 14) continue;
      const auto code = static_cast<kordocs::RequestTypes>(type);
      m_lstView->AddRow(vocabulary->QueryName(code), vocabulary->RequestTitle(code), type,
                        m_settings.Include(type));
      m_lstView->RequestSearchRules().Add(type);
    }
  }
  m_datView->setFromDate(m_settings.FromDate());
  m_datView->setToDate(m_settings.ToDate());
  m_datView->setDateFilterType(m_settings.DateFilter());
}

void SearchConsole::setIOManager(IOManager* value) { m_tvwView->setIOManager(value); }

void SearchConsole::Clear() {
  m_lstView->Clear();
  m_search.Clear();
  m_lblCaption->clear();
  m_cmdSave->setEnabled(false);
}

void SearchConsole::setHiding(bool value) {
  m_hiding = value;
  layout()->setEnabled(!value);
  if (!value) layout()->activate();
}

void SearchConsole::fitWidth() {
  const int needed = m_datView->minimumSizeHint().width();
  setFixedWidth(needed);
}

}  // namespace vorlane
