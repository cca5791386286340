#pragma once

#include <QAbstractButton>
#include <QColor>

namespace platform::widgets {

// An owner-drawn command button: caption (an "&" marks the access key), icon with its size and
// place, tooltip, colours that change under the mouse, an optional gradient, and a shape that
// joins neighbouring buttons into one strip. Clicked by the mouse, by Space, Return or Enter while
// it has the focus, and by its access key; it raises clicked().
//
// Joined pieces meet edge to edge: a left neighbour of a right end piece ends where the right end
// piece begins, so edgeOffset() is 0 and joinPosition() is the piece's own width.
class JoinedButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum Shapes { bsSTANDALONE = 0, bsRIGHTEND = 1, bsLEFTEND = 2, bsMIDDLE = 3 };
  enum GradientModes {
    gmNONE = 0,        // BackColor only
    gmLEFTRIGHT = 1,   // BackColor at the left to GradientColor at the right
    gmRIGHTLEFT = 2,
    gmTOPBOTTOM = 3,   // BackColor at the top to GradientColor at the bottom
    gmBOTTOMTOP = 4
  };
  enum IconAlignments { iaLEFT = 0, iaRIGHT = 1, iaTOP = 2, iaBOTTOM = 3 };

  explicit JoinedButton(QWidget* parent = nullptr);
  JoinedButton(const QString& Caption, QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void setCaption(const QString& value) { setText(value); }

  // 0 a button on its own (rounded on both sides), 1 the right end piece of a strip, 2 the left
  // end piece, 3 a middle piece; joined sides are square.
  int Shape() const { return m_shape; }
  void setShape(int value);

  QColor BackColor() const { return m_backColor; }
  void setBackColor(const QColor& value);
  QColor ForeColor() const { return m_foreColor; }
  void setForeColor(const QColor& value);
  QColor HoverBackColor() const { return m_hoverBackColor; }
  void setHoverBackColor(const QColor& value);
  QColor HoverForeColor() const { return m_hoverForeColor; }
  void setHoverForeColor(const QColor& value);
  QColor GradientColor() const { return m_gradientColor; }
  void setGradientColor(const QColor& value);
  int GradientMode() const { return m_gradientMode; }
  void setGradientMode(int value);
  int IconAlignment() const { return m_iconAlignment; }
  void setIconAlignment(int value);

  // Settings that hosts store and hand on with the others; the drawing does not depend on them.
  int ButtonStyle() const { return m_buttonStyle; }
  void setButtonStyle(int value) { m_buttonStyle = value; }
  int CaptionStyle() const { return m_captionStyle; }
  void setCaptionStyle(int value) { m_captionStyle = value; }
  int HoverColorLocks() const { return m_hoverColorLocks; }
  void setHoverColorLocks(int value) { m_hoverColorLocks = value; }

  // Pixels from this piece's left edge back to where its left neighbour must end: 0.
  int edgeOffset() const { return 0; }
  // Pixels from this piece's left edge to where its right neighbour starts: its width.
  int joinPosition() const { return width(); }

  // True while the mouse is over the enabled button (the hover colours are in use).
  bool isHovered() const { return m_hovered && isEnabled(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void init();

  int m_shape = bsSTANDALONE;
  QColor m_backColor;
  QColor m_foreColor;
  QColor m_hoverBackColor;
  QColor m_hoverForeColor;
  QColor m_gradientColor;
  int m_gradientMode = gmNONE;
  int m_iconAlignment = iaLEFT;
  int m_buttonStyle = 0;
  int m_captionStyle = 0;
  int m_hoverColorLocks = 0;
  bool m_hovered = false;
};

}  // namespace platform::widgets
