/*
 * Builds the toolbar from the Designs table, making each row a JoinedButton placed in twips, with
 * the strip's pieces joined edge to edge and cmdHelp kept at the right edge by resizeEvent. The
 * buttons then enter m_buttons in AddOrder, which gives each ButtonRef its Index, and each click
 * is forwarded as one of laBar's signals. ButtonRef wraps a button that may be null, so its
 * accessors return an empty value or do nothing without one.
 */
#include "app/shell/laBar.h"

#include "app/shell/ToolbarPictures.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QResizeEvent>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::JoinedButton;
using platform::widgets::sansSerifFont;
using platform::widgets::toPixels;

// ---- ButtonRef ----

QString ButtonRef::ToolTipText() const { return m_button ? m_button->toolTip() : QString(); }

void ButtonRef::setToolTipText(const QString& value) {
  if (m_button) m_button->setToolTip(value);
}

bool ButtonRef::Enabled() const { return m_button && m_button->isEnabled(); }

void ButtonRef::setEnabled(bool value) {
  if (m_button) m_button->setEnabled(value);
}

QString ButtonRef::Name() const { return m_button ? m_button->objectName() : QString(); }

QIcon ButtonRef::Picture() const { return m_button ? m_button->icon() : QIcon(); }

void ButtonRef::setPicture(const QIcon& value) {
  if (m_button) m_button->setIcon(value);
}

// The button's tooltip at this moment becomes the default. A null button clears m_button but keeps
// the old default.
void ButtonRef::Attach(JoinedButton* Button) {
  m_button = Button;
  if (Button) m_defaultToolTipText = Button->toolTip();
}

// ---- ButtonRefs ----

ButtonRef* ButtonRefs::Add(JoinedButton* Button) {
  // A null button adds nothing, and a name already present returns the existing ref, so no button
  // is entered twice.
  if (!Button) return nullptr;
  if (ButtonRef* present = Item(Button->objectName())) return present;
  auto ref = std::make_unique<ButtonRef>();
  const int index = NextIndex();
  ref->Attach(Button);
  ref->setIndex(index);
  return Append(std::move(ref), Button->objectName());
}

// ---- laBar ----

namespace {

// The design of one button: name, left and width in twips, enabled at first, picture key,
// tooltip.
struct Design {
  const char* Name;
  int Left;
  int Width;
  bool Enabled;
  const char* Picture;
  const char* ToolTip;
};

// In strip order, left to right; cmdHelp stands apart at the right edge.
const Design Designs[] = {
    {"cmdShow", 0, 1360, true, "hide", ""},
    {"cmdCascade", 860, 1200, true, "cascade", "Arrange windows by cascading them"},
    {"cmdVertical", 1540, 1200, true, "vertical", "Arrange windows by tiling them vertically"},
    {"cmdHorizontal", 2240, 1200, true, "horizontal",
     "Arrange windows by tiling them horizontally"},
    {"cmdExport", 2920, 1200, false, "export", "Export current list to a delimited text file"},
    {"cmdExportAll", 3620, 1200, false, "exportall",
     "Export all lists in current search results to delimited text files."},
    {"cmdPreferences", 4300, 1200, true, "preferences",
     "Set the default preferences for your search results"},
    {"cmdExcel", 5000, 1200, false, "excel", "Export current search results to an Excel workbook"},
    {"cmdResearch", 5680, 1200, false, "research",
     "Set search rules and search again in the search results window"},
    {"cmdHelp", 7680, 1200, true, "help", "Vorlane help documentation"},
};
// StripCount is also cmdHelp's index in Designs; the constructor uses it to tell the strip pieces
// from the help button.
constexpr int StripCount = 9;  // cmdShow to cmdResearch
constexpr int DesignHeight = 495;
constexpr int DesignWidth = 9330;

// The order in which the buttons enter the collection, which gives their Index.
const char* const AddOrder[] = {"cmdCascade", "cmdExcel",   "cmdExport", "cmdExportAll",
                                "cmdHelp",    "cmdHorizontal", "cmdPreferences", "cmdShow",
                                "cmdVertical", "cmdResearch"};

}  // namespace

laBar::laBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("laBar"));
  setAutoFillBackground(true);
  const int height = toPixels(DesignHeight);
  const QFont font = sansSerifFont();

  for (int i = 0; i < int(std::size(Designs)); ++i) {
    const Design& d = Designs[i];
    auto* b = new JoinedButton(this);
    b->setObjectName(QString::fromLatin1(d.Name));
    b->setFont(font);
    b->setIcon(ToolbarIcon(QString::fromLatin1(d.Picture)));
    // Rows 0 and StripCount get the larger icons and the end shapes. Every row between them is a
    // middle piece, cmdResearch included.
    const bool large = i == 0 || i == StripCount;  // cmdShow and cmdHelp
    b->setIconSize(large ? QSize(32, 32) : QSize(24, 24));
    b->setToolTip(QString::fromLatin1(d.ToolTip));
    b->setEnabled(d.Enabled);
    b->setShape(i == 0 ? JoinedButton::bsLEFTEND
                       : i == StripCount ? JoinedButton::bsRIGHTEND : JoinedButton::bsMIDDLE);
    b->setBackColor(fromOleColor(0x8000000F));
    // cmdShow has its own hover text colour and cmdHorizontal its own hover background; all the
    // other buttons share one pair.
    b->setHoverForeColor(fromOleColor(i == 0 ? 0x008000 : 0x00C00000));
    b->setHoverBackColor(fromOleColor(d.Name == QLatin1String("cmdHorizontal") ? 0x808080
                                                                             : 0x00C0C0C0));
    b->setGradientColor(fromOleColor(0x808080));
    b->setGradientMode(JoinedButton::gmTOPBOTTOM);
    // Joined pieces meet edge to edge: each piece of the strip ends where its right neighbour
    // begins, so every picture stays whole.
    const int left = toPixels(d.Left);
    // The design widths run past the next Left, so each strip piece is cut at its neighbour's
    // Left. For example, cmdShow is toPixels(860) - toPixels(0) wide, not 1360 twips. cmdResearch,
    // the last strip piece, has no strip neighbour and keeps its own 1200 twips.
    const int right = i + 1 < StripCount ? toPixels(Designs[i + 1].Left) : left + toPixels(d.Width);
    b->setGeometry(left, 0, i == StripCount ? toPixels(d.Width) : right - left, height);
    m_all.append(b);
  }
  // Buttons enter m_buttons in AddOrder, not strip order, so cmdCascade is added first and
  // cmdResearch last.
  for (const char* name : AddOrder) m_buttons.Add(button(QString::fromLatin1(name)));

  connect(button("cmdShow"), &JoinedButton::clicked, this, &laBar::cmdShow_Click);
  connect(button("cmdCascade"), &JoinedButton::clicked, this, &laBar::Cascade);
  connect(button("cmdVertical"), &JoinedButton::clicked, this, &laBar::Vertical);
  connect(button("cmdHorizontal"), &JoinedButton::clicked, this, &laBar::Horizontal);
  connect(button("cmdExport"), &JoinedButton::clicked, this, &laBar::Export);
  connect(button("cmdExportAll"), &JoinedButton::clicked, this, &laBar::ExportAll);
  connect(button("cmdPreferences"), &JoinedButton::clicked, this, &laBar::Preferences);
  connect(button("cmdExcel"), &JoinedButton::clicked, this, &laBar::Excel);
  connect(button("cmdResearch"), &JoinedButton::clicked, this, &laBar::Research);
  connect(button("cmdHelp"), &JoinedButton::clicked, this, &laBar::ShowHelp);

  // Only the height is fixed; the starting width is the design width, and resizeEvent keeps
  // cmdHelp at the right edge whatever the width.
  setFixedHeight(height);
  resize(toPixels(DesignWidth), height);
}

QColor laBar::BackColor() const { return palette().color(backgroundRole()); }

void laBar::setBackColor(const QColor& value) {
  QPalette pal = palette();
  pal.setColor(backgroundRole(), value);
  setPalette(pal);
}

JoinedButton* laBar::button(const QString& Name) const {
  for (JoinedButton* b : m_all) {
    // The lookup ignores case, so "cmdShow" and "cmdshow" find the same button; an unknown name
    // gives null.
    if (b->objectName().compare(Name, Qt::CaseInsensitive) == 0) return b;
  }
  return nullptr;
}

QIcon laBar::HidePicture() { return ToolbarIcon(QStringLiteral("hide")); }
QIcon laBar::ShowPicture() { return ToolbarIcon(QStringLiteral("show")); }

QSize laBar::sizeHint() const { return toPixels(DesignWidth, DesignHeight); }

QSize laBar::minimumSizeHint() const {
  // The strip and the help button side by side.
  const JoinedButton* research = button(QStringLiteral("cmdResearch"));
  const JoinedButton* help = button(QStringLiteral("cmdHelp"));
  // QRect::right() is inclusive, so right() + 1 is the first pixel after cmdResearch. The minimum
  // width leaves room for exactly cmdHelp beside the strip.
  return {research->geometry().right() + 1 + help->width(), toPixels(DesignHeight)};
}

void laBar::cmdShow_Click() {
  ButtonRef* ref = m_buttons.Item(QStringLiteral("cmdshow"));
  if (!ref) return;
  ref->Clicked();
  // After Clicked(), a non-zero State means the console is to be hidden, so the button switches to
  // the show picture and tooltip and HideConsole is emitted. State 0 does the reverse.
  if (ref->State() != 0) {
    ref->setPicture(ShowPicture());
    ref->setToolTipText(QStringLiteral("Show Search Console"));
    emit HideConsole();
  } else {
    ref->setPicture(HidePicture());
    ref->setToolTipText(QStringLiteral("Hide Search Console"));
    emit ShowConsole();
  }
}

void laBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only cmdHelp moves on a resize, pinned to the right edge. The strip stays where the
  // constructor put it, so a wide bar leaves a gap between the two.
  if (JoinedButton* help = button(QStringLiteral("cmdHelp")))
    help->move(width() - help->width(), help->y());
}

}  // namespace vorlane
