#pragma once

#include <QLatin1String>
#include <QString>

// What the program's windows need to know of the link server: the shapes of the events a client
// handle raises, the fixed status texts its messages carry, and the error log's file format.
namespace korqbcom {

// The server program's name: its settings file and section, and the base name of its error log.
inline constexpr QLatin1String ServerProgramName{"korqbcomv"};

// Fixed message texts a client handle receives.
inline constexpr QLatin1String MsgSubmitted{"Submitted search request, please wait ..."};
inline constexpr QLatin1String MsgRequesting{"Requesting records ..."};
inline constexpr QLatin1String MsgUnableToConnect{"Unable to connect to QuickBooks"};
inline constexpr QLatin1String MsgNotAvailable{"Not Available"};

// The arguments of the client handle's Response event.
struct ResponseEvent {
  int RequestType = 0;
  QString XMLString;  // the qbXML response document, or a logged error's description
  QString Name;       // the request's name
  QString Version;    // the qbXML version the request was written in; empty for a logged error
};

// The arguments of the client handle's Message event.
struct MessageEvent {
  int RequestType = 0;
  QString Message;
  bool Done = false;  // the request it reports on is finished
  QString FileName;   // the company file it concerns
};

// The arguments of the client handle's PopUp event: a logged error with a negative number.
struct PopUpEvent {
  int ErrorNumber = 0;
  QString Message;
};

// The error log: a UTF-8 text file, lines ending in CR LF. Its first line holds the column
// headings below; every further line is one entry, its columns separated by one Tab each. No
// column of an entry holds a Tab or a line break.
inline constexpr int ErrorLogColumnCount = 12;
inline constexpr const char* ErrorLogHeadings[ErrorLogColumnCount] = {
    "TimeStamp",   "Error Number", "Error Description", "Class",
    "Class Member", "Request Type", "Date Filter",       "From Date",
    "To Date",     "Max Records Returned", "Done",       "Text"};

}  // namespace korqbcom
