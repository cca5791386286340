#pragma once

#include <QString>

#include <memory>

namespace korcom01 {
class ToolBox;
}
namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class Dialogs;
class QBXMLTags;
class RefDataTypes;
class TCObjects;
class TCTypes;

// The program's process-wide objects, made by whoever starts the program or a test and handed
// to the objects that use them. Every slot may be empty: users test before they use.
//
// Start-up order: CreateProcessObjects() makes the toolbox, the request vocabulary and the
// three lookup lists (empty); FillLookupLists() fills the lists later in the start-up. The tag
// table stays absent until the database manager's first load makes it (CreateTagTable).
class AppContext {
 public:
  AppContext();
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  void CreateProcessObjects();
  // Shut-down: releases the operator list, the toolbox and the request vocabulary. The
  // comparison data types, the data types and the tag table stay to the end of the process.
  void ReleaseProcessObjects();
  // The operators and comparison data types in the order the criteria editors offer them.
  void FillLookupLists();

  korcom01::ToolBox* toolBox() const { return mToolBox.get(); }
  void setToolBox(std::unique_ptr<korcom01::ToolBox> value);
  kordocs::EnumStrings* enumStrings() const { return mEnumStrings.get(); }
  void setEnumStrings(std::unique_ptr<kordocs::EnumStrings> value);

  // The program-wide tag table; null until made.
  QBXMLTags* tagTable() const { return mTagTable.get(); }
  // The tag table, made (empty) when absent; never replaced once made.
  QBXMLTags& CreateTagTable();

  // The shell's notice and question; null until the shell (or a test) sets them.
  vorlane::Dialogs* dialogs() const { return mDialogs.get(); }
  void setDialogs(std::unique_ptr<vorlane::Dialogs> value);

  TCObjects* operatorList() const { return mOperatorList.get(); }
  RefDataTypes* refDataTypeList() const { return mRefDataTypeList.get(); }
  TCTypes* compareTypeList() const { return mCompareTypeList.get(); }

  // Folders and files the start-up sets: the application folder, the temporary XML and workbook
  // folders (each ending with "/") and the unclean-exit marker. Empty until set.
  QString AppPath() const { return mAppPath; }
  void setAppPath(const QString& value) { mAppPath = value; }
  QString TempXmlPath() const { return mTempXmlPath; }
  void setTempXmlPath(const QString& value) { mTempXmlPath = value; }
  QString TempExcelPath() const { return mTempExcelPath; }
  void setTempExcelPath(const QString& value) { mTempExcelPath = value; }
  QString TempTestPath() const { return mTempTestPath; }
  void setTempTestPath(const QString& value) { mTempTestPath = value; }

  // The owner number last given to a link-server client handle (0 at start). A window that makes
  // a handle takes NextOwnerID(): the counter plus one, which becomes the counter.
  int OwnerCounter() const { return mOwnerCounter; }
  int NextOwnerID() { return ++mOwnerCounter; }
  // Numbers of the record data views' and the workbook windows' temporary files, counted the
  // same way, each from 0 at start.
  int ReportCounter() const { return mReportCounter; }
  int NextReportNumber() { return ++mReportCounter; }
  int ExcelBookCounter() const { return mExcelBookCounter; }
  int NextExcelBookNumber() { return ++mExcelBookCounter; }

  // True when print-flag updates send the edit sequences they have without asking again.
  bool FastSetToPrint() const { return mFastSetToPrint; }
  void setFastSetToPrint(bool value) { mFastSetToPrint = value; }
  // True when workbooks can be written and shown.
  bool ExcelAvailable() const { return mExcelAvailable; }
  void setExcelAvailable(bool value) { mExcelAvailable = value; }

 private:
  std::unique_ptr<korcom01::ToolBox> mToolBox;
  std::unique_ptr<kordocs::EnumStrings> mEnumStrings;
  std::unique_ptr<QBXMLTags> mTagTable;
  std::unique_ptr<vorlane::Dialogs> mDialogs;
  std::unique_ptr<TCObjects> mOperatorList;
  std::unique_ptr<RefDataTypes> mRefDataTypeList;
  std::unique_ptr<TCTypes> mCompareTypeList;
  QString mAppPath;
  QString mTempXmlPath;
  QString mTempExcelPath;
  QString mTempTestPath;
  int mOwnerCounter = 0;
  int mReportCounter = 0;
  int mExcelBookCounter = 0;
  bool mFastSetToPrint = false;
  bool mExcelAvailable = false;
};

}  // namespace vorlane
