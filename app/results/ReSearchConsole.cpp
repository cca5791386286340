/*
 * Builds the search-again console from two rule editors and seven joined buttons, and switches
 * between the editors. setSearchObject copies a definition in, and NewSelection opens a request's
 * field rules or goes back to the global ones. After that the buttons drive OK, Cancel, More,
 * Less, DoSearch and DoReset. Field mode is read from the field editor's visibility rather than
 * kept in a flag, so every step that shows or hides an editor also changes the mode. Layout places
 * everything against the bottom edge and runs again on the console's own resizes and on either
 * editor's resizes.
 */
#include "app/results/ReSearchConsole.h"

#include "app/criteria/CriteriaControl.h"
#include "app/criteria/FieldCriteriaControl.h"
#include "app/model/AppContext.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ToolbarPictures.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/DrawnPicture.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::roundHalfEven;

namespace {

const QSize PictureSize(20, 20);

// Cancel and OK: white on dark grey, yellow text under the mouse.
void darkButton(JoinedButton* button) {
  const QColor grey(64, 64, 64);
  // With the gradient off and the hover back colour equal to the normal one, only the text colour
  // changes under the mouse.
  button->setGradientMode(JoinedButton::gmNONE);
  button->setBackColor(grey);
  button->setHoverBackColor(grey);
  button->setForeColor(Qt::white);
  button->setHoverForeColor(Qt::yellow);
}

// Reset's picture: an arrow turning back to the left, on a 32 x 32 canvas scaled to the size.
QIcon resetIcon() {
  // Coordinates are on the 32 x 32 canvas: a curve from the left round the right side to the
  // bottom, and a filled triangle at the curve's start as the arrow head.
  const auto draw = [](QPainter& p) {
    const QColor red(190, 40, 30);
    p.setPen(QPen(red, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(9, 13);
    curve.cubicTo(14, 6, 27, 7, 27, 17);
    curve.cubicTo(27, 25, 19, 28, 12, 26);
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(3, 12);
    head.lineTo(13, 6);
    head.lineTo(13, 18);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(head);
  };
  return platform::widgets::drawnIcon(draw, 32, {16, 20, 24, 32});
}

}  // namespace

ReSearchConsole::ReSearchConsole(AppContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      mFldView(new FieldCriteriaControl(Context, this)),
      mCriView(new CriteriaControl(Context, this)) {
  setObjectName(QStringLiteral("conView"));

  mFldView->setObjectName(QStringLiteral("fldView"));
  mFldView->setCaption(QStringLiteral("Search Rule Set"));
  mFldView->setBorderStyle(0);
  // The field editor starts hidden, so the console opens in global mode, because FieldMode reads
  // this visibility.
  mFldView->hide();
  mCriView->setObjectName(QStringLiteral("criView"));
  mCriView->setCaption(QStringLiteral("Global Search Rule Set"));
  mCriView->setBorderStyle(0);
  // An editor makes itself as wide as its rows need; the console follows the shown one.
  mFldView->installEventFilter(this);
  mCriView->installEventFilter(this);

  const QSize strip(1200, 495);
  const QSize small(1005, 375);
  // The end styles pair the buttons: More/Less, Save/Search and Cancel/OK are left and right ends,
  // and Reset stands alone. Layout uses joinPosition and edgeOffset to butt each pair together.
  mCmdMore =
      NewStripButton(QStringLiteral("cmdMore"), QStringLiteral("More"),
                     QStringLiteral("Add a search rule"), JoinedButton::bsLEFTEND, strip, this);
  mCmdLess = NewStripButton(QStringLiteral("cmdLess"), QStringLiteral("Less"),
                            QStringLiteral("Remove last search rule"), JoinedButton::bsRIGHTEND,
                            strip, this);
  mCmdSave =
      NewStripButton(QStringLiteral("cmdSave"), QString(), QStringLiteral("Save search rule(s)"),
                     JoinedButton::bsLEFTEND, strip, this);
  mCmdSearch = NewStripButton(QStringLiteral("cmdSearch"), QString(),
                              QStringLiteral("Submit search request"), JoinedButton::bsRIGHTEND,
                              strip, this);
  mCmdReset =
      NewStripButton(QStringLiteral("cmdReset"), QString(), QStringLiteral("Cancel Search Changes"),
                     JoinedButton::bsSTANDALONE, strip, this);
  mCmdCancel = NewStripButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), QString(),
                              JoinedButton::bsLEFTEND, small, this);
  mCmdOK = NewStripButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), QString(),
                          JoinedButton::bsRIGHTEND, small, this);
  darkButton(mCmdCancel);
  darkButton(mCmdOK);
  mCmdSave->setIcon(ToolbarIcon(QStringLiteral("export")));
  mCmdSearch->setIcon(ToolbarIcon(QStringLiteral("research")));
  mCmdReset->setIcon(resetIcon());
  for (JoinedButton* button : {mCmdSave, mCmdSearch, mCmdReset}) button->setIconSize(PictureSize);
  mCmdLess->setEnabled(false);
  mCmdSave->setEnabled(false);
  mCmdCancel->hide();
  mCmdOK->hide();

  connect(mCmdMore, &JoinedButton::clicked, this, &ReSearchConsole::More);
  connect(mCmdLess, &JoinedButton::clicked, this, &ReSearchConsole::Less);
  connect(mCmdSearch, &JoinedButton::clicked, this, &ReSearchConsole::DoSearch);
  connect(mCmdReset, &JoinedButton::clicked, this, &ReSearchConsole::DoReset);
  connect(mCmdOK, &JoinedButton::clicked, this, &ReSearchConsole::OK);
  connect(mCmdCancel, &JoinedButton::clicked, this, &ReSearchConsole::Cancel);
  // Save has nothing to do; the field editor's edits count only when they are set.
  connect(mCriView, &CriteriaControl::Change, this, &ReSearchConsole::UpdateSave);

  // Each setTabOrder puts chain[i] right after chain[i - 1]. Widgets hidden at the time are
  // skipped by focus.
  QWidget* chain[] = {mFldView, mCriView, mCmdCancel, mCmdMore, mCmdLess,
                      mCmdSearch, mCmdSave, mCmdOK, mCmdReset};
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

  // The starting height is the global editor plus one button row. Layout then matches the width to
  // the shown editor.
  resize(mCriView->width(), mCriView->height() + mCmdMore->height());
  Layout();
}

ReSearchConsole::~ReSearchConsole() {
  mFldView->removeEventFilter(this);
  mCriView->removeEventFilter(this);
}

void ReSearchConsole::setSearchObject(SearchObject2& Value) {
  // The definition is copied in first, because the editors are then reloaded from mSearch. Cancel
  // only hides and shows widgets, so pending field rules are dropped without asking, unlike in
  // NewSelection.
  Value.Copy(mSearch, 0);
  if (FieldMode()) Cancel();
  mFldView->Clear();
  mCriView->LoadExaminors(mSearch.Examinors());
  mCmdSave->setEnabled(false);
}

// isVisibleTo(this) rather than isVisible keeps the mode right while the console itself is hidden.
bool ReSearchConsole::FieldMode() const { return mFldView->isVisibleTo(this); }

void ReSearchConsole::NewSelection(int RequestType) {
  // If the user keeps the edited rules, OK writes them before the switch. Otherwise the reload or
  // Cancel below discards them.
  if (FieldMode() && mFldView->Changed() &&
      AskKeepFieldRules(mContext, *mFldView, ShellContext::Title()))
    OK();
  // Reset is hidden for every selection, including 0. For 0, Cancel's ReturnToGlobal enables and
  // shows it again.
  mCmdReset->setEnabled(false);
  mCmdReset->hide();
  if (RequestType == 0) {
    Cancel();
    return;
  }
  mCriView->hide();
  mFldView->setRequestType(RequestType);
  // A request type with no included item gets an empty rule set, and OK later writes nothing for
  // it.
  if (const IncItem* item = mSearch.IncludeItems().ItemByRequestType(RequestType))
    mFldView->LoadFieldExaminors(item->FieldExaminors());
  else
    mFldView->LoadFieldExaminors(FieldExaminors());
  mFldView->show();
  mCmdLess->setEnabled(mFldView->Count() >= 2);
  mCmdOK->setToolTip(QStringLiteral("Set ") + mFldView->Title());
  mCmdOK->show();
  mCmdCancel->setToolTip(QStringLiteral("Cancel ") + mFldView->Title());
  mCmdCancel->show();
  mCmdSearch->setEnabled(false);
  mCmdSave->setEnabled(false);
  Layout();
}

void ReSearchConsole::OK() {
  if (IncItem* item = mSearch.IncludeItems().ItemByRequestType(mFldView->RequestType())) {
    // With data, the editor's rules replace the item's. Emptied after an edit, the item's rules
    // are cleared. Emptied and untouched, the item stays as it was.
    if (mFldView->ContainsData())
      mFldView->FieldExaminors().Copy(item->FieldExaminors(), 0);
    else if (mFldView->Changed())
      item->FieldExaminors().Clear();
  }
  ReturnToGlobal();
}

void ReSearchConsole::Cancel() { ReturnToGlobal(); }

void ReSearchConsole::ReturnToGlobal() {
  mFldView->hide();
  mCmdCancel->hide();
  mCmdOK->hide();
  mCriView->show();
  // Less is enabled unless exactly one rule is shown, so a count of 0 also enables it, while More
  // and NewSelection test for 2 or more.
  mCmdLess->setEnabled(mCriView->Count() != 1);
  mCmdSearch->setEnabled(true);
  mCmdReset->setEnabled(true);
  mCmdReset->show();
  UpdateSave();
  Layout();
}

void ReSearchConsole::More() {
  if (mCriView->isVisibleTo(this)) {
    mCriView->More();
    if (mCriView->Count() >= 2) mCmdLess->setEnabled(true);
  } else if (FieldMode()) {
    mFldView->More();
    if (mFldView->Count() >= 2) mCmdLess->setEnabled(true);
  }
}

void ReSearchConsole::Less() {
  if (mCriView->isVisibleTo(this)) {
    mCriView->Less();
    if (mCriView->Count() == 1) mCmdLess->setEnabled(false);
  } else if (FieldMode()) {
    mFldView->Less();
    if (mFldView->Count() == 1) mCmdLess->setEnabled(false);
  }
}

void ReSearchConsole::DoSearch() {
  // The global rules reach mSearch only here. Until Search, edits live in the editor alone.
  mCriView->Examinors().Copy(mSearch.Examinors(), 0);
  RebuildSearchColumns(mSearch, mContext.tagTable());
  emit Search();
}

void ReSearchConsole::DoReset() {
  emit Reset();
  emit Hide();
}

void ReSearchConsole::UpdateSave() {
  mCmdSave->setEnabled(mFldView->Changed() || mCriView->Changed());
}

// --- layout -------------------------------------------------------------------------------------

void ReSearchConsole::Layout() {
  // The guard stops re-entry, since the resize() below can raise resizeEvent, which calls Layout
  // again.
  if (mInLayout) return;
  mInLayout = true;
  // The global editor is taken when both editors are visible and also when neither is.
  const QWidget* shown = mCriView->isVisibleTo(this) ? static_cast<QWidget*>(mCriView)
                         : FieldMode()              ? static_cast<QWidget*>(mFldView)
                                                    : static_cast<QWidget*>(mCriView);
  if (shown->width() != width()) resize(shown->width(), height());
  const int sw = width();
  const int sh = height();
  const int top = sh - mCmdMore->height();
  // A console no taller than a button row leaves the editors' geometry alone rather than giving
  // them a zero or negative height.
  if (top > 0) {
    mCriView->setGeometry(0, 0, mCriView->width(), top);
    mFldView->setGeometry(0, 0, mFldView->width(), top);
  }
  mCmdMore->move(0, top);
  mCmdLess->move(mCmdMore->joinPosition(), top);
  mCmdSearch->move(sw - mCmdSearch->width(), top);
  // Save is butted against Search's left end; Search's x plus its edgeOffset marks where the join
  // lies.
  mCmdSave->move(mCmdSearch->x() + mCmdSearch->edgeOffset() - mCmdSave->width(), top);
  const double middle = sw / 2.0;
  // Cancel starts 1.15 join widths left of the middle, and OK follows at the join. For example,
  // width 600 and joinPosition 100 put Cancel at 300 - 115 = 185 and OK at 285.
  mCmdCancel->move(roundHalfEven(middle - 1.15 * mCmdCancel->joinPosition()), top);
  mCmdOK->move(mCmdCancel->x() + mCmdCancel->joinPosition(), top);
  // Reset is centred. With width 600 and a Reset width of 151, 300 - 75.5 = 224.5 rounds half-even
  // to 224.
  mCmdReset->move(roundHalfEven(middle - mCmdReset->width() / 2.0), top);
  // The guard is cleared before Resize is emitted, so a handler that resizes the console gets a
  // full layout again.
  mInLayout = false;
  emit Resize();
}

void ReSearchConsole::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

bool ReSearchConsole::eventFilter(QObject* watched, QEvent* event) {
  // The hidden editor's resizes trigger Layout too. The event itself is passed on unchanged.
  if (event->type() == QEvent::Resize && (watched == mCriView || watched == mFldView))
    Layout();
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorlane
