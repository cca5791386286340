/*
 * Puts a FieldCriteriaView into the captioned panel of CriteriaControlBase and passes the request
 * type, the load and the read of the rules through to it. On top of that it adds the caption bar's
 * title and the notice about duplicate columns. The view's Resize runs this panel's Layout, so a
 * new request type that widens row 0 reaches the panel through the palette and the view.
 */
#include "app/criteria/FieldCriteriaControl.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/FieldCriteriaView.h"
#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "app/shell/ShellUtilities.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/CaptionBar.h"

namespace vorlane {

FieldCriteriaControl::FieldCriteriaControl(AppContext& Context, QWidget* parent)
    : CriteriaControlBase(Context, parent),
      criView(new FieldCriteriaView(Context, this)),
      mCaption(QStringLiteral("FieldCriteriaControl")) {
  // The base gets the view, "Column Name" as the column heading and the stored caption, which the
  // bar shows until a request type is set.
  Initialize(criView, QStringLiteral("Column Name"), mCaption);
  connect(criView, &FieldCriteriaView::Resize, this, &FieldCriteriaControl::Layout);
}

FieldCriteriaControl::~FieldCriteriaControl() = default;

void FieldCriteriaControl::LoadFieldExaminors(const vorlane::FieldExaminors& Tree) {
  criView->LoadFieldExaminors(Tree);
}

int FieldCriteriaControl::RequestType() const { return criView->RequestType(); }

void FieldCriteriaControl::setRequestType(int value) {
  criView->setRequestType(value);
  // Without the context's enum strings the bar keeps its text; with them it reads the type's
  // title, a blank and the stored caption.
  if (const kordocs::EnumStrings* vocabulary = mContext.enumStrings())
    lblCaption->setCaption(
        vocabulary->RequestTitle(static_cast<kordocs::RequestTypes>(value)) + QLatin1Char(' ') +
        mCaption);
}

QString FieldCriteriaControl::Title() const { return lblCaption->Caption(); }

vorlane::FieldExaminors& FieldCriteriaControl::FieldExaminors() {
  vorlane::FieldExaminors& tree = criView->FieldExaminors();
  // The tree is read first because that read is what refills the duplicate list. The notice
  // therefore names this read's columns and comes again on every read that finds some.
  const QStringList replaced = criView->DuplicateColumns();
  if (!replaced.isEmpty()) ShowMessage(mContext, Title(), DuplicateColumnsNotice(replaced));
  return tree;
}

bool AskKeepFieldRules(AppContext& Context, const FieldCriteriaControl& Editor,
                       const QString& Caption) {
  Dialogs* dialogs = Context.dialogs();
  // QChar(13) starts the second line of the question.
  const QString question =
      QStringLiteral("Do you want to keep the ") + Editor.Title() + QStringLiteral("?") +
      QChar(13) + QStringLiteral("Click OK to keep them, or CANCEL to discard them.");
  // Button set 2 asks for OK and Cancel, and answer 1 is OK; with no dialogs object the answer is
  // false.
  return dialogs && dialogs->ShowQuestion(Caption, question, 2) == 1;
}

}  // namespace vorlane
