#pragma once

#include "korqbcom/LinkServer.h"
#include "platform/settings/Settings.h"

namespace korqbcom::test {

// Forgets the link server's stored settings ("logerrors", "lastfile"). They outlive every server
// context of the test process, so a test that switched the error log off would leave it off for
// the next one. Make it the first member of a fixture: the contexts made after it start from the
// defaults.
struct FreshServerSettings {
  FreshServerSettings() { platform::settings::Settings(ServerProgramName).removeAll(); }
};

}  // namespace korqbcom::test
