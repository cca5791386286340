#pragma once

// The viewport of field rules: scrolls a FieldCriteriaPal and passes its members through. Only
// FieldCriteriaControl holds one.

#include "app/criteria/CriteriaViewBase.h"
#include "app/model/FieldExaminors.h"

#include <QStringList>

namespace vorlane {

class AppContext;
class FieldCriteriaPal;

// See CriteriaViewBase for the scrolling and FieldCriteriaPal for the members passed through. The
// palette's Resize (its first row refilled for a new request type) lays the viewport out again
// and is raised on.
class FieldCriteriaView : public CriteriaViewBase {
  Q_OBJECT

 public:
  explicit FieldCriteriaView(AppContext& Context, QWidget* parent = nullptr);
  ~FieldCriteriaView() override;

  using CriteriaViewBase::Changed;
  using CriteriaViewBase::Clear;
  // The palette's request type; writing starts no layout of its own (the palette's Resize does).
  int RequestType() const;
  void setRequestType(int value);
  // The palette's load, then a layout pass.
  void LoadFieldExaminors(const vorlane::FieldExaminors& Tree);
  using CriteriaViewBase::ContainsData;
  // The palette's tree: the palette's own object, refilled on every read.
  vorlane::FieldExaminors& FieldExaminors();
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

  // The palette's DuplicateColumns: columns the last read kept one rule of.
  QStringList DuplicateColumns() const;

 signals:
  // The palette was resized for a new request type and the viewport laid out again.
  void Resize();

 private:
  FieldCriteriaPal* criView;
};

}  // namespace vorlane
