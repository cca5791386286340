#pragma once

// The page of a record data view: the record's XML file transformed by the stylesheet that its
// xml-stylesheet instruction names.
//
// What a load reads and may do:
// - The XML file and the stylesheet are read by the program's one XML loader: nothing fetched, no
//   DTD, a document declaring entities refused.
// - The stylesheet must be a file in the XML file's own folder; nothing else is loaded (no
//   imports, includes or document() of any kind).
// - The transformation may not write files, create folders or use the network.

#include <QString>

#include <memory>

namespace vorlane {

class RecordPage {
 public:
  RecordPage();
  ~RecordPage();
  RecordPage(const RecordPage&) = delete;
  RecordPage& operator=(const RecordPage&) = delete;

  // Reads and transforms; false with `error` told when the page cannot be made (the page held
  // before is dropped either way).
  bool Load(const QString& XmlPath, QString* error = nullptr);
  bool isNull() const;

  // The page as HTML for the browser widget: without its scripts (the view runs none), and with
  // the paragraph holding the floating "imgright" picture made a table of two cells (the widget
  // would let the next table run under the picture). When the page has an element with
  // the id "div_note", it holds a link to NoteLink() around NoteText (as text) or, when that is
  // empty, around an image of NotePicture; without either it stays empty.
  QString Html(const QString& NotePicture = QString(), const QString& NoteText = QString());

  static QString NoteLink() { return QStringLiteral("vorlane-note:toggle"); }

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace vorlane
