#include "app/model/SearchColumn.h"

#include "korcom01/ToolBox.h"

namespace vorlane {

void SearchColumn::Copy(SearchColumn& Target, int Direction) {
  const auto [source, destination] = CopyEnds(*this, Target, Direction);
  if (source) destination->setColumn(source->mColumn);
}

void SearchColumn::setColumn(const QBXMLTagPtr& value) {
  mColumn = value;
  // The toolbox is stateless, so any instance answers as the program's own would; a column
  // therefore never depends on the application context.
  if (value) mElementName = korcom01::ToolBox().StripPath(value->TagName());
}

void SearchColumns::Copy(SearchColumns& Target, int Direction) {
  CopyCollection(*this, Target, Direction,
                 [](SearchColumns& destination, const SearchColumn* column) {
                   destination.Add(column->Column());
                 });
}

SearchColumn* SearchColumns::Add(const QBXMLTagPtr& Column) {
  if (!Column) return nullptr;
  if (SearchColumn* present = Item(Column->TagName())) return present;
  auto column = std::make_unique<SearchColumn>();
  column->setColumn(Column);
  column->setIndex(NextIndex());
  return Append(std::move(column), Column->TagName());
}

}  // namespace vorlane
