/*
 * Builds the quick search's two tabs, Search and General (the Options tab), and places their
 * children again on every resize. Each tab measures its controls in pixels, a twip design size
 * raised to the control's size hint when its contents need more, passes those sizes to a layout
 * function (SearchTabLayout or OptionsTabLayout) that returns one rectangle per control, and
 * applies the rectangles. The tabs hold no state besides their child widgets: every getter and
 * setter reads or writes a child. Both words boxes share WordsBox, enterSearches and setWords, so
 * they behave alike.
 */
#include "app/legacy/SearchTabs.h"

#include "app/console/DatePicker.h"
#include "app/legacy/Includes.h"
#include "app/model/AppContext.h"
#include "app/model/Text.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace vorlane {

using platform::widgets::roundHalfEven;
using platform::widgets::toPixels;

namespace {

// Every height goes through heightOf, so a font that needs more than this design height makes the
// row taller instead of clipping it.
constexpr int RowTwips = 285;  // the design height of every row
// Used both by General::minimumSizeHint and General::resizeEvent, so the minimum height and the
// placement count the includes label the same way.
constexpr int IncludesLabelTwips = 255;

// The words box of both tabs: all its text is selected whenever it takes the focus (queued, so
// that the click that gave the focus does not undo it).
class WordsBox : public QLineEdit {
 public:
  explicit WordsBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("txtSearch"));
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // The timer's context object is the box itself, so if the box is destroyed before the queued
    // call runs, the call is dropped.
    QTimer::singleShot(0, this, [this] { selectAll(); });
  }
};

// Enter in the words box acts as the Search button unless the words are blank.
void enterSearches(QLineEdit* words, QPushButton* button) {
  QObject::connect(words, &QLineEdit::returnPressed, button, [words, button] {
    // trimmed() makes text of only blanks count as blank; click() emits clicked, so Enter reaches
    // StartSearch through the same connection as a mouse click.
    if (!words->text().trimmed().isEmpty()) button->click();
  });
}

void setWords(QLineEdit* box, const QString& value) {
  // The comparison keeps setting an unchanged text from emitting textChanged, and so from raising
  // ChangeWords, and from resetting the box's cursor.
  if (box->text() != value) box->setText(value);
}

QPushButton* newSearchButton(QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("&Search"), parent);
  button->setObjectName(QStringLiteral("cmdSearch"));
  // Not auto-default, so the button does not become the default for Enter when it is focused;
  // Enter in the words box goes through enterSearches and its blank check.
  button->setAutoDefault(false);
  return button;
}

QLabel* newLabel(const QString& caption, const QString& name, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// A control's height: its design height, or more when its contents need more.
int heightOf(const QWidget* widget, int designTwips) {
  // The larger of the two wins: a design height of 19 pixels and a size hint of 23 give 23, a hint
  // of 15 gives 19.
  return std::max(toPixels(designTwips), widget->sizeHint().height());
}
// With a design width of 0 this is just the size hint's width.
int widthOf(const QWidget* widget, int designTwips) {
  return std::max(toPixels(designTwips), widget->sizeHint().width());
}

// Clears every button of an exclusive group.
void clearGroup(QButtonGroup* group) {
  // An exclusive group ignores unchecking its checked button, so exclusivity is lifted while every
  // button is cleared and restored after; checkedId() then returns -1.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

// Applies a placement whose width or height may be -1 (cannot be applied): that size is kept.
void place(QWidget* widget, const QRect& rect) {
  // The -1 comes from OptionsTabLayout when a computed size is negative; keeping the current size
  // avoids handing setGeometry a negative size.
  const int width = rect.width() >= 0 ? rect.width() : widget->width();
  const int height = rect.height() >= 0 ? rect.height() : widget->height();
  widget->setGeometry(rect.left(), rect.top(), width, height);
}

}  // namespace

// ---- layouts ----

SearchTabGeometry SearchTabLayout(int Width, int DateRowHeight, int OptionHeight,
                                  int WordsLabelHeight, int WordsBoxHeight, QSize Button) {
  SearchTabGeometry g;
  // Worked example: Width 301 gives 120.4, so the labels get 120 and the pickers the remaining
  // 181.
  const int labelWidth = roundHalfEven(Width * 0.4);
  g.FromLabel = QRect(0, 0, labelWidth, DateRowHeight);
  // The picker starts where the label ends and takes the rest, so label and picker fill the row
  // with no gap.
  g.FromPicker = QRect(labelWidth, g.FromLabel.top(), Width - labelWidth, DateRowHeight);
  g.ToLabel = QRect(0, g.FromLabel.top() + DateRowHeight, labelWidth, DateRowHeight);
  g.ToPicker = QRect(labelWidth, g.ToLabel.top(), g.FromPicker.width(), DateRowHeight);
  // Each row's top is the previous top plus its height: with date rows of 24 and options of 20,
  // the options start at 48, 68, 88 and 108, and the words label at 128.
  for (int i = 0; i < 4; ++i)
    g.Options[std::size_t(i)] =
        QRect(0, g.ToLabel.top() + DateRowHeight + i * OptionHeight, Width, OptionHeight);
  g.WordsLabel = QRect(0, g.Options[3].top() + OptionHeight, Width, WordsLabelHeight);
  g.WordsBox = QRect(0, g.WordsLabel.top() + WordsLabelHeight, Width, WordsBoxHeight);
  // The button's right edge is at Width; when Width is below the button's width its left edge is
  // negative.
  g.SearchButton = QRect(QPoint(Width - Button.width(), g.WordsBox.top() + WordsBoxHeight), Button);
  return g;
}

OptionsTabGeometry OptionsTabLayout(int Width, int Height, int OptionHeight, int MaxRowHeight,
                                    int MaxBoxWidth, int WordsLabelHeight, int WordsBoxHeight,
                                    int IncludesLabelHeight, QSize Button) {
  // Maps a negative size to -1, the marker that makes place keep that control's current size.
  const auto size = [](int value) { return value >= 0 ? value : -1; };
  OptionsTabGeometry g;
  for (int i = 0; i < 2; ++i)
    g.Options[std::size_t(i)] = QRect(0, i * OptionHeight, size(Width), OptionHeight);
  const int maxTop = 2 * OptionHeight;
  const int maxLabelWidth = Width - MaxBoxWidth;
  g.MaxLabel = QRect(0, maxTop, size(maxLabelWidth), MaxRowHeight);
  // Clamped at 0 so the box keeps its left edge inside the tab when the tab is narrower than
  // MaxBoxWidth.
  g.MaxBox = QRect(std::max(maxLabelWidth, 0), maxTop, MaxBoxWidth, MaxRowHeight);
  g.WordsLabel = QRect(0, maxTop + MaxRowHeight, size(Width), WordsLabelHeight);
  g.WordsBox = QRect(0, g.WordsLabel.top() + WordsLabelHeight, size(Width), WordsBoxHeight);
  g.IncludesLabel = QRect(0, g.WordsBox.top() + WordsBoxHeight, size(Width), IncludesLabelHeight);
  // The list gets whatever the other rows leave: Height 400 with options of 20, a maximum row of
  // 24, words label 20, words box 22, includes label 18 and button 24 leaves 400 - 148 = 252.
  const int listHeight = Height - (2 * OptionHeight + MaxRowHeight + WordsLabelHeight +
                                   WordsBoxHeight + IncludesLabelHeight + Button.height());
  g.Includes = QRect(0, g.IncludesLabel.top() + IncludesLabelHeight, size(Width), size(listHeight));
  // Anchored to the tab's bottom right corner; because the list takes exactly the height left
  // over, the button sits right below it.
  g.SearchButton = QRect(QPoint(Width - Button.width(), Height - Button.height()), Button);
  return g;
}

// ---- Search tab ----

Search::Search(AppContext& App, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("schView"));
  m_search = newSearchButton(this);
  m_words = new WordsBox(this);
  // Both pickers start at today's date.
  m_from = new DatePicker(QDate::currentDate(), this);
  m_to = new DatePicker(QDate::currentDate(), this);
  m_from->setObjectName(QStringLiteral("dtpFrom"));
  m_to->setObjectName(QStringLiteral("dtpTo"));
  for (QDateEdit* picker : {m_from, m_to}) {
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MMMM dd, yyyy"));
  }

  // Without a vocabulary yet, the word-scan names come from one of its own.
  const kordocs::EnumStrings fallback;
  // The reference may point at the local fallback, so the vocabulary is only used inside this
  // constructor.
  const kordocs::EnumStrings& vocabulary = App.enumStrings() ? *App.enumStrings() : fallback;
  m_scan = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(
        vocabulary.WordScan(static_cast<kordocs::WordScanTypes>(i + 1)), this);
    option->setObjectName(QStringLiteral("optSearch%1").arg(i));
    // Button ids are 1 to 4, the same word-scan type each caption was taken from, so checkedId()
    // is the type directly.
    m_scan->addButton(option, i + 1);
    m_options[std::size_t(i)] = option;
  }
  // The first option starts selected, so WordScanType reads 1 until something else is chosen.
  m_options[0]->setChecked(true);

  m_labels[0] = newLabel(QStringLiteral("From Date"), QStringLiteral("lblHdr0"), m_from, this);
  m_labels[1] = newLabel(QStringLiteral("To Date"), QStringLiteral("lblHdr1"), m_to, this);
  m_labels[2] = newLabel(QStringLiteral("Search Word(s)"), QStringLiteral("lblHdr2"), m_words, this);
  m_labels[2]->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_labels[2]->setAlignment(Qt::AlignCenter);
  // Only the two date labels (indices 0 and 1) are indented; the words label is boxed and centred
  // instead.
  for (int i = 0; i < 2; ++i) m_labels[std::size_t(i)]->setIndent(4);

  // Each setTabOrder call links a pair, so the chain is built link by link in the order the focus
  // should move.
  setTabOrder(m_search, m_words);
  setTabOrder(m_words, m_from);
  setTabOrder(m_from, m_to);
  setTabOrder(m_to, m_options[0]);
  for (int i = 0; i < 3; ++i) setTabOrder(m_options[std::size_t(i)], m_options[std::size_t(i + 1)]);

  connect(m_search, &QPushButton::clicked, this, &Search::StartSearch);
  connect(m_words, &QLineEdit::textChanged, this, &Search::ChangeWords);
  enterSearches(m_words, m_search);
}

int Search::WordScanType() const {
  const int id = m_scan->checkedId();
  // checkedId() gives -1 when no option is selected; that is reported as 0.
  return id > 0 ? id : 0;
}

void Search::setWordScanType(int value) {
  clearGroup(m_scan);
  // Clearing first is what makes 0 or an out-of-range value leave no option selected.
  if (value >= 1 && value <= 4) m_options[std::size_t(value - 1)]->setChecked(true);
}

QDate Search::FromDate() const { return m_from->date(); }
void Search::setFromDate(const QDate& value) { m_from->setDate(value); }
QDate Search::ToDate() const { return m_to->date(); }
void Search::setToDate(const QDate& value) { m_to->setDate(value); }
QString Search::SearchWords() const { return m_words->text(); }
void Search::setSearchWords(const QString& value) { setWords(m_words, value); }

QLabel* Search::lblHdr(int Index) const {
  // Indices outside 0 to 2 give nullptr.
  return Index >= 0 && Index < 3 ? m_labels[std::size_t(Index)] : nullptr;
}

QRadioButton* Search::optSearch(int Index) const {
  // Indices outside 0 to 3 give nullptr.
  return Index >= 0 && Index < 4 ? m_options[std::size_t(Index)] : nullptr;
}

QSize Search::minimumSizeHint() const {
  // A date row is as tall as the taller of its label and picker; resizeEvent computes it the same
  // way, so the minimum and the layout agree.
  const int dateRow = std::max(heightOf(m_labels[0], RowTwips), heightOf(m_from, RowTwips));
  const int option = heightOf(m_options[0], RowTwips);
  const int height = 2 * dateRow + 4 * option + heightOf(m_labels[2], RowTwips) +
                     heightOf(m_words, RowTwips) + heightOf(m_search, RowTwips);
  // The labels get 40% of the width, so 2.5 times the label's hint width gives the label its full
  // hint: a hint of 60 asks for 150.
  return {std::max(widthOf(m_options[2], 0), m_labels[0]->sizeHint().width() * 5 / 2), height};
}

void Search::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Sizes are measured again from the current size hints on every resize, so a changed font takes
  // effect at the next resize.
  const int dateRow = std::max(heightOf(m_labels[0], RowTwips), heightOf(m_from, RowTwips));
  const SearchTabGeometry g = SearchTabLayout(
      width(), dateRow, heightOf(m_options[0], RowTwips), heightOf(m_labels[2], RowTwips),
      heightOf(m_words, RowTwips), QSize(widthOf(m_search, 1215), heightOf(m_search, RowTwips)));
  m_labels[0]->setGeometry(g.FromLabel);
  m_from->setGeometry(g.FromPicker);
  m_labels[1]->setGeometry(g.ToLabel);
  m_to->setGeometry(g.ToPicker);
  for (int i = 0; i < 4; ++i) m_options[std::size_t(i)]->setGeometry(g.Options[std::size_t(i)]);
  m_labels[2]->setGeometry(g.WordsLabel);
  m_words->setGeometry(g.WordsBox);
  m_search->setGeometry(g.SearchButton);
}

// ---- Options tab ----

General::General(AppContext& App, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("optView"));
  m_filter = new QButtonGroup(this);
  const QStringList captions{QStringLiteral("Use Transaction Date"),
                             QStringLiteral("Use Modified Date")};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(captions[i], this);
    option->setObjectName(QStringLiteral("optUseDate%1").arg(i));
    // Ids 1 and 2 are the values DateFilterType reports; no option is selected at first, so it
    // reads 0 until one is chosen or set.
    m_filter->addButton(option, i + 1);
    m_dateOptions[std::size_t(i)] = option;
  }
  m_max = new QLineEdit(this);
  m_max->setObjectName(QStringLiteral("txtMax"));
  // The pattern allows an empty text, so MaxSearch must handle an empty box.
  m_max->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_max));
  m_maxLabel = newLabel(QStringLiteral("Max records to search"), QStringLiteral("lblHdr"), m_max,
                        this);
  m_includes = new vorlane::Includes(App, this);
  m_words = new WordsBox(this);
  m_wordsLabel = newLabel(QStringLiteral("Search Word(s)"), QStringLiteral("lblWords"), m_words,
                          this);
  m_includesLabel = newLabel(QStringLiteral("Include For Searches"),
                             QStringLiteral("lblIncludes"), m_includes, this);
  m_search = newSearchButton(this);

  setTabOrder(m_dateOptions[0], m_dateOptions[1]);
  setTabOrder(m_dateOptions[1], m_max);
  QWidget* previous = m_max;
  // The focus passes through the 35 check boxes in index order, between the maximum box and the
  // words box.
  for (int index = 0; index < IncPal::Count; ++index) {
    QWidget* box = m_includes->incView()->chkInclude(index);
    setTabOrder(previous, box);
    previous = box;
  }
  setTabOrder(previous, m_words);
  setTabOrder(m_words, m_search);

  connect(m_search, &QPushButton::clicked, this, &General::StartSearch);
  connect(m_words, &QLineEdit::textChanged, this, &General::ChangeWords);
  enterSearches(m_words, m_search);
}

QString General::SearchWords() const { return m_words->text(); }
void General::setSearchWords(const QString& value) { setWords(m_words, value); }
bool General::IsChecked(int RequestType) const { return m_includes->IsChecked(RequestType); }
void General::Checked(int RequestType, bool Value) { m_includes->Checked(RequestType, Value); }

int General::MaxSearch() {
  constexpr int Lowest = 100;
  constexpr int Highest = std::numeric_limits<int>::max();
  // Kept as a double so a digit string too large for int is compared with Highest before any
  // conversion to int.
  const double value = LeadingNumber(m_max->text());
  if (value < Lowest) {
    m_max->setText(QString::number(Lowest));
    // Example: "99" reads as 100, and the box is rewritten to show "100".
    return Lowest;
  }
  if (value > Highest) {
    // Example: "5000000000" reads as 2147483647 and the box shows that.
    m_max->setText(QString::number(Highest));
    return Highest;
  }
  return static_cast<int>(value);
}

void General::setMaxSearch(int value) { m_max->setText(QString::number(value)); }

int General::DateFilterType() const {
  const int id = m_filter->checkedId();
  return id > 0 ? id : 0;
}

void General::setDateFilterType(int value) {
  clearGroup(m_filter);
  // Clearing first makes any value other than 1 or 2 leave both options unselected.
  if (value == 1 || value == 2) m_dateOptions[std::size_t(value - 1)]->setChecked(true);
}

QRadioButton* General::optUseDate(int Index) const {
  // Indices outside 0 to 1 give nullptr.
  return Index >= 0 && Index < 2 ? m_dateOptions[std::size_t(Index)] : nullptr;
}

QSize General::minimumSizeHint() const {
  const int option = heightOf(m_dateOptions[0], RowTwips);
  const int maxRow = std::max(heightOf(m_maxLabel, RowTwips), heightOf(m_max, RowTwips));
  // Sums the same rows resizeEvent places, with the check list at its own minimum height, so the
  // list is never squeezed below it.
  const int height = 2 * option + maxRow + heightOf(m_wordsLabel, RowTwips) +
                     heightOf(m_words, RowTwips) + heightOf(m_includesLabel, IncludesLabelTwips) +
                     m_includes->minimumSizeHint().height() + heightOf(m_search, RowTwips);
  // toPixels(600) is the same maximum-box width resizeEvent passes as MaxBoxWidth, so the maximum
  // label gets its full hint width.
  const int width = m_maxLabel->sizeHint().width() + toPixels(600);
  return {width, height};
}

void General::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int maxRow = std::max(heightOf(m_maxLabel, RowTwips), heightOf(m_max, RowTwips));
  const OptionsTabGeometry g = OptionsTabLayout(
      width(), height(), heightOf(m_dateOptions[0], RowTwips), maxRow, toPixels(600),
      heightOf(m_wordsLabel, RowTwips), heightOf(m_words, RowTwips),
      heightOf(m_includesLabel, IncludesLabelTwips),
      QSize(widthOf(m_search, 1215), heightOf(m_search, RowTwips)));
  // place is used instead of setGeometry because this layout can return -1 for a size that does
  // not fit.
  for (int i = 0; i < 2; ++i) place(m_dateOptions[std::size_t(i)], g.Options[std::size_t(i)]);
  place(m_maxLabel, g.MaxLabel);
  place(m_max, g.MaxBox);
  place(m_wordsLabel, g.WordsLabel);
  place(m_words, g.WordsBox);
  place(m_includesLabel, g.IncludesLabel);
  place(m_includes, g.Includes);
  place(m_search, g.SearchButton);
}

}  // namespace vorlane
