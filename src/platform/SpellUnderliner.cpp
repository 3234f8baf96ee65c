/*
 * Underlines misspelled words in a QPlainTextEdit or QTextEdit by setting extra selections,
 * reaching the area through an Access object so one code path serves both kinds. Edits, caret
 * moves, scrolls, repaints and resizes all call schedule(), which starts a zero-interval
 * single-shot timer whose timeout runs update(). update() skips the work unless the text changed,
 * the view moved or the count of its own underlines differs from the last pass. Otherwise
 * visibleMisspellings walks the shown blocks, visibleParts finds each block's on-screen ranges,
 * misspellingsAround checks them with a margin through the SpellChecker, and setUnderlines swaps
 * only the marked selections. The context menu reuses misspellingsAround through misspellingAt and
 * replace.
 */
#include "platform/SpellUnderliner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <type_traits>

namespace Platform {

namespace {

// Text checked on either side of a visible part so that the words cut by the edge of the view
// are read whole; longer than any word the checker takes, so a word cut at the far end of this
// margin never reaches into the visible part.
constexpr int Margin = 256;

// Tells our underlines apart from extra selections set by anyone else; setUnderlines keeps the
// latter untouched.
bool isOurs(const QTextEdit::ExtraSelection &selection)
{
    return selection.format.boolProperty(SpellUnderliner::MarkerProperty);
}

} // namespace

// What the underliner needs of a text area; QPlainTextEdit and QTextEdit offer the same calls
// without sharing a base class for them.
struct SpellUnderliner::Access {
    virtual ~Access() = default;
    virtual QAbstractScrollArea *area() const = 0;
    virtual QTextDocument *document() const = 0;
    virtual QTextCursor cursorForPosition(const QPoint &viewportPos) const = 0;
    virtual QRect cursorRect(const QTextCursor &cursor) const = 0;
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor &cursor) = 0;
    virtual QList<QTextEdit::ExtraSelection> extraSelections() const = 0;
    virtual void setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections) = 0;
    virtual QMenu *createStandardContextMenu(const QPoint &viewportPos) = 0;
};

// Forwards every call to the concrete text area; the only difference between the two kinds is the
// context-menu call below.
template <class Edit>
struct SpellUnderliner::EditAccess final : Access {
    explicit EditAccess(Edit *edit) : edit(edit) {}
    QAbstractScrollArea *area() const override { return edit; }
    QTextDocument *document() const override { return edit->document(); }
    QTextCursor cursorForPosition(const QPoint &viewportPos) const override
    {
        return edit->cursorForPosition(viewportPos);
    }
    QRect cursorRect(const QTextCursor &cursor) const override { return edit->cursorRect(cursor); }
    QTextCursor textCursor() const override { return edit->textCursor(); }
    void setTextCursor(const QTextCursor &cursor) override { edit->setTextCursor(cursor); }
    QList<QTextEdit::ExtraSelection> extraSelections() const override { return edit->extraSelections(); }
    void setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections) override
    {
        edit->setExtraSelections(selections);
    }
    QMenu *createStandardContextMenu(const QPoint &viewportPos) override
    {
        if constexpr (std::is_same_v<Edit, QTextEdit>) {
            // QTextEdit wants document coordinates, to offer "copy link" for a link there.
            return edit->createStandardContextMenu(
                viewportPos + QPoint(edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value()));
        } else {
            // QPlainTextEdit's standard menu takes no position.
            return edit->createStandardContextMenu();
        }
    }
    Edit *edit;
};

SpellUnderliner::SpellUnderliner(QPlainTextEdit *edit, SpellChecker *checker)
    : QObject(edit), m_access(std::make_unique<EditAccess<QPlainTextEdit>>(edit)),
      m_checker(checker ? checker : &SpellChecker::shared())
{
    // Runs after m_access is built, since attach calls followDocument, which reads the document
    // through it.
    attach(edit);
}

SpellUnderliner::SpellUnderliner(QTextEdit *edit, SpellChecker *checker)
    : QObject(edit), m_access(std::make_unique<EditAccess<QTextEdit>>(edit)),
      m_checker(checker ? checker : &SpellChecker::shared())
{
    attach(edit);
}

// Touches nothing of the text area: as its child this is destroyed while the area itself is
// halfway through its own destruction.
SpellUnderliner::~SpellUnderliner() = default;

template <class Edit>
void SpellUnderliner::attach(Edit *edit)
{
    // A single-shot zero-interval timer fires once control returns to the event loop, so all the
    // signals of one burst lead to one pass.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SpellUnderliner::update);
    connect(edit, &Edit::cursorPositionChanged, this, &SpellUnderliner::onCursorPositionChanged);
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellUnderliner::schedule);
    connect(edit->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SpellUnderliner::schedule);
    // Every repaint asks for a pass, which then only works when something shown has changed: this
    // catches what no signal tells, such as a new document, a new font or dropped underlines.
    edit->viewport()->installEventFilter(this);
    // Connects to the current document and marks it dirty; schedule then queues the first pass.
    followDocument();
    schedule();
}

void SpellUnderliner::setEnabled(bool enabled)
{
    // Repeated calls with the same value change nothing and queue no pass.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Marked dirty so that switching back on recomputes even when the view and the underline count
    // (zero) look unchanged.
    m_dirty = true;
    if (enabled) {
        schedule();
    } else {
        m_timer.stop();
        setUnderlines({});
    }
}

// Clears the cache and the typing state before the enabled check, so those two steps happen even
// while switched off.
void SpellUnderliner::recheck()
{
    m_checker->clearCache();
    // With -1 the word at the caret is no longer treated as being typed, so it can be underlined
    // now.
    m_lastInsertEnd = -1;
    if (!m_enabled)
        return;
    m_timer.stop();
    m_dirty = true;
    // Runs the pass at once instead of waiting for the timer, which was stopped just above.
    update();
}

void SpellUnderliner::withoutUnderlines(const std::function<void()> &edit)
{
    // Removing the underlines first means the edit's many changes do not have to carry their
    // cursors along.
    setUnderlines({});
    edit();
    m_dirty = true;
    schedule();
}

bool SpellUnderliner::eventFilter(QObject *watched, QEvent *event)
{
    // Paint and Resize events of the viewport only queue a pass; the event itself passes on
    // unchanged, as the base filter returns false.
    if (event->type() == QEvent::Paint || event->type() == QEvent::Resize)
        schedule();
    return QObject::eventFilter(watched, event);
}

// The area can be given a new document; the old connection is dropped and every remembered
// position is void, hence dirty and no typing end.
void SpellUnderliner::followDocument()
{
    QTextDocument *document = m_access->document();
    if (document == m_document)
        return;
    disconnect(m_contentsConnection);
    m_document = document;
    m_contentsConnection = connect(document, &QTextDocument::contentsChange, this,
                                   &SpellUnderliner::onContentsChange);
    m_dirty = true;
    m_lastInsertEnd = -1;
}

void SpellUnderliner::schedule()
{
    // A running timer is left alone, so repeated requests do not postpone the pass.
    if (m_enabled && !m_timer.isActive())
        m_timer.start();
}

void SpellUnderliner::onContentsChange(int position, int, int added)
{
    m_dirty = true;
    // Example: typing one character at position 10 gives position 10 and added 1, so
    // m_lastInsertEnd is 11, where the caret then stands. A pure deletion (added 0) gives -1, so
    // the word there is judged at once.
    m_lastInsertEnd = added > 0 ? position + added : -1;
    schedule();
}

void SpellUnderliner::onCursorPositionChanged()
{
    // The caret leaving the end of the last insertion means the word is finished: it becomes
    // eligible for underlining, so a pass is needed.
    if (m_lastInsertEnd >= 0 && m_access->textCursor().position() != m_lastInsertEnd) {
        m_lastInsertEnd = -1;
        m_dirty = true;
        schedule();
    }
}

SpellUnderliner::View SpellUnderliner::currentView() const
{
    const QAbstractScrollArea *area = m_access->area();
    View view;
    view.size = area->viewport()->size();
    // Scroll values are compared too, so a sideways scroll that keeps the same first and last
    // positions still counts as a new view.
    view.horizontal = area->horizontalScrollBar()->value();
    view.vertical = area->verticalScrollBar()->value();
    if (!view.size.isEmpty()) {
        // The document positions under the top-left and bottom-right pixels bound what can be
        // shown; with an empty viewport both stay -1 and no words are checked.
        view.first = m_access->cursorForPosition(QPoint(0, 0)).position();
        view.last = m_access->cursorForPosition(QPoint(view.size.width() - 1, view.size.height() - 1)).position();
    }
    return view;
}

void SpellUnderliner::update()
{
    if (!m_enabled)
        return;
    followDocument();
    const View view = currentView();
    const QList<QTextEdit::ExtraSelection> selections = m_access->extraSelections();
    const auto shown = std::count_if(selections.cbegin(), selections.cend(), isOurs);
    // The repaint caused by setting underlines lands here with nothing changed and stops; an owner
    // that dropped our selections changes the counted number, which forces a pass.
    if (!m_dirty && view == m_view && shown == m_ownCount)
        return;
    m_dirty = false;
    m_view = view;
    // Covers a caret that moved away without a cursorPositionChanged signal reaching this object.
    if (m_access->textCursor().position() != m_lastInsertEnd)
        m_lastInsertEnd = -1;
    setUnderlines(visibleMisspellings(view));
}

void SpellUnderliner::setUnderlines(const QList<SpellingSpan> &spans)
{
    const QList<QTextEdit::ExtraSelection> current = m_access->extraSelections();
    QList<QTextEdit::ExtraSelection> kept;
    QList<SpellingSpan> shown;
    for (const QTextEdit::ExtraSelection &selection : current) {
        if (isOurs(selection)) {
            shown << SpellingSpan{selection.cursor.selectionStart(),
                                  selection.cursor.selectionEnd() - selection.cursor.selectionStart()};
        } else {
            kept << selection;
        }
    }
    // Recorded before the early return so update's comparison sees the count the area now holds.
    m_ownCount = int(spans.size());
    // Setting them repaints the whole viewport; a pass that changed nothing must not.
    if (shown == spans)
        return;

    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    // The marker is what isOurs looks for on the next pass.
    format.setProperty(MarkerProperty, true);
    QTextDocument *document = m_access->document();
    for (const SpellingSpan &span : spans) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document);
        selection.cursor.setPosition(span.start);
        selection.cursor.setPosition(span.end(), QTextCursor::KeepAnchor);
        selection.format = format;
        // Ours go after the kept ones, so the owner's selections keep their relative order.
        kept << selection;
    }
    m_access->setExtraSelections(kept);
}

QList<SpellingSpan> SpellUnderliner::visibleMisspellings(const View &view) const
{
    QList<SpellingSpan> found;
    if (view.first < 0)
        return found;
    const int caret = m_access->textCursor().position();
    // From the block holding the first shown position through each block that starts no later than
    // the last; folded (invisible) blocks are skipped.
    for (QTextBlock block = m_access->document()->findBlock(view.first);
         block.isValid() && block.position() <= view.last; block = block.next()) {
        if (!block.isVisible())
            continue;
        for (const auto &[from, to] : visibleParts(block, view)) {
            for (const SpellingSpan &span : misspellingsAround(block, from, to)) {
                // The word ending at the caret right after an insertion is still being typed and
                // is left unmarked.
                const bool typing = span.end() == caret && caret == m_lastInsertEnd;
                // The margins of neighbouring parts overlap, so one word can be found twice; spans
                // come in document order, so a check against the last one kept is enough.
                const bool seen = !found.isEmpty() && span.start < found.last().end();
                // Keeps only words touching the part: for a part [100,150), a span [95,101) is
                // kept, a span [150,155) is not.
                if (span.end() > from && span.start < to && !typing && !seen)
                    found << span;
            }
        }
    }
    return found;
}

// The document ranges of a block's lines that the viewport shows, as [from, to) positions.
QList<std::pair<int, int>> SpellUnderliner::visibleParts(const QTextBlock &block, const View &view) const
{
    QList<std::pair<int, int>> parts;
    const int blockStart = block.position();
    // block.length() counts the block separator, so this is the position of that separator.
    const int blockEnd = blockStart + block.length() - 1;
    // Asking for the rect also lays the block out.
    const QRect firstLineRect = m_access->cursorRect(QTextCursor(block));
    const QTextLayout *layout = block.layout();
    // Without laid-out lines there are no line rectangles; the whole block is clipped to the shown
    // range instead.
    if (!layout || layout->lineCount() == 0) {
        parts.append({std::max(blockStart, view.first), std::min(blockEnd, view.last)});
        return parts;
    }
    const qreal firstLineY = layout->lineAt(0).y();
    int lineNumber = 0;
    if (blockStart < view.first) {
        // Starts at the line holding the top position, skipping lines scrolled away above.
        const QTextLine topLine = layout->lineForTextPosition(view.first - blockStart);
        lineNumber = topLine.isValid() ? topLine.lineNumber() : 0;
    }
    for (; lineNumber < layout->lineCount(); ++lineNumber) {
        const QTextLine line = layout->lineAt(lineNumber);
        // Viewport y of the line: the first line's rectangle plus this line's offset within the
        // layout.
        const int top = firstLineRect.top() + qRound(line.y() - firstLineY);
        if (top >= view.size.height())
            break;
        if (top + line.height() <= 0)
            continue;
        // Hit-testing along the middle of the line leaves out what is scrolled away sideways.
        const int y = std::clamp(top + int(line.height() / 2), 0, view.size.height() - 1);
        const int lineStart = blockStart + line.textStart();
        // Positions hit at the left and right edges, clipped to the line's own text, since a
        // hit-test past a line's end lands on a neighbouring line.
        const int from = std::max(m_access->cursorForPosition(QPoint(0, y)).position(), lineStart);
        const int to = std::min(m_access->cursorForPosition(QPoint(view.size.width() - 1, y)).position(),
                                lineStart + line.textLength());
        if (from >= to)
            continue;
        // Parts that touch or overlap are merged so each stretch is checked once.
        if (!parts.isEmpty() && from <= parts.last().second)
            parts.last().second = std::max(parts.last().second, to);
        else
            parts.append({from, to});
    }
    return parts;
}

// The misspelled words in and around [from, to) of a block, in document positions.
QList<SpellingSpan> SpellUnderliner::misspellingsAround(const QTextBlock &block, int from, int to) const
{
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length() - 1;
    // Example: block 1000..3000 and part [1500,1600) give the checked window 1244..1856.
    const int start = std::max(blockStart, from - Margin);
    const int end = std::min(blockEnd, to + Margin);
    QTextCursor cursor(m_access->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Within one block the selected text matches the document position for position.
    const QString text = cursor.selectedText();
    QStringView checked(text);
    int offset = start;
    // Start and end at a space where the margin has one, so that an address is seen whole.
    if (start > blockStart) {
        // Only the leading margin is searched, and the text up to and including its first space is
        // dropped: the chunk cut by the window's start is not judged by half. At the block start
        // nothing is cut, as the block itself begins a word.
        const auto space = std::find_if(checked.begin(), checked.begin() + (from - start),
                                        [](QChar c) { return c.isSpace(); });
        if (space != checked.begin() + (from - start)) {
            const int skipped = int(space - checked.begin()) + 1;
            checked = checked.sliced(skipped);
            offset += skipped;
        }
    }
    if (end < blockEnd) {
        const int visibleEnd = to - offset;
        // Searches back from the end down to the visible end and cuts at the last space there,
        // dropping the chunk cut by the window's end; with no space the cut word stays.
        for (int i = int(checked.size()) - 1; i >= visibleEnd; --i) {
            if (checked[i].isSpace()) {
                checked.truncate(i);
                break;
            }
        }
    }
    QList<SpellingSpan> spans = m_checker->misspellings(checked);
    // The checker counts from the start of the checked text; offset turns that back into document
    // positions.
    for (SpellingSpan &span : spans)
        span.start += offset;
    return spans;
}

std::optional<Misspelling> SpellUnderliner::misspellingAt(const QPoint &viewportPos) const
{
    if (!m_enabled)
        return std::nullopt;
    const QTextCursor hit = m_access->cursorForPosition(viewportPos);
    const int position = hit.position();
    // With from equal to to the window is just the margin on each side of the hit position.
    for (const SpellingSpan &span : misspellingsAround(hit.block(), position, position)) {
        // A position right after the word's last character still counts as on it.
        if (position < span.start || position > span.end())
            continue;
        QTextCursor word(m_access->document());
        word.setPosition(span.start);
        const QRect startRect = m_access->cursorRect(word);
        word.setPosition(span.end(), QTextCursor::KeepAnchor);
        const QRect endRect = m_access->cursorRect(word);
        // The nearest position is not enough: a click past the end of a line or below the last
        // one is not on the word there.
        if (startRect.top() == endRect.top()
            && (viewportPos.x() < startRect.left() || viewportPos.x() > endRect.right()
                || viewportPos.y() < startRect.top() || viewportPos.y() > startRect.bottom()))
            return std::nullopt;
        Misspelling misspelling;
        misspelling.cursor = word;
        misspelling.word = word.selectedText();
        misspelling.suggestions = m_checker->suggestions(misspelling.word, MaxSuggestions);
        return misspelling;
    }
    return std::nullopt;
}

bool SpellUnderliner::replace(const Misspelling &misspelling, const QString &replacement)
{
    // The cursor has moved along with any edits since the menu opened; it must still be in this
    // document and select the same text.
    QTextCursor cursor = misspelling.cursor;
    if (cursor.isNull() || cursor.document() != m_access->document() || !cursor.hasSelection()
        || cursor.selectedText() != misspelling.word)
        return false;
    QTextCursor firstChar(cursor.document());
    // charFormat() reports the format of the character before the position, so start + 1 gives the
    // word's first character rather than the one before the word.
    firstChar.setPosition(cursor.selectionStart() + 1);
    cursor.beginEditBlock();
    cursor.insertText(replacement, firstChar.charFormat());
    cursor.endEditBlock();
    // After insertText the cursor sits after the new text, which becomes the caret.
    m_access->setTextCursor(cursor);
    return true;
}

QMenu *SpellUnderliner::createContextMenu(const QPoint &viewportPos)
{
    QMenu *menu = m_access->createStandardContextMenu(viewportPos);
    const std::optional<Misspelling> misspelling = misspellingAt(viewportPos);
    if (!misspelling)
        return menu;
    QList<QAction *> corrections;
    for (const QString &suggestion : misspelling->suggestions) {
        // A single '&' in a QAction text marks a shortcut letter; doubling it shows the character
        // itself.
        auto *action = new QAction(QString(suggestion).replace(u'&', QStringLiteral("&&")), menu);
        connect(action, &QAction::triggered, this,
                [this, found = *misspelling, suggestion] { replace(found, suggestion); });
        corrections << action;
    }
    if (corrections.isEmpty()) {
        auto *none = new QAction(QStringLiteral("Ingen forslag"), menu);
        none->setEnabled(false);
        corrections << none;
    }
    // value(0) yields null for an empty menu, and inserting before null appends.
    QAction *firstStandard = menu->actions().value(0);
    menu->insertActions(firstStandard, corrections);
    menu->insertSeparator(firstStandard);
    return menu;
}

QPoint SpellUnderliner::contextMenuPosition(const QContextMenuEvent &event) const
{
    if (event.reason() == QContextMenuEvent::Keyboard)
        return m_access->cursorRect(m_access->textCursor()).center();
    return event.pos();
}

} // namespace Platform
