#pragma once

// The end of a results window's busy state, the same for both results windows.

class QTimer;

namespace vorlane {

class IncItems;

// A results window is busy while its check timer runs: from its opening, and again from each
// answer it fills. The busy state ends once the window is not closing and every included request
// (Items; none when null) is done: then the timer is stopped and true is returned; the window then
// lays itself out and has the menus follow its selected list. False, with nothing changed,
// otherwise (also when the timer is not running).
bool StopTimerWhenAllDone(QTimer& Check, bool Closing, const IncItems* Items);

}  // namespace vorlane
