#pragma once

// The viewport of data-type rules: scrolls a CriteriaPal and passes its members through. Only
// CriteriaControl holds one.

#include "app/criteria/CriteriaViewBase.h"
#include "app/model/Examinors.h"

namespace vorlane {

class AppContext;
class CriteriaPal;

// See CriteriaViewBase for the scrolling and CriteriaPal for the members passed through.
class CriteriaView : public CriteriaViewBase {
  Q_OBJECT

 public:
  explicit CriteriaView(AppContext& Context, QWidget* parent = nullptr);
  ~CriteriaView() override;

  using CriteriaViewBase::Changed;
  using CriteriaViewBase::Clear;
  // The palette's load, then a layout pass.
  void LoadExaminors(const vorlane::Examinors& Tree);
  using CriteriaViewBase::ContainsData;
  // The palette's tree: the palette's own object, refilled on every read.
  vorlane::Examinors& Examinors();
  using CriteriaViewBase::MaxWidth;
  using CriteriaViewBase::LabelCoordinates;
  using CriteriaViewBase::More;
  using CriteriaViewBase::Less;
  using CriteriaViewBase::Count;
  using CriteriaViewBase::BorderStyle;
  using CriteriaViewBase::setBorderStyle;
  using CriteriaViewBase::Font;
  using CriteriaViewBase::setFont;
  using CriteriaViewBase::ForeColor;
  using CriteriaViewBase::setForeColor;

 private:
  CriteriaPal* criView;
};

}  // namespace vorlane
