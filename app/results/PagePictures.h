#pragma once

// The pictures a record data view's page refers to, drawn by the program itself: "dataview.gif"
// (the page's background tile), "xml_globe_00_tn.jpg" (the picture at the top right),
// "clip_anime.gif" and "clip06.GIF" (the note symbol, lit and still).

#include <QImage>
#include <QString>

namespace vorlane {

// The picture of that file name (the last step of a path or address; letter case ignored, as
// on the file system these names come from); a null image for any other name.
QImage PagePicture(const QString& FileName);

}  // namespace vorlane
