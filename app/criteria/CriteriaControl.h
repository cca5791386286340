#pragma once

// The editor of a search's global rules (rules on data types): a captioned panel of rule rows
// that the search console and the search-again console host (as criView).

#include "app/criteria/CriteriaControlBase.h"
#include "app/model/Examinors.h"

namespace vorlane {

class AppContext;
class CriteriaView;

// See CriteriaControlBase for the caption bar, the headers and the width. The rows are
// CriterionControl rows in a CriteriaPal, scrolled by a CriteriaView.
//
// The context's lookup lists must be filled before the control is made
// (AppContext::FillLookupLists); its dialogs show the value lists' notices.
class CriteriaControl : public CriteriaControlBase {
  Q_OBJECT

 public:
  explicit CriteriaControl(AppContext& Context, QWidget* parent = nullptr);
  ~CriteriaControl() override;

  // True when some rule row was edited since the last Clear or load.
  using CriteriaControlBase::Changed;
  // Removes every row but the first and clears that one.
  using CriteriaControlBase::Clear;
  // The caption bar's text; "CriteriaControl" at first.
  QString Caption() const;
  void setCaption(const QString& value);
  // Shows the rules of Tree, one row per criterion in order (the tree is only read). An empty tree
  // leaves one empty row. No Change; Changed is false afterwards.
  void LoadExaminors(const vorlane::Examinors& Tree);
  // True when some row holds a complete rule.
  using CriteriaControlBase::ContainsData;
  // The rules of the rows: a row whose AND/OR is "OR" starts a new branch, rows without data are
  // left out. The editor keeps one tree and refills it on every read, so every read returns the
  // same object: copy it (Examinors::Copy) to keep the rules.
  vorlane::Examinors& Examinors();
  // Adds a row at the end; removes the last row, never the first.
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
  // Setting it also lays the control out at once (the rows move down or up with the headers).
  using CriteriaControlBase::CaptionFont;
  void setCaptionFont(const QFont& value);
  // The number of rule rows (at least 1).
  using CriteriaControlBase::Count;
  using CriteriaControlBase::BorderStyle;
  using CriteriaControlBase::setBorderStyle;
  using CriteriaControlBase::Font;
  using CriteriaControlBase::setFont;
  using CriteriaControlBase::ForeColor;
  using CriteriaControlBase::setForeColor;

 private:
  CriteriaView* criView;
};

}  // namespace vorlane
