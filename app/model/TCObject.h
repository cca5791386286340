#pragma once

#include "app/model/Collection.h"

#include <QString>

namespace korcom01 {
class ToolBox;
}

namespace vorlane {

class AppContext;

// A code with its display text, as the criteria editors offer it.
class CodeText {
 public:
  int Index() const { return mIndex; }
  int Value() const { return mValue; }
  QString Text() const { return mText; }

  // Internal: set by the owning list.
  void setIndex(int value) { mIndex = value; }

 protected:
  void store(int value, const QString& text) {
    mValue = value;
    mText = text;
  }

 private:
  int mIndex = -1;
  int mValue = 0;
  QString mText;
};

// An operator code (TrueCompare) with its display text.
class TCObject : public CodeText {
 public:
  static QString Describe(const korcom01::ToolBox& toolBox, int value);
  // Internal: the toolbox gives Text; a code it does not know gets the empty text.
  void setValue(int value, const korcom01::ToolBox& toolBox) {
    store(value, Describe(toolBox, value));
  }
};

// A comparison data type (TrueCompareTypes) with its display text.
class TCType : public CodeText {
 public:
  static QString Describe(const korcom01::ToolBox& toolBox, int value);
  // Internal: the toolbox gives Text; a code it does not know gets the empty text.
  void setValue(int value, const korcom01::ToolBox& toolBox) {
    store(value, Describe(toolBox, value));
  }
};

// Codes keyed by their display text (case-blind), in the order they were added.
template <typename Entry>
class CodeTexts : public Collection<Entry> {
 public:
  // The context supplies the toolbox for the texts.
  explicit CodeTexts(const AppContext* context) : mContext(context) {}

  // Get-or-add by the code's display text; nothing without a toolbox.
  Entry* Add(int Value);

 private:
  const AppContext* mContext;
};

class TCObjects : public CodeTexts<TCObject> {
 public:
  explicit TCObjects(const AppContext* context = nullptr) : CodeTexts(context) {}
};

class TCTypes : public CodeTexts<TCType> {
 public:
  explicit TCTypes(const AppContext* context = nullptr) : CodeTexts(context) {}
};

}  // namespace vorlane
