#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform::settings {
class Settings;
}

namespace vorlane {

// The trace set-up window: ten on/off options on black, OK and Cancel at the bottom right. It
// only shows the options and reports them and the button pressed; it stores none of them. Its
// placement is kept in the section "frmDebug": restored when it is made, saved when it is closed
// by its frame and when it is deleted.
//
// A caller makes it, writes the options, shows it modally, reads ButtonPressed (5 when closed by
// the frame, 1 OK, 2 Cancel; the buttons only hide it) and, after OK, the options, then deletes it.
class frmDebug : public QDialog {
  Q_OBJECT

 public:
  enum Options {
    dbFUNCTIONSTART = 0,
    dbFUNCTIONEND,
    dbPROCEDURESTART,
    dbPROCEDUREEND,
    dbOBJECTCREATION,
    dbMDIFORMLOAD,
    dbMDIFORMUNLOAD,
    dbMDIFORMTERMINATE,
    dbLOGASEVENT,
    dbWRITETOFILE,
    OptionCount
  };

  explicit frmDebug(platform::settings::Settings& Settings, QWidget* parent = nullptr);
  ~frmDebug() override;

  int ButtonPressed() const { return m_buttonPressed; }

  // True only when the box is ticked (a greyed box reads false).
  bool Option(int Index) const;
  void setOption(int Index, bool value);

  bool FunctionStart() const { return Option(dbFUNCTIONSTART); }
  void setFunctionStart(bool value) { setOption(dbFUNCTIONSTART, value); }
  bool FunctionEnd() const { return Option(dbFUNCTIONEND); }
  void setFunctionEnd(bool value) { setOption(dbFUNCTIONEND, value); }
  bool ProcedureStart() const { return Option(dbPROCEDURESTART); }
  void setProcedureStart(bool value) { setOption(dbPROCEDURESTART, value); }
  bool ProcedureEnd() const { return Option(dbPROCEDUREEND); }
  void setProcedureEnd(bool value) { setOption(dbPROCEDUREEND, value); }
  bool ObjectCreation() const { return Option(dbOBJECTCREATION); }
  void setObjectCreation(bool value) { setOption(dbOBJECTCREATION, value); }
  bool MDIFormLoad() const { return Option(dbMDIFORMLOAD); }
  void setMDIFormLoad(bool value) { setOption(dbMDIFORMLOAD, value); }
  bool MDIFormUnload() const { return Option(dbMDIFORMUNLOAD); }
  void setMDIFormUnload(bool value) { setOption(dbMDIFORMUNLOAD, value); }
  bool MDIFormTerminate() const { return Option(dbMDIFORMTERMINATE); }
  void setMDIFormTerminate(bool value) { setOption(dbMDIFORMTERMINATE, value); }
  bool LogAsEvent() const { return Option(dbLOGASEVENT); }
  void setLogAsEvent(bool value) { setOption(dbLOGASEVENT, value); }
  bool WriteToFile() const { return Option(dbWRITETOFILE); }
  void setWriteToFile(bool value) { setOption(dbWRITETOFILE, value); }

  QLabel* lblHdr(int Index) const { return m_lblHdr.value(Index); }
  QCheckBox* chkD(int Index) const { return m_chkD.value(Index); }
  QPushButton* cmdOK() const { return m_cmdOK; }
  QPushButton* cmdCancel() const { return m_cmdCancel; }

 public slots:
  // Esc answers as Cancel does.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void savePlacement();

  platform::settings::Settings& m_settings;
  QList<QLabel*> m_lblHdr;
  QList<QCheckBox*> m_chkD;
  QPushButton* m_cmdOK;
  QPushButton* m_cmdCancel;
  int m_buttonPressed = 5;
};

}  // namespace vorlane
