/*
 * Builds, fills and tears down the process-wide objects that AppContext owns. CreateProcessObjects
 * makes the toolbox, the vocabulary and three empty lookup lists, and FillLookupLists then adds
 * codes to whichever lists exist. The tag table is made only on first request and then kept.
 */
#include "app/model/AppContext.h"

#include "app/model/Dialogs.h"
#include "app/model/QBXMLTag.h"
#include "app/model/RefDataTypes.h"
#include "app/model/TCObject.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"
#include "kordocs/EnumStrings.h"

namespace vorlane {

// Both are defaulted here, where the full types are included, so the unique_ptr members of
// forward-declared types can be destroyed.
AppContext::AppContext() = default;
AppContext::~AppContext() = default;

void AppContext::CreateProcessObjects() {
  mToolBox = std::make_unique<korcom01::ToolBox>();
  mEnumStrings = std::make_unique<kordocs::EnumStrings>();
  mOperatorList = std::make_unique<TCObjects>(this);
  mRefDataTypeList = std::make_unique<RefDataTypes>();
  mCompareTypeList = std::make_unique<TCTypes>(this);
}

void AppContext::ReleaseProcessObjects() {
  mOperatorList.reset();
  mToolBox.reset();
  mEnumStrings.reset();
}

void AppContext::FillLookupLists() {
  using namespace korcom01;
  // Each list is filled only when it exists. Called before CreateProcessObjects, this adds
  // nothing.
  if (mOperatorList) {
    for (const int code : {tcLESSTHAN, tcLESSTHANOREQUAL, tcEQUAL, tcGREATERTHANOREQUAL,
                           tcGREATERTHAN, tcBETWEEN, tcCONTAINS, tcISIN, tcSTARTSWITH, tcENDSWITH,
                           tcSPELLEDLIKE, tcWHOLEWORD, tcTRUE, tcFALSE, tcEMPTY})
      mOperatorList->Add(code);
  }
  if (mRefDataTypeList) {
    using namespace kordocs;
    for (const int code : {qbxAMOUNT, qbxFLOAT, qbxINT, qbxPERCENT, qbxPRICE, qbxQUANTITY,
                           qbxSTRING, qbxBOOL})
      mRefDataTypeList->Add(code);
  }
  if (mCompareTypeList) {
    for (const int code : {tctTEXT, tctNUMBER, tctPERCENT, tctPRICE, tctQUANTITY, tctAMOUNT})
      mCompareTypeList->Add(code);
  }
}

// Any toolbox held before is destroyed, so pointers taken earlier from toolBox() no longer point
// to a live object.
void AppContext::setToolBox(std::unique_ptr<korcom01::ToolBox> value) {
  mToolBox = std::move(value);
}

void AppContext::setEnumStrings(std::unique_ptr<kordocs::EnumStrings> value) {
  mEnumStrings = std::move(value);
}

void AppContext::setDialogs(std::unique_ptr<vorlane::Dialogs> value) { mDialogs = std::move(value); }

QBXMLTags& AppContext::CreateTagTable() {
  // Later calls return the same table, so references to it that were handed out earlier stay
  // valid.
  if (!mTagTable) mTagTable = std::make_unique<QBXMLTags>(this);
  return *mTagTable;
}

}  // namespace vorlane
