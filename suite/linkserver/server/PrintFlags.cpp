#include "suite/linkserver/server/PrintFlags.h"

namespace korqbcom {

QString PrintFlags::SetToPrint(int, const QString&, const QString&, bool, int, bool) {
  return QString();
}

}  // namespace korqbcom
