/*
 * Supplies the common base of the column-layout panels. The constructor builds a frameless scroll
 * area holding a word-wrapped plain-text label. The colour and font accessors act only on that
 * label's palette and font. Each non-spontaneous show event rebuilds the label text from the raw
 * information text and then calls the subclass hook Showing. The static placement helpers convert
 * between the panel's twip coordinates and widget pixels, so subclasses can lay out children in
 * twips.
 */
#include "app/layout/ColumnPanel.h"

#include "app/shell/ShellUtilities.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

ColumnPanel::ColumnPanel(AppContext& Context, const QString& TypeName, int HelpContextID,
                         QWidget* parent)
    : QWidget(parent), mContext(Context), mInformation(TypeName), mCaption(TypeName) {
  setObjectName(TypeName);
  // Kept as a dynamic property so the wizard host can read or replace it by name.
  setProperty("HelpContextID", HelpContextID);

  mInfoArea = new QScrollArea(this);
  mInfoArea->setObjectName(QStringLiteral("infoArea"));
  mInfoArea->setFrameShape(QFrame::NoFrame);
  mInfoArea->setFocusPolicy(Qt::NoFocus);
  // With no horizontal bar and a resizable widget, the label is held to the viewport width, so
  // long text wraps and scrolls only vertically.
  mInfoArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mInfoArea->setWidgetResizable(true);

  // The label keeps the font it inherits from the panel's container.
  mLblInfo = new QLabel;
  mLblInfo->setObjectName(QStringLiteral("lblInfo"));
  mLblInfo->setTextFormat(Qt::PlainText);
  mLblInfo->setWordWrap(true);
  mLblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without background filling, the Window colour set by setBackColor would not be painted.
  mLblInfo->setAutoFillBackground(true);
  mLblInfo->setMargin(3);
  QSizePolicy policy = mLblInfo->sizePolicy();
  policy.setHeightForWidth(true);  // lets the scroll area grow it to the wrapped text
  mLblInfo->setSizePolicy(policy);
  mLblInfo->setText(mCaption);
  mInfoArea->setWidget(mLblInfo);
  // These work on the label's palette, so they must run after the label exists.
  setBackColor(QColor(64, 64, 64));
  setForeColor(QColor(255, 255, 0));
}

ColumnPanel::~ColumnPanel() = default;

QList<QObject*> ColumnPanel::WizardControls() {
  QList<QObject*> controls{mLblInfo};
  // The label is not found here, because setWidget moved it under the scroll area's viewport; the
  // scroll area is skipped because the label already stands for it.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != mInfoArea) controls << child;
  }
  return controls;
}

QWidget* ColumnPanel::infoArea() const { return mInfoArea; }

// Reads the label's palette, not the panel's own.
QColor ColumnPanel::BackColor() const { return mLblInfo->palette().color(QPalette::Window); }

void ColumnPanel::setBackColor(const QColor& value) {
  QPalette palette = mLblInfo->palette();
  palette.setColor(QPalette::Window, value);
  mLblInfo->setPalette(palette);
}

QColor ColumnPanel::ForeColor() const { return mLblInfo->palette().color(QPalette::WindowText); }

void ColumnPanel::setForeColor(const QColor& value) {
  QPalette palette = mLblInfo->palette();
  palette.setColor(QPalette::WindowText, value);
  mLblInfo->setPalette(palette);
}

QFont ColumnPanel::Font() const { return mLblInfo->font(); }

void ColumnPanel::setFont(const QFont& value) { mLblInfo->setFont(value); }

int ColumnPanel::ScaleWidth() const { return toTwips(width()); }

int ColumnPanel::ScaleHeight() const { return toTwips(height()); }

void ColumnPanel::Place(QWidget* Child, int Left, int Top, int Width, int Height) {
  // A layout computed for a panel too small can give a negative size; the child then keeps its
  // previous geometry.
  if (Width < 0 || Height < 0) return;
  Child->setGeometry(toPixels(Left), toPixels(Top), toPixels(Width), toPixels(Height));
}

int ColumnPanel::WidthOf(const QWidget* Child) { return toTwips(Child->width()); }

int ColumnPanel::HeightOf(const QWidget* Child) { return toTwips(Child->height()); }

int ColumnPanel::LeftOf(const QWidget* Child) { return toTwips(Child->x()); }

int ColumnPanel::TopOf(const QWidget* Child) { return toTwips(Child->y()); }

void ColumnPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, for example on restore; returning here keeps
  // the label and any unvalidated edits as they are.
  if (event->spontaneous()) return;
  // mCaption is set before the label so that Information() matches what is shown, and Showing runs
  // last so subclasses see the new text.
  mCaption = ExpandRequestPlaceholders(mContext, mView, mInformation);
  mLblInfo->setText(LineFeeds(mCaption));
  Showing();
}

// Set explicitly so a control does not inherit the panel's font.
void ColumnPanel::useApplicationFont(QWidget* control) { control->setFont(QApplication::font()); }

}  // namespace vorlane
