#pragma once

namespace tabulon {

// The finding of the last check of a declared item against the database file.
enum CompatibilityCodes {
  COMPOK = 0,          // the file's counterpart matches the declaration
  COMPNOTFOUND = 1,    // the file has no counterpart of that name
  COMPNOTSAME = 2,     // the counterpart exists but differs
  COMPNOTCHECKED = 99  // not compared since the item was created or cleared
};

// How the schema difference dialog was left.
enum ButtonsPressed {
  BUTTONNOT = 0,
  BUTTONLEFT = 1,
  BUTTONMIDDLE = 2,
  BUTTONRIGHT = 3,
  BUTTONCANCEL = 4,
  BUTTONEXIT = 5,
  BUTTONUPDATE = 6
};

}  // namespace tabulon
