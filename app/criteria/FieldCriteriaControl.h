#pragma once

// The editor of the field rules of one request type: a captioned panel of rule rows on the
// request's columns that the search console and the search-again console host (as fldView).

#include "app/criteria/CriteriaControlBase.h"
#include "app/model/FieldExaminors.h"

namespace vorlane {

class AppContext;
class FieldCriteriaView;

// See CriteriaControlBase for the caption bar, the headers and the width. The rows are
// FieldCriterionControl rows in a FieldCriteriaPal, scrolled by a FieldCriteriaView. The caption
// bar shows the stored Caption until a request type is set, then the request type's title, a
// blank and the stored caption ("Invoices Search Rule Set").
//
// The context's lookup lists must be filled before the control is made and its tag table loaded
// before RequestType is set; its dialogs show the notices.
class FieldCriteriaControl : public CriteriaControlBase {
  Q_OBJECT

 public:
  explicit FieldCriteriaControl(AppContext& Context, QWidget* parent = nullptr);
  ~FieldCriteriaControl() override;

  // Removes every row but the first and clears that one.
  using CriteriaControlBase::Clear;
  // True when some rule row was edited since the last Clear or load.
  using CriteriaControlBase::Changed;
  // The stored caption; "FieldCriteriaControl" at first. Writing it does not change the caption
  // bar: the text shows from the next RequestType on.
  QString Caption() const { return mCaption; }
  void setCaption(const QString& value) { mCaption = value; }
  // Shows the rules of Tree, one row per criterion in order (the tree is only read); set
  // RequestType first. No Change; Changed is false afterwards.
  void LoadFieldExaminors(const vorlane::FieldExaminors& Tree);
  // True when some row holds a complete rule.
  using CriteriaControlBase::ContainsData;
  // The request type whose columns the rows offer. Setting it refills the first row's columns
  // (rows added later take it over; Clear and a load make every row take it), lays the control
  // out for the new width and shows the request type's title, a blank and Caption on the caption
  // bar.
  int RequestType() const;
  void setRequestType(int value);
  // The caption bar's text as shown.
  QString Title() const;
  // The rules of the rows, as CriteriaControl::Examinors: one object, refilled on every read. A
  // branch keeps one rule per column: when more than one row joined by "AND" tests one column,
  // the last of them is kept and one notice, captioned with Title, says so.
  vorlane::FieldExaminors& FieldExaminors();
  // Adds a row at the end (it takes the request type); removes the last row, never the first.
  using CriteriaControlBase::More;
  using CriteriaControlBase::Less;
  using CriteriaControlBase::CaptionBorderStyle;
  using CriteriaControlBase::setCaptionBorderStyle;
  using CriteriaControlBase::CaptionAlignment;
  using CriteriaControlBase::setCaptionAlignment;
  using CriteriaControlBase::CaptionBackColor;
  using CriteriaControlBase::setCaptionBackColor;
  using CriteriaControlBase::CaptionForeColor;
  using CriteriaControlBase::setCaptionForeColor;
  // Setting it resizes the bar and headers at once; the rows move at the next layout.
  using CriteriaControlBase::CaptionFont;
  using CriteriaControlBase::setCaptionFont;
  // The number of rule rows (at least 1).
  using CriteriaControlBase::Count;
  using CriteriaControlBase::BorderStyle;
  using CriteriaControlBase::setBorderStyle;
  using CriteriaControlBase::Font;
  using CriteriaControlBase::setFont;
  using CriteriaControlBase::ForeColor;
  using CriteriaControlBase::setForeColor;

 private:
  FieldCriteriaView* criView;
  QString mCaption;
};

// The question before an edited field rules editor gives way to other rules: "Do you want to keep
// the " Title "?", then "Click OK to keep them, or CANCEL to discard them.", with OK and Cancel,
// captioned Caption. True for OK; false for Cancel, for a question left without a button and
// without the context's dialogs.
bool AskKeepFieldRules(AppContext& Context, const FieldCriteriaControl& Editor,
                       const QString& Caption);

}  // namespace vorlane
