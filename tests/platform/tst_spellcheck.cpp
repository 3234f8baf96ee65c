/*
 * Runs the spelling checker and its underliner against the da_DK dictionary, on real shown text
 * areas of both kinds. The word-level rows pass strings straight to the shared checker's
 * misspellings and compare the flagged spans. The widget tests wrap an editor in TextArea, attach
 * an underliner and read back the extra selections that carry SpellUnderliner's marker property.
 * Underlining starts after attach without any call, so those tests wait with QTRY_COMPARE, while
 * recheck is expected to underline at once. Owner highlights, context-menu corrections, typing,
 * scrolling and batched edits are each checked against the text, the undo stack and the selection
 * list.
 */
#include "platform/SpellChecker.h"
#include "platform/SpellUnderliner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using Platform::SpellChecker;
using Platform::SpellUnderliner;

namespace {

// A shown QPlainTextEdit or QTextEdit, so that each test runs against both kinds of text area.
struct TextArea {
    // Exactly one of plainEdit and richEdit is set, and widget owns whichever editor was made;
    // every accessor below uses the one that is set. Rich content goes through setHtml, so tags
    // such as <b> become formatting instead of text.
    explicit TextArea(bool rich, const QString &content)
    {
        if (rich) {
            auto *edit = new QTextEdit;
            edit->setHtml(content);
            richEdit = edit;
            widget.reset(edit);
        } else {
            auto *edit = new QPlainTextEdit;
            edit->setPlainText(content);
            plainEdit = edit;
            widget.reset(edit);
        }
        // The fixed size keeps the viewport small, so the large-document and long-line tests have
        // text outside it. Waiting for exposure gives cursorRect and cursorForPosition real layout
        // coordinates.
        widget->resize(420, 300);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }

    QTextDocument *document() const { return plainEdit ? plainEdit->document() : richEdit->document(); }
    QString text() const { return document()->toPlainText(); }
    // Takes viewport coordinates; visibleBlocks passes the viewport's corners.
    QTextCursor cursorAt(const QPoint &viewportPos) const
    {
        return plainEdit ? plainEdit->cursorForPosition(viewportPos) : richEdit->cursorForPosition(viewportPos);
    }
    QTextCursor textCursor() const { return plainEdit ? plainEdit->textCursor() : richEdit->textCursor(); }
    // The middle of the character that starts at position.
    QPoint pointAt(int position) const
    {
        // Averaging the caret rectangles before and after the character puts the point between its
        // edges, so a lookup there lands on that character and not on a boundary. The height comes
        // from the first rectangle only. For position 9 in "Jeg har kæbt blåbær" this is the
        // middle of the æ.
        QTextCursor cursor(document());
        cursor.setPosition(position);
        const QRect before = plainEdit ? plainEdit->cursorRect(cursor) : richEdit->cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = plainEdit ? plainEdit->cursorRect(cursor) : richEdit->cursorRect(cursor);
        return QPoint((before.left() + after.left()) / 2, before.center().y());
    }
    QList<QTextEdit::ExtraSelection> selections() const
    {
        return plainEdit ? plainEdit->extraSelections() : richEdit->extraSelections();
    }
    // Replaces the whole list, underlines included, as an owner would; ownersSelectionsStay relies
    // on that.
    void setSelections(const QList<QTextEdit::ExtraSelection> &selections)
    {
        plainEdit ? plainEdit->setExtraSelections(selections) : richEdit->setExtraSelections(selections);
    }
    // The spelling underlines as "position word".
    QStringList underlined() const
    {
        // Only selections carrying the marker property count, so an owner's highlight never
        // appears here; an entry reads like "8 kæbt".
        QStringList result;
        for (const QTextEdit::ExtraSelection &selection : selections()) {
            if (selection.format.boolProperty(SpellUnderliner::MarkerProperty))
                result << QStringLiteral("%1 %2").arg(selection.cursor.selectionStart()).arg(selection.cursor.selectedText());
        }
        return result;
    }
    // A highlight of the owner's own, from one position to another, as a find shows its hit.
    QTextEdit::ExtraSelection ownersSelection(int from, int to) const
    {
        // No marker property is set, which keeps underlined() from listing this selection.
        QTextEdit::ExtraSelection owners;
        owners.cursor = QTextCursor(document());
        owners.cursor.setPosition(from);
        owners.cursor.setPosition(to, QTextCursor::KeepAnchor);
        owners.format.setBackground(Qt::yellow);
        return owners;
    }
    // Tests that attach without a checker expect the same da_DK words flagged that the shared
    // checker flags.
    SpellUnderliner *attach(SpellChecker *checker = nullptr)
    {
        return plainEdit ? new SpellUnderliner(plainEdit, checker) : new SpellUnderliner(richEdit, checker);
    }

    // Owns the editor; plainEdit and richEdit are typed views of it, and only one of them is
    // non-null.
    std::unique_ptr<QAbstractScrollArea> widget;
    QPlainTextEdit *plainEdit = nullptr;
    QTextEdit *richEdit = nullptr;
};

// The blocks with spelling underlines, and the blocks the viewport shows, as "first-last".
QString underlinedBlocks(const TextArea &area)
{
    // All extra selections count here, not only marked ones, so this fits text areas without owner
    // highlights. With no selections the result is "-1--1 (0 underlines)", which matches no
    // visible range.
    int first = -1;
    int last = -1;
    for (const QTextEdit::ExtraSelection &selection : area.selections()) {
        const int block = selection.cursor.block().blockNumber();
        first = first < 0 ? block : std::min(first, block);
        last = std::max(last, block);
    }
    return QStringLiteral("%1-%2 (%3 underlines)").arg(first).arg(last).arg(area.selections().size());
}

QString visibleBlocks(const TextArea &area)
{
    const QWidget *viewport = area.widget->viewport();
    // The count here is the number of visible blocks, not of underlines. Each line of the large
    // document holds one misspelling, so the two strings agree only when every visible block has
    // exactly one underline and no block outside the view has any.
    const int first = area.cursorAt(QPoint(0, 0)).blockNumber();
    const int last = area.cursorAt(QPoint(viewport->width() - 1, viewport->height() - 1)).blockNumber();
    return QStringLiteral("%1-%2 (%3 underlines)").arg(first).arg(last).arg(last - first + 1);
}

} // namespace

class TestSpellCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every other test needs the real dictionary, so the run stops here and names the package
        // when the dictionary is absent.
        QVERIFY2(SpellChecker::shared().isAvailable(), "the da_DK dictionary (hunspell-da) is missing");
    }

    // An empty misspelled value means nothing is flagged; several words are joined by | in text
    // order. "kyx" is rejected when it stands alone, as the last row shows, so the rows before it
    // show which contexts skip such a word: digits, capitals, underscores and addresses.
    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("misspelled");
        QTest::newRow("correct") << "Jeg har købt blåbær i går." << "";
        QTest::newRow("misspelled") << "Jeg har kæbt blåbær, og husett." << "kæbt|husett";
        QTest::newRow("apostrophes and hyphens") << "Jens’ cd'er, rød-grøn e-mail, it- og telesektoren" << "";
        // A hyphenated compound is checked as one span, so one bad half flags the whole of
        // "rødx-grøn".
        QTest::newRow("joined wrongly") << "rødx-grøn" << "rødx-grøn";
        QTest::newRow("abbreviations") << "f.eks. bl.a. osv. ca. 5 kr." << "";
        QTest::newRow("abbreviation without its full stop") << "osv og" << "osv";
        // A full stop between letters splits words, so "kæbt" is flagged alone while "slut",
        // "Næste" and "Så" pass.
        QTest::newRow("no space after full stop") << "slut.Næste kæbt.Så" << "kæbt";
        QTest::newRow("digits and capitals") << "kyx3 3D-kyx mp3 XYZQ kyx_x" << "";
        QTest::newRow("addresses") << "Se www.kyx.dk, <https://kyx.dk/a?b=c> eller (kyx@kyx.dk). kyx"
                                   << "kyx";
    }

    void words()
    {
        QFETCH(QString, text);
        QFETCH(QString, misspelled);
        QStringList found;
        // Each span is a start and a length into text, so mid recovers the flagged word.
        for (const Platform::SpellingSpan &span : SpellChecker::shared().misspellings(text))
            found << text.mid(span.start, span.length);
        QCOMPARE(found.join(u'|'), misspelled);
    }

    // The dictionary's SET line decides how words are handed to Hunspell.
    void dictionaryInItsOwnEncoding()
    {
        // Builds a one-word dictionary whose .dic bytes are Latin-1, in a temporary folder listed
        // after a folder that does not exist, so the checker must keep searching past a missing
        // path. The lookups and the suggestion then succeed only if words reach Hunspell in the
        // encoding named by the SET line and suggestions come back as proper text.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile aff(folder.filePath(QStringLiteral("da_DK.aff")));
        QVERIFY(aff.open(QIODevice::WriteOnly));
        aff.write("SET ISO8859-1\nTRY ædrbl\n");
        aff.close();
        QFile dic(folder.filePath(QStringLiteral("da_DK.dic")));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        dic.write(QStringLiteral("1\nblåbær\n").toLatin1());
        dic.close();

        SpellChecker checker({QStringLiteral("/nonexistent"), folder.path()});
        QVERIFY(checker.isAvailable());
        QVERIFY(checker.isCorrect(QStringLiteral("blåbær")));
        QVERIFY(!checker.isCorrect(QStringLiteral("blåbar")));
        QCOMPARE(checker.suggestions(QStringLiteral("blåbar")), QStringList{QStringLiteral("blåbær")});
        // Beyond what a Latin-1 dictionary can judge.
        QVERIFY(checker.isCorrect(QStringLiteral("Łódź")));
    }

    // With no dictionary the checker accepts every word and suggests nothing. The underliner
    // attached to it adds no underlines even on recheck and finds no misspelling under the
    // pointer. Its context menu starts directly with the editor's undo action, with no suggestion
    // entries before it.
    void withoutDictionary()
    {
        QTemporaryDir empty;
        SpellChecker checker({empty.path()});
        QVERIFY(!checker.isAvailable());
        QVERIFY(checker.isCorrect(QStringLiteral("kæbt")));
        QVERIFY(checker.suggestions(QStringLiteral("kæbt")).isEmpty());

        TextArea area(false, QStringLiteral("Jeg har kæbt blåbær"));
        SpellUnderliner *underliner = area.attach(&checker);
        underliner->recheck();
        QVERIFY(area.underlined().isEmpty());
        QVERIFY(!underliner->misspellingAt(area.pointAt(9)));
        std::unique_ptr<QMenu> menu(underliner->createContextMenu(area.pointAt(9)));
        QCOMPARE(menu->actions().value(0)->objectName(), QStringLiteral("edit-undo"));
    }

    void underlines_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("expected");
        // Each row runs once for a plain editor and once for a rich one. "Jeg har købt blåbær i
        // går" is 25 characters, and its break takes one position whether it is a newline or a
        // paragraph boundary, so the underline starts at 26 either way. In "Jeg har kæbt blåbær"
        // the word starts at 8.
        for (const bool rich : {false, true}) {
            const char *kind = rich ? "rich" : "plain";
            // The misspelled second line shows that the first one has been checked.
            QTest::addRow("%s correct", kind) << rich << (rich ? "<p>Jeg har købt blåbær i går</p><p>kæbt</p>"
                                                              : "Jeg har købt blåbær i går\nkæbt")
                                               << QStringList{QStringLiteral("26 kæbt")};
            QTest::addRow("%s misspelled", kind)
                << rich << "Jeg har kæbt blåbær" << QStringList{QStringLiteral("8 kæbt")};
        }
    }

    // Only attach starts the check, and QTRY_COMPARE waits for it. The loop then requires every
    // selection to be a red SpellCheckUnderline, which holds only because these areas carry no
    // owner highlight.
    void underlines()
    {
        QFETCH(bool, rich);
        QFETCH(QString, content);
        QFETCH(QStringList, expected);
        TextArea area(rich, content);
        area.attach();
        QTRY_COMPARE(area.underlined(), expected);
        for (const QTextEdit::ExtraSelection &selection : area.selections()) {
            QCOMPARE(selection.format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
            QCOMPARE(selection.format.underlineColor(), QColor(Qt::red));
        }
    }

    // The owner's highlight covers positions 13 to 19, "blåbær", and is set before attach. The
    // underliner must add to it, giving two selections, not replace it.
    void ownersSelectionsStay()
    {
        TextArea area(false, QStringLiteral("Jeg har kæbt blåbær"));
        const QTextEdit::ExtraSelection owners = area.ownersSelection(13, 19);
        area.setSelections({owners});
        area.attach();
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("8 kæbt")});
        QCOMPARE(area.selections().size(), 2);

        // An owner that sets only its own gets ours back.
        area.setSelections({owners});
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("8 kæbt")});
        QCOMPARE(area.selections().size(), 2);
        // The owner's selection stays first, ahead of the underline added back.
        QCOMPARE(area.selections().first().format.background(), QBrush(Qt::yellow));
    }

    // clickAt is a character position inside the word: 9 and 10 fall in words that start at 8, and
    // 15 falls inside the correct "blåbær" at 13. An empty word means no misspelling at the click,
    // and an empty pick means no suggestion is expected.
    void contextMenu_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("clickAt");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pick");
        QTest::newRow("plain") << false << "Jeg har kæbt blåbær" << 9 << "kæbt" << "købt";
        QTest::newRow("rich, keeps bold") << true << "Jeg har <b>kæbt</b> blåbær" << 9 << "kæbt" << "købt";
        QTest::newRow("no suggestions") << false << "Jeg har xqzjvbk" << 10 << "xqzjvbk" << "";
        QTest::newRow("correct word") << false << "Jeg har kæbt blåbær" << 15 << "" << "";
    }

    void contextMenu()
    {
        QFETCH(bool, rich);
        QFETCH(QString, content);
        QFETCH(int, clickAt);
        QFETCH(QString, word);
        QFETCH(QString, pick);
        TextArea area(rich, content);
        SpellUnderliner *underliner = area.attach();
        const QString before = area.text();
        const QPoint point = area.pointAt(clickAt);

        const std::optional<Platform::Misspelling> found = underliner->misspellingAt(point);
        QCOMPARE(found ? found->word : QString(), word);
        std::unique_ptr<QMenu> menu(underliner->createContextMenu(point));
        const QList<QAction *> actions = menu->actions();
        if (word.isEmpty()) {
            QCOMPARE(actions.value(0)->objectName(), QStringLiteral("edit-undo"));
            return;
        }
        // The menu lists the suggestions, then a separator, then the editor's standard actions
        // from undo on. So the index of undo minus one is both the separator's index and the
        // number of suggestion entries.
        const qsizetype corrections = actions.indexOf(menu->findChild<QAction *>(QStringLiteral("edit-undo"))) - 1;
        QVERIFY(corrections >= 1 && corrections <= SpellUnderliner::MaxSuggestions);
        QVERIFY(actions[corrections]->isSeparator());
        if (pick.isEmpty()) {
            QCOMPARE(corrections, 1);
            // With no suggestions, a single disabled entry fills the suggestion slot.
            QCOMPARE(actions[0]->text(), QStringLiteral("Ingen forslag"));
            QVERIFY(!actions[0]->isEnabled());
            return;
        }

        // choice stays null when pick is not offered; the failure message then lists what was
        // suggested.
        QAction *choice = nullptr;
        for (QAction *action : actions.first(corrections)) {
            if (action->text() == pick)
                choice = action;
        }
        QVERIFY2(choice, qPrintable(found->suggestions.join(u',')));
        // Format and start are read before the trigger, because the replacement changes the text
        // the cursor selects.
        const QTextCharFormat formatBefore = found->cursor.charFormat();
        const int start = found->cursor.selectionStart();
        choice->trigger();

        // The expected text swaps word for pick at the found start: "kæbt" at 8 gives "Jeg har
        // købt blåbær". The caret must land just past the replacement, and the bold row checks
        // that the new word keeps the old weight.
        QString after = before;
        after.replace(start, word.size(), pick);
        QCOMPARE(area.text(), after);
        QCOMPARE(area.textCursor().position(), start + pick.size());
        QCOMPARE(area.textCursor().charFormat().fontWeight(), formatBefore.fontWeight());
        QTRY_VERIFY(area.underlined().isEmpty());

        // One undo restores the original and leaves nothing more to undo. So the replacement is a
        // single step, and the underlining never entered the undo stack.
        area.document()->undo();
        QCOMPARE(area.text(), before);
        QVERIFY(!area.document()->isUndoAvailable());
    }

    // A word is underlined once the caret has left it, and no longer once it is put right.
    void typing()
    {
        // Typing stops with the caret at the end of the second "kæbt", so only the first, at 0, is
        // underlined until the space moves the caret away. The second word starts at 9.
        TextArea area(false, QString());
        area.attach();
        QTest::keyClicks(area.widget.get(), QStringLiteral("kæbt hus kæbt"));
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("0 kæbt")});
        QTest::keyClick(area.widget.get(), Qt::Key_Space);
        QTRY_COMPARE(area.underlined(), (QStringList{QStringLiteral("0 kæbt"), QStringLiteral("9 kæbt")}));

        // Home and two Rights put the caret after "kæ". Backspace and "ø" then turn the first word
        // into "købt", so its underline must go while the one at 9 stays.
        QTest::keyClick(area.widget.get(), Qt::Key_Home);
        QTest::keyClick(area.widget.get(), Qt::Key_Right);
        QTest::keyClick(area.widget.get(), Qt::Key_Right);
        QTest::keyClick(area.widget.get(), Qt::Key_Backspace);
        QTest::keyClicks(area.widget.get(), QStringLiteral("ø"));
        QCOMPARE(area.text(), QStringLiteral("købt hus kæbt "));
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("9 kæbt")});
    }

    // Only the lines on screen are checked, wherever the view is scrolled to.
    void largeDocument()
    {
        // 200000 identical lines, each with one misspelling, are far more than the viewport shows.
        // So underlinedBlocks can match visibleBlocks only if checking is limited to the visible
        // blocks.
        QString content;
        for (int line = 0; line < 200000; ++line)
            content += QStringLiteral("kæbt blåbær\n");
        TextArea area(false, content);
        area.attach();
        QTRY_COMPARE(underlinedBlocks(area), visibleBlocks(area));

        // A QPlainTextEdit's vertical scroll bar counts lines, so 100000 moves the view to about
        // the middle. The underlines must follow to the new visible range, and the last check
        // confirms the view is at or past block 100000.
        area.widget->verticalScrollBar()->setValue(100000);
        QTRY_COMPARE(underlinedBlocks(area), visibleBlocks(area));
        QVERIFY(area.cursorAt(QPoint(0, 0)).blockNumber() >= 100000);
    }

    // Of a long unwrapped line, only the part scrolled into view is checked.
    void longLine()
    {
        // The line is 5 + 7 × 3000 + 4 = 21009 characters, with "kæbt" at 0 and at 21005 and only
        // correct words between. Once wrapping is off, that is far wider than 420 pixels.
        const QString content = QStringLiteral("kæbt ") + QStringLiteral("blåbær ").repeated(3000) + QStringLiteral("kæbt");
        TextArea area(false, content);
        area.plainEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
        area.attach();
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("0 kæbt")});

        QScrollBar *sideways = area.widget->horizontalScrollBar();
        // After scrolling fully to the right only the last word is underlined, so the underline at
        // 0, now out of view, must be dropped.
        sideways->setValue(sideways->maximum());
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("%1 kæbt").arg(content.size() - 4)});
    }

    // An edit of many places at once runs with the underlines off, whose cursors Qt would move at
    // every change; afterwards they are back where the text then has its misspellings, also when
    // the edit changed nothing, and the owner's own selections stay throughout.
    void withoutUnderlines_data()
    {
        // Replacing both "har" with "havde" adds two characters before each later word, so "kæbt"
        // at 8 moves to 10 and the one at 28 moves to 32. The empty replacement leaves the text
        // alone, and the underlines must still come back at 8 and 28.
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QStringList>("expected");
        for (const bool rich : {false, true}) {
            const QString kind = rich ? QStringLiteral("rich, ") : QStringLiteral("plain, ");
            QTest::newRow(qPrintable(kind + QStringLiteral("words replaced")))
                << rich << QStringLiteral("havde") << QStringList{QStringLiteral("10 kæbt"), QStringLiteral("32 kæbt")};
            QTest::newRow(qPrintable(kind + QStringLiteral("nothing changed")))
                << rich << QString() << QStringList{QStringLiteral("8 kæbt"), QStringLiteral("28 kæbt")};
        }
    }

    void withoutUnderlines()
    {
        QFETCH(bool, rich);
        QFETCH(QString, replaced);
        QFETCH(QStringList, expected);
        TextArea area(rich, QStringLiteral("Jeg har kæbt blåbær, du har kæbt æbler"));
        const QTextEdit::ExtraSelection owners = area.ownersSelection(0, 3);
        area.setSelections({owners});
        SpellUnderliner *underliner = area.attach();
        QTRY_COMPARE(area.underlined(), (QStringList{QStringLiteral("8 kæbt"), QStringLiteral("28 kæbt")}));

        QStringList duringEdit;
        // The callback records the underlines as it starts, which must be none, then makes both
        // replacements in one edit block.
        underliner->withoutUnderlines([&] {
            duringEdit = area.underlined();
            if (replaced.isEmpty())
                return;
            QTextCursor cursor(area.document());
            cursor.beginEditBlock();
            // Replacing the later "har" at 24 first keeps position 4 valid for the second
            // replacement.
            for (const int at : {24, 4}) {
                cursor.setPosition(at);
                cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
                cursor.insertText(replaced);
            }
            cursor.endEditBlock();
        });
        QVERIFY(duringEdit.isEmpty());
        QTRY_COMPARE(area.underlined(), expected);
        // The three selections are the owner's highlight of "Jeg" plus two underlines, with the
        // owner's still first.
        QCOMPARE(area.selections().size(), 3);
        QCOMPARE(area.selections().first().format.background(), QBrush(Qt::yellow));
    }

    void recheck()
    {
        // Caret, clipboard and modified state are set beforehand, so the end can show that
        // underlining touched none of them.
        TextArea area(false, QStringLiteral("Jeg har kæbt blåbær"));
        QTextCursor caret = area.textCursor();
        caret.setPosition(5);
        area.plainEdit->setTextCursor(caret);
        QApplication::clipboard()->setText(QStringLiteral("brugerens udklip"));
        SpellUnderliner *underliner = area.attach();
        QTRY_COMPARE(area.underlined(), QStringList{QStringLiteral("8 kæbt")});

        // Disabling removes the underlines at once, hides misspellings from misspellingAt, and
        // makes recheck add nothing.
        underliner->setEnabled(false);
        QVERIFY(area.underlined().isEmpty());
        QVERIFY(!underliner->misspellingAt(area.pointAt(9)));
        underliner->recheck();
        QVERIFY(area.underlined().isEmpty());

        underliner->setEnabled(true);
        // Once enabled again, recheck underlines at once, which is why QCOMPARE follows and not
        // QTRY_COMPARE. The clipboard, caret, selection, modified flag and undo stack must all be
        // as they were before.
        underliner->recheck();
        QCOMPARE(area.underlined(), QStringList{QStringLiteral("8 kæbt")});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("brugerens udklip"));
        QCOMPARE(area.textCursor().position(), 5);
        QVERIFY(!area.textCursor().hasSelection());
        QVERIFY(!area.document()->isModified());
        QVERIFY(!area.document()->isUndoAvailable());
    }
};

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
