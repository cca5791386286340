/*
 * Gives the operator and data-type codes their display texts through the toolbox that the context
 * supplies. CodeTexts::Add keys entries by that text, so codes sharing one text, such as unknown
 * codes with the empty text, share one entry.
 */
#include "app/model/TCObject.h"

#include "app/model/AppContext.h"
#include "korcom01/ToolBox.h"

namespace vorlane {

QString TCObject::Describe(const korcom01::ToolBox& toolBox, int value) {
  return toolBox.TrueCompareString(value);
}

QString TCType::Describe(const korcom01::ToolBox& toolBox, int value) {
  return toolBox.TrueCompareTypeString(value);
}

template <typename Entry>
Entry* CodeTexts<Entry>::Add(int Value) {
  const korcom01::ToolBox* toolBox = mContext ? mContext->toolBox() : nullptr;
  if (!toolBox) return nullptr;
  const QString text = Entry::Describe(*toolBox, Value);
  if (Entry* present = this->Item(text)) return present;
  auto item = std::make_unique<Entry>();
  item->setValue(Value, *toolBox);
  item->setIndex(this->NextIndex());
  return this->Append(std::move(item), text);
}

// Add is defined in this file, so only these two entry types can use it.
template class CodeTexts<TCObject>;
template class CodeTexts<TCType>;

}  // namespace vorlane
