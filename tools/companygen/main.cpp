// companygen: writes a company file for the request processor stand-in.
//
//   companygen [--seed N] [--size N] [--invoices N] [--edition US|CA] [--sample] OUTPUT
//
// --sample writes the bundled sample company (its seed and size); the other options change it.

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include "tools/companygen/CompanyGenerator.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  tools::companygen::Options options;
  QString output;
  QTextStream err(stderr);
  auto number = [&](int& i, bool& ok) { return ++i < args.size() ? args[i].toLongLong(&ok) : (ok = false, 0LL); };
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    bool ok = true;
    if (a == QLatin1String("--sample")) {
      options = tools::companygen::sampleOptions();
    } else if (a == QLatin1String("--seed")) {
      options.seed = static_cast<std::uint64_t>(number(i, ok));
    } else if (a == QLatin1String("--size")) {
      options.size = static_cast<int>(number(i, ok));
    } else if (a == QLatin1String("--invoices")) {
      options.invoices = static_cast<int>(number(i, ok));
    } else if (a == QLatin1String("--edition") && i + 1 < args.size()) {
      options.edition = args[++i].toUpper();
      ok = options.edition == QLatin1String("US") || options.edition == QLatin1String("CA");
    } else if (!a.startsWith(QLatin1String("--")) && output.isEmpty()) {
      output = a;
    } else {
      ok = false;
    }
    if (!ok) {
      err << "usage: companygen [--sample] [--seed N] [--size N] [--invoices N] [--edition US|CA] OUTPUT\n";
      return 2;
    }
  }
  if (output.isEmpty()) {
    err << "usage: companygen [--sample] [--seed N] [--size N] [--invoices N] [--edition US|CA] OUTPUT\n";
    return 2;
  }
  QString error;
  if (!tools::companygen::writeCompanyFile(output, options, &error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}
