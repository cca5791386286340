#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace panelory {

// The calls a wizard panel makes on a placed page: through IWizardPage when the page implements
// it, else by name over the page's meta-object. A page that offers a member neither way is
// skipped: not valid, no controls, nothing done.
void PageSetInformation(QObject* page, const QString& Information);
bool PageIsValid(QObject* page);
void PageClickBack(QObject* page);
void PageClickFinish(QObject* page);
QList<QObject*> PageWizardControls(QObject* page);
// The dynamic (or declared) property "HelpContextID"; 0 without one.
int PageHelpContextID(const QObject* page);

}  // namespace panelory
