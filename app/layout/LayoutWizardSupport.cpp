/*
 * Gives a WizardPanel3 the settings and help wiring that both layout wizards share, and provides
 * WaitCursor, a scope guard that shows the wait cursor on a widget and puts its cursor back
 * afterwards.
 */
#include "app/layout/LayoutWizardSupport.h"

#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"

#include "panelory/WizardPanel3.h"

#include <QApplication>
#include <QHash>

namespace vorlane {

void SetUpLayoutWizard(panelory::WizardPanel3& Wizard, ShellContext& Context, QWidget& Owner,
                       const QColor& HoverForeColor) {
  // Built once and shared by every call; the keys are the panels' objectName values.
  static const QHash<QString, int> numbers{{QStringLiteral("ViewSelect"), 10052},
                                           {QStringLiteral("ViewOptions"), 10054},
                                           {QStringLiteral("ViewColumns"), 10056},
                                           {QStringLiteral("ViewPreview"), 10058}};
  for (QWidget* panel : Wizard.WizardPanels()) {
    const auto number = numbers.constFind(panel->objectName());
    // A panel whose name is not listed keeps the number it was built with.
    if (number != numbers.constEnd()) panel->setProperty("HelpContextID", *number);
  }
  Wizard.setUseHelp(true);
  Wizard.setFont(QApplication::font());
  Wizard.setHoverColorLocks(3);
  Wizard.setHoverForeColor(HoverForeColor);

  // Owner is the context object, so both connections end when Owner is destroyed.
  QObject::connect(&Wizard, &panelory::WizardPanelBase::Help, &Owner,
                   [&Context, &Owner](const QString&, int HelpContextID) {
                     ShowHelpContext(Context, Owner.window(), HelpContextID);
                   });
  QObject::connect(&Wizard, &panelory::WizardPanelBase::ControlNotFound, &Owner, [&Context](const QString&) {
    ShowMessage(Context.app(), ShellContext::Title(), QStringLiteral("Control not found ... contact vendor"));
  });
}

WaitCursor::WaitCursor(QWidget* Widget)
    : mWidget(Widget), mHadCursor(Widget->testAttribute(Qt::WA_SetCursor)), mCursor(Widget->cursor()) {
  mWidget->setCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (mHadCursor) {
    mWidget->setCursor(mCursor);
  } else {
    // Unsetting, rather than restoring the copy, lets the widget go back to inheriting its
    // parent's cursor.
    mWidget->unsetCursor();
  }
}

}  // namespace vorlane
