#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace korqbcom {

class RequestLoop;

// The request processor form: the request loop's status text and the "log errors" switch. The
// server never needs to show it; it mirrors the loop both ways.
class frmQBRP : public QWidget {
  Q_OBJECT

 public:
  explicit frmQBRP(RequestLoop& loop, QWidget* parent = nullptr);

  QLabel* lblInfo() const { return lblInfo_; }
  QCheckBox* chkLogErrors() const { return chkLogErrors_; }

 private:
  QLabel* lblInfo_;
  QCheckBox* chkLogErrors_;
};

}  // namespace korqbcom
