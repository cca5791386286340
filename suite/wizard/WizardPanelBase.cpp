/*
 * Hosts the wizard's pages and its navigation bar in one widget, and relays between them and one
 * sequence of steps at a time. The bar's clicks and the Esc and F1 shortcuts go to the current
 * sequence. That sequence's signals come back to show a page, validate it, ask for help or set the
 * bar's buttons. mLink carries requests between sequences. When a branch or parent sequence is
 * handed over through UseTheseSteps, useSteps moves those connections to it, so only one sequence
 * reaches the panel. Pages are placed above the bar, and each resize lays out both again.
 */
#include "panelory/WizardPanelBase.h"

#include "ControlCondition.h"
#include "NavigationBase.h"
#include "PageProtocol.h"

#include "panelory/WizardSteps.h"

#include "korcom01/Enums.h"

#include <QResizeEvent>
#include <QShortcut>

namespace panelory {

using namespace korcom01;

// Every connection here is direct, so each handler runs inside the emitting call and can fill the
// bool& out arguments before the emitter reads them.
WizardPanelBase::WizardPanelBase(NavigationBase* Bar, int PlacedBarHeight, QWidget* parent)
    : QWidget(parent),
      mRoot(std::make_unique<panelory::WizardSteps>(&mLink, this)),
      mBar(Bar),
      mPlacedBarHeight(PlacedBarHeight) {
  mBar->setParent(this);
  mBar->setObjectName(QStringLiteral("navBar"));

  connect(&mLink, &MessageLink::UseTheseSteps, this,
          [this](panelory::WizardSteps* steps, bool fromStart) {
            useSteps(steps);
            // A sequence handed over with fromStart begins at its first step. Otherwise it shows
            // again the step it was on, so a parent resumes at the step that opened the branch.
            if (fromStart) {
              steps->Start();
            } else {
              steps->Current();
            }
          }, Qt::DirectConnection);
  connect(&mLink, &MessageLink::CheckCondition, this, &WizardPanelBase::checkPanelCondition,
          Qt::DirectConnection);
  connect(&mLink, &MessageLink::ControlNotFound, this, &WizardPanelBase::ControlNotFound,
          Qt::DirectConnection);
  // The root drives the panel until a branch is handed over.
  useSteps(mRoot.get());

  connect(mBar, &NavigationBase::ClickBack, this, &WizardPanelBase::clickBack, Qt::DirectConnection);
  connect(mBar, &NavigationBase::ClickNext, this, &WizardPanelBase::clickNext, Qt::DirectConnection);
  connect(mBar, &NavigationBase::ClickFinish, this, &WizardPanelBase::clickFinish, Qt::DirectConnection);
  connect(mBar, &NavigationBase::ClickCancel, this, &WizardPanelBase::clickCancel, Qt::DirectConnection);
  connect(mBar, &NavigationBase::ClickHelp, this, &WizardPanelBase::clickHelp, Qt::DirectConnection);

  // Esc and F1 act as the Cancel and Help buttons do, when those are enabled.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // With this context the key works only while this panel or one of its pages has focus.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (mBar->isButtonEnabled(nbCANCEL)) clickCancel();
  });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WidgetWithChildrenShortcut);
  connect(help, &QShortcut::activated, this, [this] {
    if (mBar->isButtonEnabled(nbHELP)) clickHelp();
  });

  HideAll();
}

WizardPanelBase::~WizardPanelBase() {
  // The sequences go before the link and the pages they refer to.
  mCurrent = nullptr;
  mRoot.reset();
}

// Null is ignored. The page is hidden and sized above the bar at once, and it shows only when a
// step names it. mPanels holds guarded pointers, so a page deleted elsewhere drops out of
// WizardPanels.
void WizardPanelBase::AddPanel(QWidget* Panel) {
  if (!Panel) return;
  Panel->setParent(this);
  Panel->hide();
  mPanels << Panel;
  placePanel(Panel);
}

// Reads the sequence without current(), which is non-const and may switch to the root; a null
// mCurrent falls back to the root's setting.
bool WizardPanelBase::UseHelp() const {
  const panelory::WizardSteps* steps = mCurrent ? mCurrent.data() : mRoot.get();
  return steps->UseHelp();
}

void WizardPanelBase::setUseHelp(bool value) { current()->setUseHelp(value); }

// Skips pages already destroyed, whose guarded pointers read null.
QList<QWidget*> WizardPanelBase::WizardPanels() const {
  QList<QWidget*> panels;
  for (const QPointer<QWidget>& panel : mPanels) {
    if (panel) panels << panel.data();
  }
  return panels;
}

QStringList WizardPanelBase::PanelNames() const {
  QStringList names;
  for (const QWidget* panel : WizardPanels()) names << panel->objectName();
  return names;
}

// Pages named Start and Choose give "Start\tChoose".
QString WizardPanelBase::ControlList() const { return PanelNames().join(QLatin1Char('\t')); }

void WizardPanelBase::HideAll() {
  for (QWidget* panel : WizardPanels()) panel->hide();
}

panelory::WizardSteps* WizardPanelBase::WizardSteps() { return current(); }

void WizardPanelBase::setMessageBox(MessageBoxFunction Function) { mLink.setMessageBox(std::move(Function)); }

int WizardPanelBase::ButtonPressed() const { return mBar->ButtonPressed(); }

// Gives the first page whose object name matches exactly, with case, or null.
QWidget* WizardPanelBase::findPanel(const QString& PanelName) const {
  for (QWidget* panel : WizardPanels()) {
    if (panel->objectName() == PanelName) return panel;
  }
  return nullptr;
}

// Back and Finish pass this page to their page hooks; with no page shown it is null.
QWidget* WizardPanelBase::firstVisiblePanel() const {
  for (QWidget* panel : WizardPanels()) {
    if (!panel->isHidden()) return panel;
  }
  return nullptr;
}

panelory::WizardSteps* WizardPanelBase::current() {
  // A branch's sequence goes with its condition; the root takes over again.
  if (!mCurrent) useSteps(mRoot.get());
  return mCurrent;
}

void WizardPanelBase::useSteps(panelory::WizardSteps* Steps) {
  // Connecting the same sequence again would run each handler twice per signal.
  if (mCurrent == Steps) return;
  // Cuts every connection from the old sequence to this panel, so its signals no longer reach the
  // pages.
  if (mCurrent) disconnect(mCurrent, nullptr, this, nullptr);
  mCurrent = Steps;
  connect(Steps, &panelory::WizardSteps::ShowStep, this, &WizardPanelBase::showStep, Qt::DirectConnection);
  connect(Steps, &panelory::WizardSteps::Validate, this, &WizardPanelBase::validate, Qt::DirectConnection);
  connect(Steps, qOverload<const QString&>(&panelory::WizardSteps::Help), this, &WizardPanelBase::stepHelp,
          Qt::DirectConnection);
  connect(Steps, &panelory::WizardSteps::EnableNavButtons, this,
          [this](int& mask) { mBar->SetNavButtons(mask); }, Qt::DirectConnection);
}

// Hides every page first, then shows each one whose name matches with case; a name with no page
// leaves nothing shown.
void WizardPanelBase::showStep(const QString& Information, const QString& PanelName) {
  HideAll();
  for (QWidget* panel : WizardPanels()) {
    if (panel->objectName() != PanelName) continue;
    PageSetInformation(panel, Information);
    panel->show();
  }
}

// With no page of that name, IsValid keeps the false that Forward and Finish set before emitting,
// so the move is refused.
void WizardPanelBase::validate(const QString& PanelName, bool& IsValid) const {
  if (QWidget* panel = findPanel(PanelName)) IsValid = PageIsValid(panel);
}

void WizardPanelBase::stepHelp(const QString& PanelName) {
  emit Help(PanelName, PageHelpContextID(findPanel(PanelName)));
}

// Holds when any control on the page matches the named control and its comparison. A missing page
// or no match leaves Indicator false.
void WizardPanelBase::checkPanelCondition(const QString& PanelName, const QString& ControlName,
                                          const QVariant& ComparedTo, int Compare,
                                          bool& Indicator) const {
  Indicator = false;
  QWidget* panel = findPanel(PanelName);
  if (!panel) return;
  for (const QObject* control : PageWizardControls(panel)) {
    if (ControlMeetsCondition(control, ControlName, ComparedTo, Compare)) {
      Indicator = true;
      return;
    }
  }
}

// The page is told before the sequence moves, while it is still the visible one.
void WizardPanelBase::clickBack() {
  PageClickBack(firstVisiblePanel());
  current()->Back();
}

void WizardPanelBase::clickNext() { current()->Forward(); }

// Finished is raised only when the root finishes; a branch's Finish hands back to its parent and
// returns false.
void WizardPanelBase::clickFinish() {
  PageClickFinish(firstVisiblePanel());
  if (current()->Finish()) emit Finished();
}

// In the same way, Cancel in a branch returns to the parent, and only the root raises Cancel.
void WizardPanelBase::clickCancel() {
  if (current()->Cancel()) emit Cancel();
}

void WizardPanelBase::clickHelp() { current()->Help(); }

// The bar decides its own height from the placed one; NavigationBar's test shows barHeight(40)
// giving 19.
int WizardPanelBase::barHeight() const { return mBar->barHeight(mPlacedBarHeight); }

void WizardPanelBase::placePanel(QWidget* Panel) const {
  // A negative height is refused: the page keeps the one it had.
  const int height = this->height() - barHeight();
  // With the panel 100 high and a bar of 19, the page is 81 high; with the panel 10 high, the page
  // keeps its old height.
  Panel->setGeometry(0, 0, width(), height >= 0 ? height : Panel->height());
}

// For 420 x 260 and a bar of 19, each page becomes 420 x 241 at the top left, and the bar sits at
// y 241 across the full width.
void WizardPanelBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* panel : WizardPanels()) placePanel(panel);
  const int bar = barHeight();
  mBar->setGeometry(0, height() - bar, width(), bar);
}

}  // namespace panelory
