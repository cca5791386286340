#pragma once

#include <QDate>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlane {

class AppContext;
class Includes;

// Where the Search tab puts its children, in whatever unit it is given (the tab uses pixels).
// The date labels take Width * 0.4 (to the nearest whole number, an exact half to the even one),
// the pickers the rest of their row; the four options, the words label and the words box span
// the width, one below the other; the Search button stands below the words box at the right.
struct SearchTabGeometry {
  QRect FromLabel;
  QRect FromPicker;
  QRect ToLabel;
  QRect ToPicker;
  std::array<QRect, 4> Options;
  QRect WordsLabel;
  QRect WordsBox;
  QRect SearchButton;
};
SearchTabGeometry SearchTabLayout(int Width, int DateRowHeight, int OptionHeight,
                                  int WordsLabelHeight, int WordsBoxHeight, QSize Button);

// Where the Options tab puts its children: the two date options, the maximum label with its box
// at the right, the words label and box, the includes label, the check list taking the height
// left over above the Search button, and the button in the bottom right corner. A width or
// height that cannot be applied (below 0) comes back as -1: that control keeps its size.
struct OptionsTabGeometry {
  std::array<QRect, 2> Options;
  QRect MaxLabel;
  QRect MaxBox;
  QRect WordsLabel;
  QRect WordsBox;
  QRect IncludesLabel;
  QRect Includes;
  QRect SearchButton;
};
OptionsTabGeometry OptionsTabLayout(int Width, int Height, int OptionHeight, int MaxRowHeight,
                                    int MaxBoxWidth, int WordsLabelHeight, int WordsBoxHeight,
                                    int IncludesLabelHeight, QSize Button);

// The quick search's Search tab: start and end date, the word-scan type (four options captioned
// by the vocabulary's word-scan names 1 to 4), the search words and a Search button. It only
// holds input; the quick-search panel reads it.
//
// The words box raises ChangeWords with its text at every change (setting the text it already
// holds raises nothing), selects all its text when it takes the focus, and acts as the Search
// button on Enter when the words are not blank. The button raises StartSearch.
// Tab order: the Search button, the words box, the start date, the end date, the options.
class Search : public QWidget {
  Q_OBJECT

 public:
  explicit Search(AppContext& App, QWidget* parent = nullptr);

  // 1 to 4 for the selected option, 0 when none is. Setting 1 to 4 selects that option; 0 and
  // any other value select none.
  int WordScanType() const;
  void setWordScanType(int value);
  QDate FromDate() const;
  void setFromDate(const QDate& value);
  QDate ToDate() const;
  void setToDate(const QDate& value);
  QString SearchWords() const;
  void setSearchWords(const QString& value);

  QLabel* lblHdr(int Index) const;
  QDateEdit* dtpFrom() const { return m_from; }
  QDateEdit* dtpTo() const { return m_to; }
  QRadioButton* optSearch(int Index) const;
  QLineEdit* txtSearch() const { return m_words; }
  QPushButton* cmdSearch() const { return m_search; }

  QSize minimumSizeHint() const override;

 signals:
  void StartSearch();
  void ChangeWords(const QString& Words);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QLabel*, 3> m_labels{};
  QDateEdit* m_from;
  QDateEdit* m_to;
  std::array<QRadioButton*, 4> m_options{};
  QButtonGroup* m_scan;
  QLineEdit* m_words;
  QPushButton* m_search;
};

// The quick search's Options tab: the date filter type, the maximum number of records, the
// search words again, and the request types to search (the check list), with a Search button.
//
// The maximum box takes digits only, typed or pasted. The words box behaves as the Search
// tab's. Tab order: the two date options, the maximum box, the check list, the words box, the
// Search button.
class General : public QWidget {
  Q_OBJECT

 public:
  explicit General(AppContext& App, QWidget* parent = nullptr);

  QString SearchWords() const;
  void setSearchWords(const QString& value);
  // Forwarded to the check list.
  bool IsChecked(int RequestType) const;
  void Checked(int RequestType, bool Value);
  // The box's number; a number below 100 (an empty box too) reads as 100 and the box shows
  // "100"; one beyond 2147483647 reads as 2147483647 and the box shows that. Reading it so
  // changes the box.
  int MaxSearch();
  // The number in decimal, as it is (no minimum).
  void setMaxSearch(int value);
  // 1 transaction date, 2 modification date, 0 when neither option is selected. Setting 1 or 2
  // selects that option; any other value clears both.
  int DateFilterType() const;
  void setDateFilterType(int value);

  QRadioButton* optUseDate(int Index) const;
  QLabel* lblHdr() const { return m_maxLabel; }
  QLineEdit* txtMax() const { return m_max; }
  QLabel* lblWords() const { return m_wordsLabel; }
  QLineEdit* txtSearch() const { return m_words; }
  QLabel* lblIncludes() const { return m_includesLabel; }
  vorlane::Includes* incView() const { return m_includes; }
  QPushButton* cmdSearch() const { return m_search; }

  QSize minimumSizeHint() const override;

 signals:
  void ChangeWords(const QString& Words);
  void StartSearch();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QRadioButton*, 2> m_dateOptions{};
  QButtonGroup* m_filter;
  QLabel* m_maxLabel;
  QLineEdit* m_max;
  QLabel* m_wordsLabel;
  QLineEdit* m_words;
  QLabel* m_includesLabel;
  vorlane::Includes* m_includes;
  QPushButton* m_search;
};

}  // namespace vorlane
