#pragma once

// Pages for the wizard tests: one implementing IWizardPage, one offering the same members only by
// name over its meta-object. Both record the calls they receive into a shared log.

#include "testsupport/QtPrinters.h"

#include "panelory/IWizardPage.h"

#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace panelory::test {

// The part both pages share: a label showing the information text, radio buttons (optional),
// the answer to IsValid and the log.
class PageBody : public QWidget {
 public:
  PageBody(const QString& name, QStringList* log, QWidget* parent) : QWidget(parent), mLog(log) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    caption = new QLabel(this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    layout->addStretch();
  }
  // Adds a pair of radio buttons "optType" with Index 0 and 1.
  void addOptions(const QString& first, const QString& second) {
    for (int i = 0; i < 2; ++i) {
      auto* option = new QRadioButton(i == 0 ? first : second, this);
      option->setObjectName("optType");
      option->setProperty("Index", i);
      static_cast<QVBoxLayout*>(layout())->insertWidget(1 + i, option);
      options << option;
    }
  }

  void record(const QString& what) {
    if (mLog) *mLog << what + ' ' + objectName();
  }
  void showInformation(const QString& text) {
    record("Information");
    information = text;
    caption->setText(text);
  }
  QList<QObject*> controls() const {
    QList<QObject*> list;
    for (QRadioButton* option : options) list << option;
    return list;
  }

  QLabel* caption;
  QList<QRadioButton*> options;
  QString information;
  bool valid = true;

 private:
  QStringList* mLog;
};

class ProtocolPage : public PageBody, public IWizardPage {
  Q_OBJECT
  Q_INTERFACES(panelory::IWizardPage)

 public:
  ProtocolPage(const QString& name, QStringList* log = nullptr, QWidget* parent = nullptr)
      : PageBody(name, log, parent) {}
  void setInformation(const QString& text) override { showInformation(text); }
  bool IsValid() override {
    record("IsValid");
    return valid;
  }
  void ClickBack() override { record("ClickBack"); }
  void ClickFinish() override { record("ClickFinish"); }
  QList<QObject*> WizardControls() override { return controls(); }
};

class ByNamePage : public PageBody {
  Q_OBJECT
  Q_PROPERTY(QString Information READ Information WRITE setInformation)
  Q_PROPERTY(bool IsValid READ IsValid)

 public:
  ByNamePage(const QString& name, QStringList* log = nullptr, QWidget* parent = nullptr)
      : PageBody(name, log, parent) {}
  QString Information() const { return information; }
  void setInformation(const QString& text) { showInformation(text); }
  bool IsValid() {
    record("IsValid");
    return valid;
  }
  Q_INVOKABLE void ClickBack() { record("ClickBack"); }
  Q_INVOKABLE void ClickFinish() { record("ClickFinish"); }
  Q_INVOKABLE QList<QObject*> WizardControls() { return controls(); }
};

}  // namespace panelory::test
