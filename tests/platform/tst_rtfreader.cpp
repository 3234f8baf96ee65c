/*
 * Tests the RTF reader, the plain-text extractor and the byte screen. Inputs are three fixture
 * files saved by common writers and small hand-written documents. Most slots pair a _data function
 * that adds named rows with a test that fetches them. Each test loads the RTF into a fresh
 * QTextDocument, finds a block by its exact text or a character format by the first match of a
 * fragment, and compares the result with the row. The rtf helper wraps a body in a header with
 * numbered fonts and colours, so rows can switch fonts and colours by index. The screen tests
 * check two things: ByteScreen never rules out a file whose text holds a piece, and it does rule
 * out a file that lacks the word.
 */
#include "platform/Rtf.h"
#include "platform/TextFind.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each caller gets its own document, owned by the returned pointer, so no row sees another row's
// content; readRtf fills it.
std::unique_ptr<QTextDocument> load(const QByteArray &rtf)
{
    auto document = std::make_unique<QTextDocument>();
    Platform::readRtf(rtf, document.get());
    return document;
}

// The file is looked up under rtf/ in the test data. qFatal ends the whole run when it is missing,
// so a lost fixture can never pass as an empty document.
QByteArray fixture(const QString &name)
{
    QFile file(QFINDTESTDATA(u"rtf/"_s + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Gives one entry per block in document order. A soft line break stays inside its block as U+2028,
// and table cells stay inside theirs as tabs.
QStringList blockTexts(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

// The document as the user reads it: paragraphs on lines of their own, every character as it is.
QString shownText(const QTextDocument &document)
{
    // Joining with a newline makes a row's "\n" stand for a paragraph boundary; for example
    // a\par\par gives the blocks "a" and "", which shows as "a\n".
    return blockTexts(document).join(u'\n');
}

// Only a block whose whole text equals the argument counts. The first such block wins, and an
// invalid block comes back on a miss, which callers test with isValid.
QTextBlock blockWithText(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

// The format of a piece of text (where it stands as a word of its own, if it does anywhere), which
// must be the same from its first to its last character.
QTextCharFormat formatOf(const QTextDocument &document, const QString &fragment)
{
    // A whole-word, case-sensitive hit comes first, so a short fragment such as "og" lands on the
    // word and not inside a longer one. Any case-sensitive hit is the fallback, for pieces such as
    // "afsnittet" that run straight into the next word.
    QTextCursor found = document.find(
        fragment, 0, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
    if (found.isNull())
        found = document.find(fragment, 0, QTextDocument::FindCaseSensitively);
    // On a miss the default format comes back with a warning, so the row's comparisons fail on
    // default values instead of crashing.
    if (found.isNull()) {
        qWarning("'%s' is not in the document", qPrintable(fragment));
        return {};
    }
    // A cursor's charFormat belongs to the character before its position, so start+1 reads the
    // first character and end reads the last. For example, "og" at positions 10 and 11 ends at 12,
    // so the cursors sit at 11 and 12 and read positions 10 and 11. The const_cast is there
    // because QTextCursor takes a non-const document.
    QTextCursor first(const_cast<QTextDocument *>(&document));
    first.setPosition(found.selectionStart() + 1);
    QTextCursor last(const_cast<QTextDocument *>(&document));
    last.setPosition(found.selectionEnd());
    // Only the two ends are compared, and a difference only warns. The row's own checks then run
    // on the first character's format.
    if (first.charFormat() != last.charFormat())
        qWarning("'%s' changes its format on the way", qPrintable(fragment));
    return first.charFormat();
}

// An empty string stands for no foreground property, the automatic colour. Otherwise the result is
// the #rrggbb name that rows spell out.
QString colourName(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name()
                                                            : QString();
}

// A small document with the fonts the character rows use.
QByteArray rtf(const QByteArray &body)
{
    // The colour table opens with an empty entry, so \cf0 is the automatic colour and \cf1 and
    // \cf2 are the two listed colours. Fonts \f0 to \f5 are there for rows to pick, and the body
    // goes before the closing brace of the root group.
    return R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;})"
           R"({\f1\froman\fcharset2 Symbol;})"
           R"({\f2\fswiss\fcharset238 Arial CE;}{\f3\fswiss\fcharset204 Arial Cyr;})"
           R"({\f4\fswiss\fcharset161 Arial Greek;}{\f5\fnil\fcharset2 Wingdings;}})"
           R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
        + body + "}";
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row added by that partner; QFETCH and
// QTEST read the current row's columns by name.
class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void recognisesRtf_data();
    void recognisesRtf();
    void readsWhatCommonWritersWrite_data();
    void readsWhatCommonWritersWrite();
    void formatsCharacters_data();
    void formatsCharacters();
    void formatsParagraphs_data();
    void formatsParagraphs();
    void makesLists_data();
    void makesLists();
    void keepsLinkAddresses_data();
    void keepsLinkAddresses();
    void decodesText_data();
    void decodesText();
    void showsSymbolFontsAsText_data();
    void showsSymbolFontsAsText();
    void scopesFormattingToGroups_data();
    void scopesFormattingToGroups();
    void survivesHostileInput_data();
    void survivesHostileInput();
    void screensOnlyWhatTheTextCannotHold_data();
    void screensOnlyWhatTheTextCannotHold();
    void screenRulesOutFilesWithoutTheWord_data();
    void screenRulesOutFilesWithoutTheWord();
    // This is the one test without rows. It loads into a document that already holds text and undo
    // history.
    void replacesTheContent();
};

// The rows bound what counts as RTF. Leading white space is allowed and the bare header is enough.
// An empty input, text before the brace, upper case, a space after the brace, a byte-order mark
// and a cut-off header are all refused.
void RtfReaderTest::recognisesRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");

    QTest::newRow("rtf") << "{\\rtf1\\ansi hello}"_ba << true;
    QTest::newRow("after white space") << " \r\n\t{\\rtf1 x}"_ba << true;
    QTest::newRow("bare header") << "{\\rtf"_ba << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << "Kære Kim, {\\rtf1} er RTF"_ba << false;
    QTest::newRow("upper case") << "{\\RTF1 x}"_ba << false;
    QTest::newRow("space inside") << "{ \\rtf1 x}"_ba << false;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF{\\rtf1 x}"_ba << false;
    QTest::newRow("truncated") << "{\\rt"_ba << false;
}

void RtfReaderTest::recognisesRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(Platform::looksLikeRtf(bytes), rtf);
}

// A soft line break stays U+2028 within its block and a tab stays a tab. A table row becomes one
// block with its cells joined by tabs, as in "Celle A1\tCelle B1".
void RtfReaderTest::readsWhatCommonWritersWrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("blocks");

    // Headers, footers, footnotes, comments, pictures, the style sheet and the document
    // information are in every one of these files, and none of them shows.
    QTest::newRow("WordPad") << u"wordpad.rtf"_s
                             << QStringList{
                                    u"Hej med dig: blåbærgrød på ÆRØ ÅÅ."_s,
                                    u"Fed, kursiv, understreget, gennemstreget, rød og blå "
                                    u"Arial."_s,
                                    u"Første punkt"_s,
                                    u"Andet punkt"_s,
                                    u"Centreret"_s,
                                    u"Højre\u2028anden linje"_s,
                                    u"Indrykket og lige margener."_s,
                                    u"Příliš žluťoučký"_s,
                                    u"Привет"_s,
                                    u"Græsk αβγ og smil 😀 slut"_s,
                                    u"Efter billedet\tmed tabulator"_s,
                                };
    // Text on either side of a part that does not show joins with nothing between, as in
    // "afsnittetkommenteret". An empty first cell gives a block that starts with a tab.
    QTest::newRow("Word") << u"word.rtf"_s
                          << QStringList{
                                 u"Word-tekst med æøå, fed, kursiv og lilla tekst–med αβγ og € "
                                 u"Verdana 14."_s,
                                 u"Centreret og understreget"_s,
                                 u"Punkt et"_s,
                                 u"Punkt to"_s,
                                 u"Underpunkt"_s,
                                 u"Nummer et"_s,
                                 u"Nummer to"_s,
                                 u"Link til DR Nyheder og afsnittetkommenteret."_s,
                                 u"Celle A1\tCelle B1"_s,
                                 u"\tCelle B2"_s,
                                 u"Billede  og streg."_s,
                             };
    // List items hold only their own words, as in "Et" and "To": the bullet or number is never
    // part of the block text.
    QTest::newRow("LibreOffice") << u"libreoffice.rtf"_s
                                 << QStringList{
                                        u"Blåbærgrød på Ærø"_s,
                                        u"Normal, fed, kursiv, understreget, gennemstreget, "
                                        u"rød og kode."_s,
                                        u"Græsk αβγ og smil 😀 slut"_s,
                                        u"Højre"_s,
                                        u"Indrykket afsnit med ekstra luft."_s,
                                        u"Første punkt"_s,
                                        u"Andet punkt"_s,
                                        u"Et"_s,
                                        u"To"_s,
                                        u"Se eksemplet her."_s,
                                        u"A1\tB1"_s,
                                        u"A2\tB2"_s,
                                        u"Fodnote her og kommentar slut."_s,
                                        u"Billede:  efter."_s,
                                        u"Sidste afsnit."_s,
                                    };
}

// QCOMPARE on two string lists reports the first index where they differ, so one wrong paragraph
// shows up as a single position.
void RtfReaderTest::readsWhatCommonWritersWrite()
{
    QFETCH(QString, file);
    QFETCH(QStringList, blocks);
    const auto document = load(fixture(file));
    QCOMPARE(blockTexts(*document), blocks);
}

// The family is the first entry of fontFamilies, so a row checks only the font the reader puts
// first.
void RtfReaderTest::formatsCharacters_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("colour"); // empty: the automatic colour
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strike");

    // The default arguments leave the colour automatic and every flag off, so each row names only
    // what differs from plain text.
    const auto row = [](const char *name, const QString &file, const QString &fragment,
                        const QString &family, double points, const QString &colour = {},
                        bool bold = false, bool italic = false, bool underline = false,
                        bool strike = false) {
        QTest::newRow(name) << file << fragment << family << points << colour << bold << italic
                            << underline << strike;
    };
    // Each fixture gives rows for plain text, each toggle on its own, a colour, and a font or size
    // change. A flag that spills into a neighbouring word then shows as a mismatch on that word's
    // row.
    const QString wordPad = u"wordpad.rtf"_s;
    row("WordPad plain", wordPad, u"Hej med dig"_s, u"Calibri"_s, 11);
    row("WordPad bold", wordPad, u"Fed"_s, u"Calibri"_s, 11, {}, true);
    row("WordPad italic", wordPad, u"kursiv"_s, u"Calibri"_s, 11, {}, false, true);
    row("WordPad underline", wordPad, u"understreget"_s, u"Calibri"_s, 11, {}, false, false, true);
    row("WordPad strike", wordPad, u"gennemstreget"_s, u"Calibri"_s, 11, {}, false, false, false,
        true);
    row("WordPad colour", wordPad, u"rød"_s, u"Calibri"_s, 11, u"#ff0000"_s);
    row("WordPad font and size", wordPad, u"blå Arial"_s, u"Arial"_s, 16, u"#004dbb"_s);
    // The first standalone "og" in this file comes right after the red word, so an automatic
    // colour here shows the colour reset before the next coloured run.
    row("WordPad colour ends at cf0", wordPad, u"og"_s, u"Calibri"_s, 11);
    row("WordPad Central European font", wordPad, u"Příliš"_s, u"Calibri"_s, 11);

    const QString word = u"word.rtf"_s;
    row("Word plain", word, u"Word-tekst"_s, u"Calibri"_s, 11);
    row("Word bold", word, u"fed"_s, u"Calibri"_s, 11, {}, true);
    row("Word italic", word, u"kursiv"_s, u"Calibri"_s, 11, {}, false, true);
    row("Word colour", word, u"lilla"_s, u"Calibri"_s, 11, u"#7030a0"_s);
    // Here the reader is expected to keep the family name the file gives for the Greek text,
    // suffix and all.
    row("Word Greek font", word, u"αβγ"_s, u"Times New Roman Greek"_s, 11);
    row("Word font and size", word, u"Verdana 14"_s, u"Verdana"_s, 14);
    row("Word underline", word, u"Centreret og understreget"_s, u"Calibri"_s, 11, {}, false, false,
        true);
    // Link text keeps the colour and underline the file gives it; keepsLinkAddresses checks the
    // address separately.
    row("Word link", word, u"DR Nyheder"_s, u"Calibri"_s, 11, u"#0563c1"_s, false, false, true);
    row("Word strike", word, u"streg"_s, u"Calibri"_s, 11, {}, false, false, false, true);

    const QString libre = u"libreoffice.rtf"_s;
    row("LibreOffice heading", libre, u"Blåbærgrød"_s, u"Liberation Serif"_s, 16, {}, true);
    row("LibreOffice plain", libre, u"Normal"_s, u"Liberation Serif"_s, 12);
    row("LibreOffice bold", libre, u"fed"_s, u"Liberation Serif"_s, 12, {}, true);
    row("LibreOffice italic", libre, u"kursiv"_s, u"Liberation Serif"_s, 12, {}, false, true);
    row("LibreOffice underline", libre, u"understreget"_s, u"Liberation Serif"_s, 12, {}, false,
        false, true);
    row("LibreOffice strike", libre, u"gennemstreget"_s, u"Liberation Serif"_s, 12, {}, false,
        false, false, true);
    row("LibreOffice colour", libre, u"rød"_s, u"Liberation Serif"_s, 12, u"#c9211e"_s);
    row("LibreOffice font and size", libre, u"kode"_s, u"DejaVu Sans Mono"_s, 9);
    row("LibreOffice link", libre, u"eksemplet"_s, u"Liberation Serif"_s, 12, u"#000080"_s, false,
        false, true);
}

// Bold here means a weight exactly equal to QFont::Bold; the size is compared as a double, so the
// reader must give 11, 14 or 16 exactly.
void RtfReaderTest::formatsCharacters()
{
    QFETCH(QString, file);
    QFETCH(QString, fragment);
    const auto document = load(fixture(file));
    const QTextCharFormat format = formatOf(*document, fragment);
    QTEST(format.fontFamilies().toStringList().value(0), "family");
    QTEST(format.fontPointSize(), "points");
    QTEST(colourName(format), "colour");
    QTEST(format.fontWeight() == QFont::Bold, "bold");
    QTEST(format.fontItalic(), "italic");
    QTEST(format.fontUnderline(), "underline");
    QTEST(format.fontStrikeOut(), "strike");
}

// Margins and indents are in document units, each checked on its own, so a value put into the
// wrong field fails its row.
void RtfReaderTest::formatsParagraphs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("indent");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // Indents in twips become document units of 1/96 inch: 15 twips each.
    QTest::newRow("WordPad left")
        << u"wordpad.rtf"_s << u"Fed, kursiv, understreget, gennemstreget, rød og blå Arial."_s
        << int(Qt::AlignLeft) << 0.0 << 0.0 << 0.0 << 0.0 << 200 / 15.0;
    // The first three rows expect 200 / 15.0, about 13.33 units, of space below the paragraph;
    // only the alignment differs between them.
    QTest::newRow("WordPad centred") << u"wordpad.rtf"_s << u"Centreret"_s
                                     << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0
                                     << 200 / 15.0;
    QTest::newRow("WordPad right") << u"wordpad.rtf"_s << u"Højre\u2028anden linje"_s
                                   << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0
                                   << 200 / 15.0;
    // A left margin of 96 units and a right margin of 48 units; at 15 twips a unit these come from
    // 1440 and 720 twips in the file.
    QTest::newRow("WordPad justified and indented")
        << u"wordpad.rtf"_s << u"Indrykket og lige margener."_s << int(Qt::AlignJustify) << 96.0
        << 0.0 << 48.0 << 0.0 << 200 / 15.0;
    QTest::newRow("Word centred") << u"word.rtf"_s << u"Centreret og understreget"_s
                                  << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0
                                  << 160 / 15.0;
    // The list's indent holds the bullet: the paragraph keeps only what lies beyond it.
    QTest::newRow("Word bullet") << u"word.rtf"_s << u"Punkt et"_s << int(Qt::AlignLeft) << 8.0
                                 << 0.0 << 0.0 << 0.0 << 160 / 15.0;
    // Every field is nonzero here, so left margin and first-line indent, or top and bottom
    // spacing, cannot be swapped without failing. The 9.6 and 19.2 units are 144 and 288 twips.
    QTest::newRow("LibreOffice every indent")
        << u"libreoffice.rtf"_s << u"Indrykket afsnit med ekstra luft."_s << int(Qt::AlignJustify)
        << 96.0 << 48.0 << 48.0 << 9.6 << 19.2;
    // All zeros, including the bottom spacing other paragraphs have, so values must not carry over
    // from one paragraph to the next.
    QTest::newRow("LibreOffice right") << u"libreoffice.rtf"_s << u"Højre"_s << int(Qt::AlignRight)
                                       << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

// The block is found by its full text, so each row names a whole paragraph, with soft line breaks
// written as U+2028.
void RtfReaderTest::formatsParagraphs()
{
    QFETCH(QString, file);
    QFETCH(QString, block);
    const auto document = load(fixture(file));
    const QTextBlock found = blockWithText(*document, block);
    QVERIFY2(found.isValid(), qPrintable(block));
    const QTextBlockFormat format = found.blockFormat();
    // Masking to the horizontal bits means that any vertical alignment the reader might also set
    // plays no part in the comparison.
    QTEST(int(format.alignment() & Qt::AlignHorizontal_Mask), "alignment");
    QTEST(format.leftMargin(), "left");
    QTEST(format.textIndent(), "indent");
    QTEST(format.rightMargin(), "right");
    QTEST(format.topMargin(), "top");
    QTEST(format.bottomMargin(), "bottom");
}

// style is a QTextListFormat style and indent is the list's nesting level. sameListAs names a
// block that must share the very same QTextList object; when it is empty, that check is skipped.
void RtfReaderTest::makesLists_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("style"); // 0: not in a list
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("sameListAs");

    const QByteArray wordPad = fixture(u"wordpad.rtf"_s);
    // Rows from the fixtures check that neighbouring items join one list and that the paragraph
    // after the list is outside any list.
    QTest::newRow("WordPad bullets") << wordPad << u"Første punkt"_s
                                     << int(QTextListFormat::ListDisc) << 1 << u"Andet punkt"_s;
    QTest::newRow("WordPad after the bullets") << wordPad << u"Centreret"_s << 0 << 0
                                               << QString();
    const QByteArray word = fixture(u"word.rtf"_s);
    QTest::newRow("Word bullets") << word << u"Punkt et"_s << int(QTextListFormat::ListDisc) << 1
                                  << u"Punkt to"_s;
    // A second-level item gets a list of its own, at indent 2 with the hollow bullet style.
    QTest::newRow("Word second level") << word << u"Underpunkt"_s
                                       << int(QTextListFormat::ListCircle) << 2 << QString();
    QTest::newRow("Word numbers") << word << u"Nummer et"_s << int(QTextListFormat::ListDecimal)
                                  << 1 << u"Nummer to"_s;
    QTest::newRow("Word after the lists") << word
                                          << u"Link til DR Nyheder og afsnittetkommenteret."_s << 0
                                          << 0 << QString();
    const QByteArray libre = fixture(u"libreoffice.rtf"_s);
    QTest::newRow("LibreOffice bullets") << libre << u"Første punkt"_s
                                         << int(QTextListFormat::ListDisc) << 1
                                         << u"Andet punkt"_s;
    QTest::newRow("LibreOffice numbers") << libre << u"Et"_s << int(QTextListFormat::ListDecimal)
                                         << 1 << u"To"_s;
    QTest::newRow("LibreOffice after the lists") << libre << u"Se eksemplet her."_s << 0 << 0
                                                 << QString();

    // The old paragraph numbering says its bullet in \pntxtb.
    QTest::newRow("hollow bullets") << rtf(R"({\*\pn\pnlvlblt\pnf0{\pntxtb o}}a\par b\par)")
                                    << u"a"_s << int(QTextListFormat::ListCircle) << 1 << u"b"_s;
    // The bullet style follows the text in \pntxtb together with the font in \pnf: an "o" gives a
    // circle, and the escaped code in font 5 gives a square.
    QTest::newRow("square bullets") << rtf(R"({\*\pn\pnlvlblt\pnf5{\pntxtb\'a7}}a\par b\par)")
                                    << u"a"_s << int(QTextListFormat::ListSquare) << 1 << u"b"_s;
    // The check runs from b back to a, so the second paragraph must land in the same upper-roman
    // list as the first.
    QTest::newRow("roman numbers") << rtf(R"({\*\pn\pnlvlbody\pnucrm}a\par b\par)") << u"b"_s
                                   << int(QTextListFormat::ListUpperRoman) << 1 << u"a"_s;
    // The outline level becomes the list indent, 3 here, and \pnlcltr gives the lower-case letter
    // style.
    QTest::newRow("outline level") << rtf(R"({\*\pn\pnlvl3\pnlcltr}a\par)") << u"a"_s
                                   << int(QTextListFormat::ListLowerAlpha) << 3 << QString();
    // \pnlvlcont continues a paragraph without a number, so no list is made at all.
    QTest::newRow("paragraph that goes on") << rtf(R"({\*\pn\pnlvlcont}a\par)") << u"a"_s << 0
                                            << 0 << QString();
    // \pard resets the paragraph properties, numbering included, so b stands outside any list.
    QTest::newRow("numbering ends with pard") << rtf(R"({\*\pn\pnlvlblt}a\par\pard b\par)")
                                              << u"b"_s << 0 << 0 << QString();
}

// When style is 0, only the absence of a list is checked. Otherwise the test checks the style, the
// indent from the row through QTEST, and the list's identity.
void RtfReaderTest::makesLists()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, block);
    QFETCH(int, style);
    QFETCH(QString, sameListAs);
    const auto document = load(rtf);
    const QTextBlock found = blockWithText(*document, block);
    QVERIFY2(found.isValid(), qPrintable(block));
    QTextList *list = found.textList();
    if (style == 0) {
        QVERIFY(!list);
        return;
    }
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), style);
    QTEST(list->format().indent(), "indent");
    if (!sameListAs.isEmpty()) {
        const QTextBlock other = blockWithText(*document, sameListAs);
        QVERIFY(other.isValid());
        // Pointers are compared, not formats: two separate lists with equal formats would fail
        // here.
        QCOMPARE(other.textList(), list);
    }
}

// An empty href means the fragment must not be an anchor at all. "#_Afsnit" checks that a place
// inside the document is kept exactly as written.
void RtfReaderTest::keepsLinkAddresses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("href"); // empty: no link

    QTest::newRow("Word address") << u"word.rtf"_s << u"DR Nyheder"_s
                                  << u"https://www.dr.dk/nyheder"_s;
    QTest::newRow("Word place in the document") << u"word.rtf"_s << u"afsnittet"_s
                                                << u"#_Afsnit"_s;
    // Text right before and right after a link must carry no anchor, so the anchor must cover only
    // the field result.
    QTest::newRow("Word text beside a link") << u"word.rtf"_s << u"Link til"_s << QString();
    QTest::newRow("Word text after a link") << u"word.rtf"_s << u"kommenteret"_s << QString();
    QTest::newRow("LibreOffice address") << u"libreoffice.rtf"_s << u"eksemplet"_s
                                         << u"https://example.org/side"_s;
    QTest::newRow("LibreOffice text after a link") << u"libreoffice.rtf"_s << u"her"_s
                                                   << QString();
}

void RtfReaderTest::keepsLinkAddresses()
{
    QFETCH(QString, file);
    QFETCH(QString, fragment);
    QFETCH(QString, href);
    const auto document = load(fixture(file));
    const QTextCharFormat format = formatOf(*document, fragment);
    // Both checks are needed. isAnchor alone would pass a wrong address, and anchorHref alone
    // would pass an anchor whose href is empty.
    QCOMPARE(format.isAnchor(), !href.isEmpty());
    QCOMPARE(format.anchorHref(), href);
}

// Each row reads a small document and compares its shown text, paragraphs joined by newlines, with
// what the escapes, code pages, fonts and control words should give.
void RtfReaderTest::decodesText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("Windows-1252 escapes")
        << rtf(R"(bl\'e5b\'e6rgr\'f8d \'c6\'d8\'c5 \'80 \'93x\'94 \'E6)")
        << u"blåbærgrød ÆØÅ € “x” æ"_s;
    // Raw bytes above 127 outside any escape decode in the document's code page, just as \'
    // escapes do.
    QTest::newRow("Windows-1252 bytes") << rtf("\xe6\xf8\xe5") << u"æøå"_s;
    QTest::newRow("document code page") << R"({\rtf1\ansi\ansicpg1250 P\'f8\'edli\'9a})"_ba
                                        << u"Příliš"_s;
    // In a double-byte code page each pair of escapes forms one character, so four escapes give
    // two characters.
    QTest::newRow("double-byte code page") << R"({\rtf1\ansi\ansicpg932 \'82\'a0\'8a\'bf})"_ba
                                           << u"あ漢"_s;
    QTest::newRow("Mac") << R"({\rtf1\mac \'8c\'bf})"_ba << u"åø"_s;
    // An unknown code page number falls back to decoding instead of dropping the byte; the row
    // expects the same character as the 1252 rows.
    QTest::newRow("unknown code page") << R"({\rtf1\ansi\ansicpg4242 \'e6})"_ba << u"æ"_s;
    // A font's charset applies only inside its group: the escape after the group decodes in the
    // document's code page again.
    QTest::newRow("Central European font") << rtf(R"({\f2 \'9elu\'9dou\'e8k\'fd} \'e6)")
                                           << u"žluťoučký æ"_s;
    QTest::newRow("Cyrillic font") << rtf(R"({\f3 \'cf\'f0\'e8\'e2\'e5\'f2})") << u"Привет"_s;
    QTest::newRow("Greek font") << rtf(R"({\f4 \'e1\'e2\'e3})") << u"αβγ"_s;
    // Symbol-font codes turn into the characters the font draws, including plain letters typed as
    // a and b.
    QTest::newRow("Symbol font") << rtf(R"({\f1 \'b7 ab\'ae})") << u"• αβ→"_s;
    QTest::newRow("Unicode with fallback") << rtf(R"(\u945?\u946\'3f \u947 ?)") << u"αβ γ"_s;
    QTest::newRow("two-character fallback") << rtf(R"(\uc2\u8364\'80\'80x\u8364 EU)") << u"€x€"_s;
    QTest::newRow("no fallback") << rtf(R"(\uc0\u945 x)") << u"αx"_s;
    // A whole control word counts as one fallback character, so \emdash is skipped in full.
    QTest::newRow("fallback is a control word") << rtf(R"(\u8212\emdash x)") << u"—x"_s;
    QTest::newRow("fallback ends with the group") << rtf(R"({\uc3\u945 ab}cd)") << u"αcd"_s;
    QTest::newRow("fallback count is the group's") << rtf(R"({\uc2 \u945 ab}\u946 ab)")
                                                   << u"αβb"_s;
    // A negative value is a 16-bit unit written signed: -21504 + 65536 = 44032, which is U+AC00.
    QTest::newRow("negative Unicode") << rtf(R"(\u-21504?)") << u"가"_s;
    // The two signed units give 65536 - 10179 = 55357 and 65536 - 8704 = 56832, a high and a low
    // surrogate that combine into one character.
    QTest::newRow("surrogate pair") << rtf(R"(\u-10179?\u-8704?)") << u"😀"_s;
    QTest::newRow("surrogate pair, positive") << rtf(R"(\uc0 \u55357\uc1 \u56832\'3f)") << u"😀"_s;
    // A value above 65535 is taken as a whole code point and written as a surrogate pair.
    QTest::newRow("code point beyond 16 bits") << rtf(R"(\u128512?)") << u"😀"_s;
    // A high surrogate with no low one after it becomes U+FFFD, so no lone unit reaches the text.
    QTest::newRow("lone surrogate") << rtf(R"(a\u-10179?b)") << u"a\uFFFDb"_s;
    // \bin4 takes the next four bytes as data, braces and backslash included, so they neither open
    // nor close groups nor show.
    QTest::newRow("binary data") << rtf("a{\\bin4 {}\\}}b") << u"ab"_s;
    // The control symbols give a no-break space, a soft hyphen, a non-breaking hyphen, and literal
    // braces and backslash.
    QTest::newRow("control symbols") << rtf(R"(a\~b\-c\_d\{\}\\)")
                                     << u"a\u00A0b\u00ADc\u2011d{}\\"_s;
    QTest::newRow("named characters")
        << rtf(R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)") << u"—–•‘’“”"_s;
    // \line is a soft break, U+2028, inside the same paragraph; \tab is a tab.
    QTest::newRow("line and tab") << rtf(R"(a\line b\tab c)") << u"a\u2028b\tc"_s;
    QTest::newRow("tab character") << rtf("a\tb") << u"a\tb"_s;
    // Page and section breaks each start a new paragraph.
    QTest::newRow("page break") << rtf(R"(a\page b)") << u"a\nb"_s;
    QTest::newRow("section break") << rtf(R"(a\sect b)") << u"a\nb"_s;
    // A trailing \par ends the last paragraph without adding an empty one; a second \par leaves an
    // empty last paragraph, so "a\n".
    QTest::newRow("last paragraph mark") << rtf(R"(a\par)") << u"a"_s;
    QTest::newRow("empty last paragraph") << rtf(R"(a\par\par)") << u"a\n"_s;
    QTest::newRow("empty first paragraph") << rtf(R"(\par a)") << u"\na"_s;
    // Raw line breaks in the file are never text, while a backslash in front of one acts as a
    // paragraph break.
    QTest::newRow("line breaks in the file") << rtf("a\r\nb\nc\rd") << u"abcd"_s;
    QTest::newRow("escaped line break") << rtf("a\\\nb") << u"a\nb"_s;
    // With \* an unknown destination is skipped along with its nested groups. Without it, only the
    // unknown word is ignored and its text shows.
    QTest::newRow("unknown destination") << rtf(R"(a{\*\unknown hidden {x}}b)") << u"ab"_s;
    QTest::newRow("unknown word") << rtf(R"(a{\unknownword shown}b)") << u"ashownb"_s;
    QTest::newRow("hidden text") << rtf(R"(a{\v hidden}b)") << u"ab"_s;
    // Headers, notes, pictures, tables of styles and information, and the list numbering text all
    // vanish, leaving only a and b.
    QTest::newRow("passed-over groups")
        << rtf(R"(a{\header h}{\footer f}{\footnote n}{\*\annotation c}{\pict 0102})"
               R"({\info{\title t}})"
               R"({\stylesheet{\s1 Normal;}}{\*\generator g;}{\pntext 1.\tab}{\listtext 2.\tab}b)")
        << u"ab"_s;
    // Only a field's result shows. Its instruction never does, even when another field sits inside
    // it.
    QTest::newRow("field result") << rtf(R"({\field{\*\fldinst PAGE}{\fldrslt 7}})") << u"7"_s;
    QTest::newRow("field inside an instruction")
        << rtf(R"({\field{\*\fldinst IF {\field{\*\fldinst PAGE}{\fldrslt 1}} = 1}{\fldrslt ja}})")
        << u"ja"_s;
    // "a\t\tc" shows that an empty middle cell still gives its tab; "d\te" shows that an empty
    // last cell adds nothing before \row ends the paragraph.
    QTest::newRow("table cells")
        << rtf(R"(\trowd\cellx100\cellx200\cellx300 \intbl a\cell\cell c\cell\row)"
               R"(\intbl d\cell e\cell\cell\row after)")
        << u"a\t\tc\nd\te\nafter"_s;
    QTest::newRow("Unicode alternative") << rtf(R"({\upr{ansi}{\*\ud{uni}}})") << u"uni"_s;
    // Text comes from \shptxt, while the shape properties and the \shprslt result are skipped.
    QTest::newRow("shape text")
        << rtf(R"(a{\shp{\*\shpinst{\sp{\sn x}{\sv 1}}{\shptxt box}}{\shprslt old}}b)")
        << u"aboxb"_s;
    // Bytes after the root group closes, NULs included, add no text.
    QTest::newRow("text beside the root group")
        << "{\\rtf1 a}\r\n \0\0"_ba << u"a"_s;
}

void RtfReaderTest::decodesText()
{
    QFETCH(QByteArray, rtf);
    const auto document = load(rtf);
    // The whole document is compared, so a stray character anywhere fails the row.
    QTEST(shownText(*document), "text");
}

// An empty family means the text must not keep the symbol font's name, since its characters no
// longer need that font; a named family means it must keep it.
void RtfReaderTest::showsSymbolFontsAsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family"); // empty: the document's font

    // The Symbol font's codes become the characters it shows, which need no Symbol font then.
    QTest::newRow("Symbol") << rtf(R"({\f1 \'61\'b7\'d2})") << u"α•®"_s << QString();
    QTest::newRow("Symbol in Unicode") << rtf(R"({\f1 \u-3999?})") << u"α"_s << QString();
    // The font is recognised by its name alone, without a symbol charset, so a plain "S" becomes
    // Σ.
    QTest::newRow("Symbol without its charset")
        << R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset0 Symbol;}}\f1 S})"_ba << u"Σ"_s
        << QString();
    // A code the Symbol font does not cover still gives a character, here a bullet, rather than
    // nothing.
    QTest::newRow("Symbol where it has no character") << rtf(R"({\f1 \'95})") << u"•"_s
                                                      << QString();
    // Other symbol fonts draw at Windows' private-use places, which show in no other font.
    QTest::newRow("Wingdings") << rtf(R"({\f5 \'a7})") << u"\uF0A7"_s << u"Wingdings"_s;
    // A font table that redefines font 0 after the text was read does not change that text, which
    // stays an Arial "S".
    QTest::newRow("font defined again later")
        << R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 S{\fonttbl{\f0 Symbol;}}})"_ba << u"S"_s
        << u"Arial"_s;
}

// The whole shown text goes to formatOf, so the family check covers its first and last characters.
void RtfReaderTest::showsSymbolFontsAsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const auto document = load(rtf);
    QCOMPARE(shownText(*document), text);
    const QTextCharFormat format = formatOf(*document, text);
    QTEST(format.fontFamilies().toStringList().value(0), "family");
}

void RtfReaderTest::scopesFormattingToGroups_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strike");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("points");

    // \fs counts half-points, so \fs20 is 10 points. \plain resets to the defaults the rows
    // expect: 12 points, the automatic colour and no bold.
    const QByteArray nested = rtf(R"(\fs20\cf1\b one{\i two{\plain three}four}five\b0 six)");
    QTest::newRow("before the group") << nested << u"one"_s << true << false << false << false
                                      << u"#ff0000"_s << 10.0;
    QTest::newRow("inside the group") << nested << u"two"_s << true << true << false << false
                                      << u"#ff0000"_s << 10.0;
    // \plain clears even what outer groups set, but only until its own group closes: "four" gets
    // bold, italic and red back.
    QTest::newRow("plain in a nested group") << nested << u"three"_s << false << false << false
                                             << false << QString() << 12.0;
    QTest::newRow("after the nested group") << nested << u"four"_s << true << true << false
                                            << false << u"#ff0000"_s << 10.0;
    QTest::newRow("after the group") << nested << u"five"_s << true << false << false << false
                                     << u"#ff0000"_s << 10.0;
    // \b0 turns bold off while the colour and size stay.
    QTest::newRow("b0") << nested << u"six"_s << false << false << false << false << u"#ff0000"_s
                        << 10.0;

    const QByteArray toggles = rtf(R"(\ul uone\ul0 utwo\ul uthree\ulnone ufour\uldb ufive )"
                                   R"(\strike sone\strike0 stwo\cf2 green\cf0 auto)");
    QTest::newRow("ul") << toggles << u"uone"_s << false << false << true << false << QString()
                        << 12.0;
    QTest::newRow("ul0") << toggles << u"utwo"_s << false << false << false << false << QString()
                         << 12.0;
    QTest::newRow("ulnone") << toggles << u"ufour"_s << false << false << false << false
                            << QString() << 12.0;
    // A double underline counts as a plain underline.
    QTest::newRow("double underline") << toggles << u"ufive"_s << false << false << true << false
                                      << QString() << 12.0;
    QTest::newRow("strike") << toggles << u"sone"_s << false << false << true << true << QString()
                            << 12.0;
    QTest::newRow("strike0") << toggles << u"stwo"_s << false << false << true << false
                             << QString() << 12.0;
    QTest::newRow("cf") << toggles << u"green"_s << false << false << true << false << u"#008000"_s
                        << 12.0;
    // \cf0 picks the empty first entry that the rtf helper's table opens with, which means the
    // automatic colour.
    QTest::newRow("cf0 with an automatic first colour")
        << toggles << u"auto"_s << false << false << true << false << QString() << 12.0;
    // When the first entry is a real colour, \cf0 selects that colour.
    QTest::newRow("cf0 with a real first colour")
        << R"({\rtf1{\colortbl\red0\green0\blue255;}\cf0 blue})"_ba << u"blue"_s << false << false
        << false << false << u"#0000ff"_s << 12.0;
    // An index beyond the colour table leaves the automatic colour.
    QTest::newRow("colour beyond the table") << rtf(R"(\cf99 none)") << u"none"_s << false
                                             << false << false << false << QString() << 12.0;
    // An absurd \fs is bounded: the row expects a fixed largest size instead of an overflowed
    // value.
    QTest::newRow("absurd font size") << rtf(R"(\fs999999999999 big)") << u"big"_s << false
                                      << false << false << false << QString() << 1638.0;
}

void RtfReaderTest::scopesFormattingToGroups()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, fragment);
    const auto document = load(rtf);
    const QTextCharFormat format = formatOf(*document, fragment);
    QTEST(format.fontWeight() == QFont::Bold, "bold");
    QTEST(format.fontItalic(), "italic");
    QTEST(format.fontUnderline(), "underline");
    QTEST(format.fontStrikeOut(), "strike");
    QTEST(colourName(format), "colour");
    QTEST(format.fontPointSize(), "points");
}

// Every row must load without crashing or hanging and give the expected text; an unfinished table
// gives an empty document.
void RtfReaderTest::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // These give 100000 levels of nesting, far deeper than any writer makes, and the text inside
    // must still show.
    const QByteArray deep(100000, '{');
    const QByteArray deepEnd(100000, '}');
    // Braces after the root group closes do not end the reading: b after them still shows.
    QTest::newRow("extra closing braces") << R"({\rtf1 a}}}} b})"_ba << u"a b"_s;
    // Groups that are never closed keep their text, the trailing space included.
    QTest::newRow("missing closing braces") << R"({\rtf1 {\b a {\i b )"_ba << u"a b "_s;
    QTest::newRow("truncated control word") << R"({\rtf1 abc\)"_ba << u"abc"_s;
    // A cut-off or non-hex \' escape gives nothing for the escape itself, and the "zz" after it
    // stays as text.
    QTest::newRow("truncated escape") << R"({\rtf1 abc\'4)"_ba << u"abc"_s;
    QTest::newRow("escape without digits") << R"({\rtf1 a\'zzb})"_ba << u"azzb"_s;
    QTest::newRow("truncated Unicode") << R"({\rtf1 a\u945)"_ba << u"aα"_s;
    // Parameters far too large for an int must leave the text readable; only the text is checked.
    QTest::newRow("huge parameter") << R"({\rtf1 \li99999999999999999999\fs-99999999999 a\par})"_ba
                                    << u"a"_s;
    QTest::newRow("endless digits") << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " a}" << u"a"_s;
    QTest::newRow("endless control word") << "{\\rtf1 \\" + QByteArray(100000, 'x') + " a}"
                                          << u"a"_s;
    QTest::newRow("huge fallback count") << R"({\rtf1 {\uc999999999999 \u945 abc} def})"_ba
                                         << u"α def"_s;
    QTest::newRow("negative fallback count") << R"({\rtf1 \uc-5\u945 abc})"_ba << u"αabc"_s;
    // Values outside the Unicode range each become U+FFFD.
    QTest::newRow("Unicode out of range") << R"({\rtf1 \u-99999?\u99999999?})"_ba
                                          << u"\uFFFD\uFFFD"_s;
    // No raw control character and no paragraph separator may reach the text. The breaks come out
    // as U+2028 and the last value as U+FFFD.
    QTest::newRow("control characters") << R"({\rtf1 a\u0?\u13?b)"_ba + QByteArray("\0\x01", 2)
                                               + R"(\u8233?c\u64976?})"_ba
                                        << u"a\u2028b\u2028c\uFFFD"_s;
    // A \bin length past the end consumes the rest of the file, while a negative length reads no
    // data.
    QTest::newRow("binary beyond the end") << R"({\rtf1 a\bin99999999 xyz})"_ba << u"a"_s;
    QTest::newRow("negative binary") << R"({\rtf1 a\bin-5 xyz})"_ba << u"axyz"_s;
    QTest::newRow("deep nesting") << "{\\rtf1 " + deep + "deep" + deepEnd + " tail}"
                                  << u"deep tail"_s;
    QTest::newRow("deep nesting never closed") << "{\\rtf1 " + deep + "deep" << u"deep"_s;
    // Nesting 2000 levels deep, the skipped destination and picture still vanish while the text
    // around them shows.
    QTest::newRow("skipped group too deep")
        << "{\\rtf1 " + QByteArray(2000, '{') + "a{\\*\\x hidden}{\\pict 01}b"
               + QByteArray(2000, '}') + "c}"
        << u"abc"_s;
    // An unfinished table swallows the rest of the file, so nothing shows, not even the x after
    // \cf1.
    QTest::newRow("unfinished font table") << R"({\rtf1{\fonttbl{\f0 Arial)"_ba << QString();
    QTest::newRow("unfinished colour table") << R"({\rtf1{\colortbl\red300;\cf1 x)"_ba
                                             << QString();
    // List and level numbers that name no list give plain paragraphs.
    QTest::newRow("unknown list") << R"({\rtf1 \ls99999\ilvl99999 a\par b})"_ba << u"a\nb"_s;
    // A list table and an override table that refer to different list ids must not stop the text
    // from reading.
    QTest::newRow("list tables without lists")
        << R"({\rtf1{\*\listtable\listlevel\levelnfc0\listid5})"
           R"({\*\listoverridetable\ls1\listid7}\ls1 a})"_ba
        << u"a"_s;
    // A \fldrslt outside any field still shows its text.
    QTest::newRow("field without instruction") << R"({\rtf1{\field{\fldrslt a}}{\fldrslt b}})"_ba
                                               << u"ab"_s;
    // A HYPERLINK with no address, or with a quote that never closes, still shows its result text.
    QTest::newRow("link without address")
        << R"({\rtf1{\field{\*\fldinst HYPERLINK}{\fldrslt c}}{\field{\*\fldinst HYPERLINK "})"
           R"(}{\fldrslt d}}})"_ba
        << u"cd"_s;
    QTest::newRow("numbering group out of place") << R"({\rtf1{\*\pn{\*\pn\pnlvlblt}}a})"_ba
                                                  << u"a"_s;
    // \* at the end of the file, or followed by text instead of a control word, loses no text.
    QTest::newRow("ignorable mark at the end") << R"({\rtf1 a\*)"_ba << u"a"_s;
    QTest::newRow("ignorable mark before text") << R"({\rtf1 {\*a}})"_ba << u"a"_s;
    // A code page the reader cannot decode still reads ASCII text as it is.
    QTest::newRow("EBCDIC code page") << R"({\rtf1\ansi\ansicpg500 abc})"_ba << u"abc"_s;
    // Input with no RTF header is still read as text in the default code page, with raw line
    // breaks dropped as in RTF.
    QTest::newRow("not RTF at all") << "K\xe6re Kim\r\nHilsen"_ba << u"Kære KimHilsen"_s;
}

void RtfReaderTest::survivesHostileInput()
{
    QFETCH(QByteArray, rtf);
    const auto document = load(rtf);
    QTEST(shownText(*document), "text");
}

// The undo history from before the load must be gone, and the document must still record new edits
// after it.
void RtfReaderTest::replacesTheContent()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"gammel tekst"_s);
    QVERIFY(document.isUndoAvailable());

    Platform::readRtf(rtf(R"(ny {\b tekst}\par)"), &document);

    QCOMPARE(shownText(document), u"ny tekst"_s);
    // Loading is no step the user can undo, and the document keeps taking undo steps after it.
    QVERIFY(!document.isUndoAvailable());
    // Undo and redo must still be enabled, or the insert below would leave isUndoAvailable false
    // for the wrong reason.
    QVERIFY(document.isUndoRedoEnabled());
    QTextCursor(&document).insertText(u"x"_s);
    QVERIFY(document.isUndoAvailable());
}

void RtfReaderTest::screensOnlyWhatTheTextCannotHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matchCase");
    // Each fixture runs twice, once case-insensitive and once case-sensitive, under distinct row
    // names.
    for (const char *name : {"libreoffice.rtf", "word.rtf", "wordpad.rtf"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << false;
        QTest::newRow(qPrintable(u"%1, case matched"_s.arg(QLatin1String(name)))) << QString::fromLatin1(name) << true;
    }
}

// Every word of a file's visible text, and every piece of two or more of its letters, is let
// through by the look at the bytes: what the common writers write between and instead of letters.
void RtfReaderTest::screensOnlyWhatTheTextCannotHold()
{
    QFETCH(QString, name);
    QFETCH(bool, matchCase);
    const QByteArray bytes = fixture(name);
    // The pieces come from rtfText, the same extraction the search uses, so the screen is held to
    // the text the search sees.
    const QString text = Platform::rtfText(bytes);
    qsizetype pieces = 0;
    // Words split at every run of non-word characters. Every piece of length two or more inside
    // each word is tried; a three-letter word "abc", for example, gives "ab", "abc" and "bc".
    for (const QString &word : text.split(QRegularExpression(u"\\W+"_s), Qt::SkipEmptyParts)) {
        for (qsizetype from = 0; from < word.size(); ++from) {
            for (qsizetype length = 2; from + length <= word.size(); ++length) {
                const QString piece = word.mid(from, length);
                QVERIFY2(Platform::ByteScreen(piece, {false, matchCase}).mayHoldRtf(bytes), qPrintable(piece));
                ++pieces;
            }
        }
    }
    // The count keeps an empty extraction from passing unnoticed: the fixtures must yield more
    // than a hundred pieces.
    QVERIFY(pieces > 100);
}

void RtfReaderTest::screenRulesOutFilesWithoutTheWord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("mayHold");
    const QByteArray letter("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Til kommunen: sm\\'f8rrebr\\'f8d og "
                            "{\\b m\\u248?de} i morgen.\\par\r\nHilsen Ole\\par}");
    // Words the letter lacks are ruled out, even one that shares a long beginning with a word that
    // is present.
    QTest::newRow("another word") << letter << u"bestyrelse"_s << false;
    QTest::newRow("a longer word") << letter << u"kommunerne"_s << false;
    QTest::newRow("the word") << letter << u"kommunen"_s << true;
    QTest::newRow("a word before a group") << letter << u"og m\u00f8de"_s << true;
    // A word found only in markup, here the font name, may still pass; the screen is allowed to
    // let it through.
    QTest::newRow("markup") << letter << u"Arial"_s << true;
    QTest::newRow("a word of escapes") << letter << u"\u00f8"_s << true;
}

// The look at the bytes is worth its cost only if it rules out most files: those without the
// word written out, though they may hold parts of it and markup.
void RtfReaderTest::screenRulesOutFilesWithoutTheWord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, word);
    QFETCH(bool, mayHold);
    QCOMPARE(Platform::ByteScreen(word, {}).mayHoldRtf(bytes), mayHold);
}

// Runs every private slot without a GUI application; the moc include provides the meta-object for
// the test class declared in this file.
QTEST_GUILESS_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
