/*
 * Implements the rich-text area and the rich-document side of RichEdit. RichTextArea is a
 * QTextEdit on white paper that uses the shared context menu, web-address hints and Ctrl+Y redo,
 * and it passes pasted HTML through the RTF writer and reader. RichTextEdit owns the area and
 * hands most commands straight to it. It reads RTF or decoded plain text into the area's one
 * document and saves that document as RTF. Snapshots come from a SlicedRichCopy on the same
 * document, and line and caret figures are summed from the blocks' layouts.
 */
#include "platform/RichTextEdit.h"

#include "platform/LineFile.h"
#include "platform/RecoveryStore.h"
#include "platform/SlicedCopy.h"
#include "platform/Rtf.h"
#include "platform/SpellUnderliner.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

namespace Platform {

namespace {
// Indents are given in points; the document counts pixels at 96 an inch.
double pointsToUnits(double points)
{
    // For example, 12 points give 12 * 96 / 72 = 16 units.
    return points * 96.0 / 72.0;
}
} // namespace

RichTextArea::RichTextArea(QWidget *parent)
    : QTextEdit(parent)
    , m_spelling(new SpellUnderliner(this))
{
    // Tab then goes into the text as a character instead of moving focus to the next widget.
    setTabChangesFocus(false);
    setAcceptRichText(true);
    // White paper under the automatic text colour, also when the desktop's own palette is dark; the
    // designs' sheets say the same.
    QPalette paper = palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    setPalette(paper);
}

void RichTextArea::contextMenuEvent(QContextMenuEvent *event)
{
    showAreaContextMenu(m_menu, m_spelling, event);
}

bool RichTextArea::viewportEvent(QEvent *event)
{
    // Only tooltip events are handled here; all other viewport events go on to QTextEdit.
    if (event->type() != QEvent::ToolTip)
        return QTextEdit::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // The hint is about the character under the pointer, found from the event's viewport position.
    return showWebAddressHint(cursorForPosition(help->pos()), help, viewport());
}

void RichTextArea::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Y is used up here, so QTextEdit never sees it.
    if (isCtrlY(event)) {
        redo();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextArea::insertFromMimeData(const QMimeData *source)
{
    // Clipboard data without HTML, such as plain text, takes QTextEdit's own path below.
    if (source->hasHtml()) {
        // Through our own RTF the pasted text keeps exactly what a saved document would.
        QTextDocument pasted;
        pasted.setHtml(source->html());
        QTextDocument clean;
        // Writing RTF and reading it back into a fresh document drops every property the RTF
        // writer does not save.
        readRtf(writeRtf(&pasted), &clean);
        textCursor().insertFragment(QTextDocumentFragment(&clean));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

RichTextEdit::RichTextEdit(QWidget *parent)
    : RichEdit(parent)
    , m_area(new RichTextArea(parent))
    , m_copy(new SlicedRichCopy(m_area->document(), this))
{
    // The area's edits reach listeners of RichEdit::textChanged without any change.
    connect(m_area, &QTextEdit::textChanged, this, &RichEdit::textChanged);
}

QTextDocument *RichTextEdit::document() const
{
    return m_area->document();
}

bool RichTextEdit::loadFromFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readFile(path, error);
    if (!bytes)
        return false;
    // RTF content goes into the document directly. Any other content is decoded and shown as plain
    // text, and a later save turns it into RTF.
    if (looksLikeRtf(*bytes)) {
        readRtf(*bytes, m_area->document());
    } else {
        const DecodedText decoded = decodeText(*bytes);
        m_area->setPlainText(decoded.text);
    }
    // A paragraph of tens of thousands of characters is laid out whole for every keystroke; what
    // would also happen on every paint, the caret's blinking included, is spared by keeping its
    // layout, and the spell check, which reads the layout at each paint, is switched off.
    m_longParagraphs = false;
    // Every block is checked, not just the first long one, so that every long block keeps its
    // layout cached. block.length() counts the block's separator too.
    for (QTextBlock block = m_area->document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() > LongLineLength) {
            m_longParagraphs = true;
            block.layout()->setCacheEnabled(true);
        }
    }
    // A single long paragraph is enough to switch spell checking off for the whole document.
    m_area->spelling()->setEnabled(!m_longParagraphs);
    // Filling the document marks it modified, so the flag is cleared after the load.
    m_area->document()->setModified(false);
    return true;
}

bool RichTextEdit::saveToFile(const QString &path, QString *error)
{
    return writeFileAtomically(path, writeRtf(m_area->document()), error);
}

void RichTextEdit::takeSnapshot(std::function<void(RecoverySnapshot)> done)
{
    // The callback may run later, once the slices are copied. It reads m_encoding and m_lineBreak
    // at that moment, not when the request was made.
    m_copy->take([this, done = std::move(done)](RtfContent text) {
        RecoverySnapshot snapshot;
        snapshot.entry.rich = true;
        snapshot.entry.encoding = m_encoding;
        snapshot.entry.lineBreak = m_lineBreak;
        snapshot.rich = std::move(text);
        done(std::move(snapshot));
    });
}

bool RichTextEdit::restoreCopy(const RecoveredCopy &copy, QString *error)
{
    // The copy's text file is read like any other file, with the same RTF test and long-paragraph
    // check.
    return loadFromFile(copy.textFile, error);
}

int RichTextEdit::displayedLineCount() const
{
    int lines = 0;
    // A block without a layout, or not laid out yet (lineCount 0), counts as one line. For
    // example, blocks with 2, 0 and 1 lines give 4.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    return lines;
}

QPoint RichTextEdit::caretPosition() const
{
    const QTextCursor cursor = m_area->textCursor();
    const QTextBlock caretBlock = cursor.block();
    int line = 0;
    // This sums the screen lines of every block above the caret's block.
    for (QTextBlock block = document()->begin(); block.isValid() && block != caretBlock; block = block.next())
        line += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    const int inBlock = cursor.positionInBlock();
    int column = inBlock;
    // When the caret's block is laid out, its screen line within the block is added, and the
    // column counts from that line's start. For example, a block wrapped at 40 characters with the
    // caret at 45 adds 1 line and gives column 5.
    if (const QTextLayout *layout = caretBlock.layout(); layout && layout->lineCount() > 0) {
        const QTextLine textLine = layout->lineForTextPosition(inBlock);
        if (textLine.isValid()) {
            line += textLine.lineNumber();
            column = inBlock - textLine.textStart();
        }
    }
    // x is the column and y is the line, as caretPosition() promises.
    return {column, line};
}

void RichTextEdit::setDefaultFont(const QString &family, int points)
{
    // A size of 0 or less keeps the current point size and changes only the family.
    QFont font = m_area->document()->defaultFont();
    font.setFamily(family);
    if (points > 0)
        font.setPointSize(points);
    m_area->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFontFamilies({family});
    if (points > 0)
        format.setFontPointSize(points);
    // The caret's current format is changed as well, so the next typed text uses the new font.
    m_area->mergeCurrentCharFormat(format);
}

void RichTextEdit::setInnerMargins(int pixels)
{
    m_area->setInnerMargins(pixels);
}

void RichTextEdit::setWordWrap(bool wrap)
{
    m_area->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool RichTextEdit::wordWrap() const
{
    return m_area->lineWrapMode() != QTextEdit::NoWrap;
}

void RichTextEdit::setContextMenu(QMenu *menu)
{
    m_area->setWindowMenu(menu);
}

QMenu *RichTextEdit::contextMenu() const
{
    return m_area->windowMenu();
}

void RichTextEdit::recheckSpelling()
{
    m_area->spelling()->recheck();
}

void RichTextEdit::cut()
{
    m_area->cut();
}

void RichTextEdit::copy()
{
    m_area->copy();
}

void RichTextEdit::paste()
{
    m_area->paste();
}

void RichTextEdit::selectAll()
{
    m_area->selectAll();
}

void RichTextEdit::undo()
{
    m_area->undo();
}

void RichTextEdit::deleteSelection()
{
    m_area->textCursor().removeSelectedText();
}

bool RichTextEdit::canPaste() const
{
    return m_area->canPaste();
}

QTextCursor RichTextEdit::textCursor() const
{
    return m_area->textCursor();
}

void RichTextEdit::setTextCursor(const QTextCursor &cursor)
{
    m_area->setTextCursor(cursor);
}

void RichTextEdit::editInBulk(const std::function<void()> &edit)
{
    m_area->spelling()->withoutUnderlines(edit);
}

QTextCharFormat RichTextEdit::selectionFormat() const
{
    return m_area->textCursor().charFormat();
}

void RichTextEdit::mergeFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = m_area->textCursor();
    // The selection is changed only when there is one. The current-format merge below still sets
    // the format for the next typed text.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    m_area->mergeCurrentCharFormat(format);
}

Qt::Alignment RichTextEdit::alignment() const
{
    return m_area->alignment();
}

void RichTextEdit::setAlignment(Qt::Alignment alignment)
{
    m_area->setAlignment(alignment);
}

bool RichTextEdit::bullet() const
{
    return m_area->textCursor().currentList() != nullptr;
}

void RichTextEdit::setBullet(bool on)
{
    QTextCursor cursor = m_area->textCursor();
    // The edit block makes the whole change undo in one step.
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        cursor.createList(format);
    } else {
        // The walk runs from the block holding the selection's start to the block holding its end.
        // Each block leaves its list and gets its indent set back to 0.
        const QTextBlock first = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (QTextList *list = block.textList())
                list->remove(block);
            QTextBlockFormat plain = block.blockFormat();
            plain.setIndent(0);
            QTextCursor(block).setBlockFormat(plain);
            // This stops after the last selected block; block.isValid() ends the walk at the
            // document's end.
            if (block == last)
                break;
        }
    }
    cursor.endEditBlock();
}

void RichTextEdit::setIndents(double start, double following, double right)
{
    QTextBlockFormat format;
    // This gives a hanging indent. For example, start 36 and following 18 give a left margin of 54
    // pt (72 px) and a first-line indent of -24 px, so the first line starts at 48 px (36 pt).
    format.setLeftMargin(pointsToUnits(start + following));
    format.setTextIndent(-pointsToUnits(following));
    format.setRightMargin(pointsToUnits(right));
    // Only the margins and the first-line indent are set, so the blocks' other format properties
    // are kept.
    m_area->textCursor().mergeBlockFormat(format);
}

} // namespace Platform
