#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace platform::widgets {

// The caption bar across the top of a captioned panel: one line of plain text on a coloured
// bar, by default light text centred on dim grey inside a thin sunken border.
//
// Its height always follows its font: one line of the font plus 60 twips (4 pixels). The rule is
// applied whenever the font changes (setCaptionFont, or setFont on the bar itself), so a larger
// font makes the bar taller at once. Left, top and width are the panel's to set.
//
// The caption font is the bar's own: once set, later font changes of the panel do not reach it.
class CaptionBar : public QLabel {
  Q_OBJECT

 public:
  enum CaptionAlignments { caLEFT = 0, caRIGHT = 1, caCENTER = 2 };
  enum CaptionBorderStyles { cbNONE = 0, cbFIXEDSINGLE = 1 };

  // The defaults: &H696969 and &HF5FFFA.
  static QColor DefaultBackColor() { return QColor(105, 105, 105); }
  static QColor DefaultForeColor() { return QColor(250, 255, 245); }
  // What the bar adds to one line of its font.
  static constexpr int HeightAllowanceTwips = 60;

  // A bar with the defaults: the given caption, the default colours, the parent's font (the
  // application's without a parent), centred, with a border.
  explicit CaptionBar(const QString& Caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void setCaption(const QString& value) { setText(value); }
  QColor CaptionBackColor() const;
  void setCaptionBackColor(const QColor& value);
  QColor CaptionForeColor() const;
  void setCaptionForeColor(const QColor& value);
  QFont CaptionFont() const { return font(); }
  // Sets the font and, at once, the bar's height.
  void setCaptionFont(const QFont& value);
  // 0 left, 1 right, 2 centre.
  int CaptionAlignment() const { return m_alignment; }
  // Refuses (false, nothing changes) a value outside 0 to 2.
  bool setCaptionAlignment(int value);
  // 0 none, 1 a single line.
  int CaptionBorderStyle() const { return m_borderStyle; }
  // Refuses (false, nothing changes) a value outside 0 and 1.
  bool setCaptionBorderStyle(int value);

  // The height rule: the line height of Font on this bar's screen plus 60 twips.
  int CaptionHeight(const QFont& Font) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyHeight();

  int m_alignment = caCENTER;
  int m_borderStyle = cbFIXEDSINGLE;
};

}  // namespace platform::widgets
