// Long responses between the link server and a handle: text frames, and the handle taking one in
// while its window must stay live.

#include <gtest/gtest.h>

#include <QCborArray>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "korqbcom/Interface.h"
#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/client/tests/LinkTestSupport.h"
#include "suite/linkserver/client/tests/ScriptedServer.h"
#include "testsupport/Eventually.h"

using korqbcom::Interface;
using namespace korqbcom::wire;
using namespace linktest;

namespace {

// Records of some megabytes in all, with text beyond ASCII; a character outside the basic plane
// (a surrogate pair) stands across the end of the server's first piece.
QString longResponse() {
  QString xml = QStringLiteral("<QBXML><QBXMLMsgsRs><InvoiceQueryRs>");
  xml += QString(TextPieces::kPieceCharacters - xml.size() - 1, u'x');
  xml += QStringLiteral("\U0001F600");
  for (int i = 0; i < 40000; ++i)
    xml += QStringLiteral(
               "<InvoiceRet><TxnID>%1-1</TxnID><Memo>Café für Zoë, № %1</Memo></InvoiceRet>")
               .arg(i);
  return xml + QStringLiteral("</InvoiceQueryRs></QBXMLMsgsRs></QBXML>");
}

// A Response as the link server writes it: a text frame whose text is argument 1.
QByteArray responseFrame(const QString& name, const QString& xml) {
  TextPieces pieces(xml);
  QByteArray bytes = textFrameHead(
      textEventBody(Event::Response, {11, nullptr, name, "13.0"}, 1), pieces.utf8Size());
  while (!pieces.atEnd()) bytes += pieces.next();
  return bytes;
}

// A long Response while the window must stay live: the bytes come in over many turns of the
// event loop, and none of the turns that read the socket raises the Response (its text is made
// into a string off the window's thread; done in the turn that reads the last byte, it would
// hold the window for as long as that takes).
TEST(LongResponseTest, IsMadeIntoTextOffTheTurnsThatReadTheSocket) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("scripted"));
  ScriptedServer server(name);
  ASSERT_TRUE(server.ready());
  const ScopedEnv socketName(kSocketVariable, name.toUtf8());
  Interface handle;
  ASSERT_EQ(handle.LastError().Number, 0) << qPrintable(handle.LastError().Description);
  auto* socket = handle.findChild<QLocalSocket*>();
  ASSERT_TRUE(socket);

  int raised = 0;
  QString received;
  QObject::connect(&handle, &Interface::Response, &handle,
                   [&](kordocs::RequestTypes type, const QString& xml, const QString& queryName,
                       const QString& version) {
                     ++raised;
                     received = xml;
                     EXPECT_EQ(type, 11);
                     EXPECT_EQ(queryName, "InvoiceQueryRq");
                     EXPECT_EQ(version, "13.0");
                   });
  // Runs after the handle's own reading of the same turn.
  int reads = 0;
  int readsThatRaised = 0;
  QObject::connect(socket, &QLocalSocket::readyRead, &handle, [&] {
    ++reads;
    if (raised > 0) ++readsThatRaised;
  });

  const QString xml = longResponse();
  server.push(responseFrame("InvoiceQueryRq", xml));
  ASSERT_EVENTUALLY_WITHIN(raised == 1, kLongWaitMs);
  EXPECT_GT(reads, 1);
  EXPECT_EQ(readsThatRaised, 0);
  EXPECT_TRUE(received == xml);
}

// Every frame is the same whatever pieces the stream comes in: plain frames, and a text frame
// whose text is handed out apart or put into its argument.
TEST(LongResponseTest, FramesAreTheSameWhereverTheStreamIsCut) {
  const QString text = QStringLiteral("<a>Zoë \U0001F600</a>") + QString(3000, u'y');
  const QCborMap before = eventBody(Event::Message, {11, "Requesting", false, ""});
  const QCborMap after = replyBody(7, 42);
  const QByteArray stream = frame(before) + responseFrame("q", text) + frame(after);

  for (const qsizetype cut : {qsizetype(1), qsizetype(3), qsizetype(64), stream.size()}) {
    for (const bool apart : {true, false}) {
      SCOPED_TRACE(testing::Message() << "pieces of " << cut << (apart ? ", text apart" : ""));
      FrameReader reader(kMaxEventFrame);
      QList<QCborMap> bodies;
      QList<QByteArray> texts;
      for (qsizetype at = 0; at < stream.size(); at += cut) {
        reader.append(stream.mid(at, cut));
        QCborMap body;
        QByteArray bytes;
        while (reader.next(body, apart ? &bytes : nullptr)) {
          bodies << body;
          texts << bytes;
        }
      }
      ASSERT_FALSE(reader.failed());
      ASSERT_EQ(bodies.size(), 3);
      EXPECT_EQ(bodies[0], before);
      EXPECT_EQ(bodies[2], after);
      EXPECT_TRUE(texts[0].isNull());
      const QCborArray args = bodies[1].value(QStringLiteral("args")).toArray();
      EXPECT_EQ(args.at(2).toString(), "q");
      if (apart) {
        EXPECT_EQ(QString::fromUtf8(texts[1]), text);
        EXPECT_TRUE(args.at(1).isNull());
      } else {
        EXPECT_EQ(args.at(1).toString(), text);
      }
    }
  }
}

// A text frame's text length is what its pieces hold together. The encoder writes an unpaired
// surrogate as U+FFFD (3 bytes), one that ends a piece too; a pair is never cut between pieces.
TEST(LongResponseTest, TextPiecesCountTheBytesTheyWrite) {
  const QString high(QChar(0xD800));
  const QString low(QChar(0xDC00));
  const QString emoji = QStringLiteral("\U0001F600");
  const qsizetype piece = TextPieces::kPieceCharacters;
  const QString line = QStringLiteral("Zoë 請求 ") + emoji + QStringLiteral("\n");  // 17 bytes
  const qsizetype lines = 3 * piece / line.size() + 100;
  const struct {
    const char* what;
    QString text;
    qsizetype bytes;
  } cases[] = {
      {"empty", QString(), 0},
      {"ASCII", QStringLiteral("<QBXML/>"), 8},
      {"Latin-1 letters", QStringLiteral("Café für Zoë"), 15},
      {"CJK", QStringLiteral("請求書"), 9},
      {"surrogate pairs", emoji + QStringLiteral("\U0001F44D"), 8},
      {"a lone low surrogate", QStringLiteral("a") + low + QStringLiteral("b"), 5},
      {"a lone high surrogate in the middle", QStringLiteral("a") + high + QStringLiteral("b"), 5},
      {"a lone high surrogate at the end", QStringLiteral("a") + high, 4},
      {"a pair across the first piece's end",
       QString(piece - 1, u'x') + emoji + QStringLiteral("y"), piece + 4},
      {"a lone high surrogate ending the first piece", QString(piece - 2, u'x') + high + emoji,
       piece + 5},
      {"several pieces", line.repeated(lines), 17 * lines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextPieces pieces(c.text);
    qsizetype written = 0;
    while (!pieces.atEnd()) written += pieces.next().size();
    EXPECT_EQ(pieces.utf8Size(), c.bytes);
    EXPECT_EQ(written, c.bytes);
  }
}

// A text frame whose map or text is longer than the reader takes breaks the stream, as a plain
// frame does.
TEST(LongResponseTest, ATextFrameTooLongBreaksTheStream) {
  const struct {
    const char* what;
    QString name;
    quint32 textBytes;
  } cases[] = {{"text", "q", 65}, {"map", QString(70, u'q'), 1}};
  for (const auto& c : cases) {
    FrameReader reader(64);
    reader.append(textFrameHead(
        textEventBody(Event::Response, {11, nullptr, c.name, "3.0"}, 1), c.textBytes));
    QCborMap body;
    EXPECT_FALSE(reader.next(body)) << c.what;
    EXPECT_TRUE(reader.failed()) << c.what;
  }
}

}  // namespace
