/*
 * Calls a page through IWizardPage when the cast succeeds. Otherwise it looks the member up by
 * name in the page's meta-object and uses it only when it exists with the expected form. A null
 * page is ignored in each call. Properties must be declared and readable or writable as needed.
 * Methods must be invokable with no arguments; WizardControls must also return exactly
 * QList<QObject*>. HelpContextID is read with QObject::property, so a dynamic property also counts
 * there.
 */
#include "PageProtocol.h"

#include "panelory/IWizardPage.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

namespace panelory {

namespace {

// Gives null for a page that does not implement the interface.
IWizardPage* pageOf(QObject* page) { return page ? qobject_cast<IWizardPage*>(page) : nullptr; }

// The declared property of that name, when the page has one.
QMetaProperty declaredProperty(const QObject* page, const char* name) {
  const QMetaObject* meta = page->metaObject();
  const int at = meta->indexOfProperty(name);
  return at < 0 ? QMetaProperty() : meta->property(at);
}

// The invokable method of that name without arguments, when the page has one.
QMetaMethod invokable(const QObject* page, const char* signature) {
  const QMetaObject* meta = page->metaObject();
  const int at = meta->indexOfMethod(signature);
  // indexOfMethod needs the normalized signature, so callers pass names such as "ClickBack()".
  return at < 0 ? QMetaMethod() : meta->method(at);
}

}  // namespace

void PageSetInformation(QObject* page, const QString& Information) {
  if (!page) return;
  if (IWizardPage* wizardPage = pageOf(page)) {
    wizardPage->setInformation(Information);
    return;
  }
  const QMetaProperty property = declaredProperty(page, "Information");
  // A property that is missing or read-only leaves the page unchanged.
  if (property.isValid() && property.isWritable()) property.write(page, Information);
}

bool PageIsValid(QObject* page) {
  if (!page) return false;
  if (IWizardPage* wizardPage = pageOf(page)) return wizardPage->IsValid();
  const QMetaProperty property = declaredProperty(page, "IsValid");
  // A page without a readable IsValid counts as not valid.
  if (!property.isValid() || !property.isReadable()) return false;
  return property.read(page).toBool();
}

void PageClickBack(QObject* page) {
  if (!page) return;
  if (IWizardPage* wizardPage = pageOf(page)) {
    wizardPage->ClickBack();
    return;
  }
  const QMetaMethod method = invokable(page, "ClickBack()");
  if (method.isValid()) method.invoke(page, Qt::DirectConnection);
}

void PageClickFinish(QObject* page) {
  if (!page) return;
  if (IWizardPage* wizardPage = pageOf(page)) {
    wizardPage->ClickFinish();
    return;
  }
  const QMetaMethod method = invokable(page, "ClickFinish()");
  if (method.isValid()) method.invoke(page, Qt::DirectConnection);
}

QList<QObject*> PageWizardControls(QObject* page) {
  if (!page) return {};
  if (IWizardPage* wizardPage = pageOf(page)) return wizardPage->WizardControls();
  const QMetaMethod method = invokable(page, "WizardControls()");
  // A method with any other return type is treated as absent, because Q_RETURN_ARG needs the exact
  // type.
  if (!method.isValid() || method.returnMetaType() != QMetaType::fromType<QList<QObject*>>())
    return {};
  QList<QObject*> controls;
  // If the call fails, controls stays empty.
  method.invoke(page, Qt::DirectConnection, Q_RETURN_ARG(QList<QObject*>, controls));
  return controls;
}

int PageHelpContextID(const QObject* page) {
  if (!page) return 0;
  bool ok = false;
  // A missing property reads as an invalid variant, so ok is False and the result is 0; so is any
  // text that is not a whole number.
  const int id = page->property("HelpContextID").toInt(&ok);
  return ok ? id : 0;
}

}  // namespace panelory
