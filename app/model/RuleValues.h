#pragma once

#include "app/model/CompareData.h"

#include <QString>

namespace vorlane {

// The five comparison values that every rule owns (a text, a number, a number range, a text
// list and a number list, typed 128, 64, 64, 128 and 64 when made) and the value tests that
// data-type rules and field rules share. The values are the same objects for the rule's life.
class RuleValues {
 public:
  RuleValues();
  RuleValues(const RuleValues&) = delete;
  RuleValues& operator=(const RuleValues&) = delete;

  // Empties the five values.
  void Clear();
  CompareData& TextCompare() { return mTextCompare; }
  const CompareData& TextCompare() const { return mTextCompare; }
  CompareData& NumberCompare() { return mNumberCompare; }
  const CompareData& NumberCompare() const { return mNumberCompare; }
  CompareRange& NumberRange() { return mNumberRange; }
  const CompareRange& NumberRange() const { return mNumberRange; }
  CompareList& TextList() { return mTextList; }
  const CompareList& TextList() const { return mTextList; }
  CompareList& NumberList() { return mNumberList; }
  const CompareList& NumberList() const { return mNumberList; }

 protected:
  ~RuleValues() = default;

  // Each value copied into (Direction 0) or from (Direction 1) the other rule's.
  void CopyValues(RuleValues& other, int Direction);
  // Whether the value that the operator compares with holds data: the number for the number
  // operators, the range for between, the text for the text operators, always for is empty,
  // the text or number list for is in. False for every other operator.
  bool ValuesContainData(int Operand, bool textList) const;
  // The number operators (less than ... between, is in) on a value read as a number.
  bool PassesNumber(int Operand, double value);
  // The text operators on a value: contains and is in ignore letter case; starts with, ends with
  // and whole word follow `wordCase`. Starts with and ends with also pass on the compare text
  // itself.
  bool PassesText(int Operand, const QString& value, Qt::CaseSensitivity wordCase) const;

 private:
  CompareData mTextCompare;
  CompareData mNumberCompare;
  CompareRange mNumberRange;
  CompareList mTextList;
  CompareList mNumberList;
};

}  // namespace vorlane
