#pragma once

// What the two criteria palettes share: a stack of criterion rows that the user grows and shrinks
// at the end. The palettes themselves are CriteriaPal (data-type rules) and FieldCriteriaPal
// (field rules); this base holds their common work and is not used on its own.

#include "app/model/LabelCoord.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <vector>

namespace vorlane {

class AppContext;
class CriterionRow;

// The rows (named "criView(i)") stand edge to edge from the top in index order; row 0 is made with
// the palette and never removed, and is the reference: the palette is as wide as row 0 and as
// high as row 0 times the number of rows, and row 0's label coordinates stand for every row. Rows
// are added and removed at the end only. A new row takes the palette's font and colour, shows its
// AND/OR choice ("AND") and follows the row above it in the tab order.
class CriteriaPalBase : public QWidget {
  Q_OBJECT

  friend class CriteriaViewBase;

 signals:
  // A row was edited by the user.
  void Change();

 protected:
  CriteriaPalBase(AppContext& Context, QWidget* parent);
  ~CriteriaPalBase() override;

  // Makes row 0; run by the twin's constructor.
  void Initialize();

  // True when some row's Changed is true.
  bool Changed() const;
  // Removes every row but row 0 and clears row 0.
  void Clear();
  // True when some row holds a complete rule.
  bool ContainsData() const;
  // Row 0's label coordinates.
  LabelCoords& LabelCoordinates();
  // Adds one row at the end.
  void More();
  // Removes the last row; with one row it does nothing.
  void Less();
  int Count() const { return static_cast<int>(mRows.size()); }
  // Row 0's height, twips.
  double LineHeight() const;
  // The palette's font; setting it gives it to every row and lays the palette out again. Hides
  // QWidget::setFont: call it on the palette's own type.
  QFont Font() const { return font(); }
  void setFont(const QFont& value);
  // The palette's text colour; setting it gives it to every row (no new layout).
  QColor ForeColor() const;
  void setForeColor(const QColor& value);

  // --- For the twins ---
  // A new row, child of the palette, with its events connected.
  virtual CriterionRow* NewRow() = 0;
  // What a twin gives a row that More adds, before the palette is laid out.
  virtual void RowAdded(CriterionRow* Row) {}
  CriterionRow* Row(int Index) const { return mRows[static_cast<size_t>(Index)]; }
  // Sizes the palette from row 0 and stacks the rows.
  void Layout();
  void resizeEvent(QResizeEvent* event) override;

  AppContext& mContext;

 private:
  std::vector<CriterionRow*> mRows;
};

}  // namespace vorlane
