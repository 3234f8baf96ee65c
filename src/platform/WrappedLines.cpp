#include "platform/WrappedLines.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace Platform {

namespace {

// What is counted at once when a number is asked for: a keystroke's worth of waiting.
constexpr int kAtOnceMilliseconds = 30;
// A count of more blocks than this does not end within kAtOnceMilliseconds (a block takes a
// microsecond or more), so it is left to the slices at once: after a big file has come in, trying
// first would hold the window that long for nothing.
constexpr qsizetype kAtOnceBlocks = 100'000;
constexpr int kSliceMilliseconds = 25;

// Reading one block's text costs about as much as copying this many characters of the whole text:
// the block looks up where it begins and where its pieces are in the document each time.
constexpr qsizetype kCharactersPerBlockText = 400;
// The longest text copied out whole, 32 MB; a longer one would take as much memory again as the
// program holds for it.
constexpr qsizetype kWholeTextCharacters = 1 << 24;

// The text of the blocks being counted: each block's own, or slices of the whole text copied out
// at once when that costs less.
class BlockTexts {
public:
    BlockTexts(const QTextDocument *document, bool whole)
        : m_whole(whole)
    {
        if (whole)
            m_text = document->toRawText();
    }

    // The text of the block that begins at position.
    QStringView text(const QTextBlock &block, int position)
    {
        if (m_whole)
            return QStringView(m_text).sliced(position, block.length() - 1);
        m_text = block.text();
        return m_text;
    }

private:
    bool m_whole;
    QString m_text;
};

} // namespace

WrappedLines::WrappedLines(QPlainTextEdit *area)
    : QObject(area)
    , m_area(area)
{
    connect(area->document(), &QTextDocument::contentsChange, this, &WrappedLines::contentsChange);
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &WrappedLines::countSlice);
    area->installEventFilter(this);
}

bool WrappedLines::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Show && m_owed)
        m_slices.start();
    return QObject::eventFilter(watched, event);
}

std::optional<int> WrappedLines::total()
{
    // Asked again before the event loop came round (after a load, the caret fields and the file
    // information both ask), the answer is the same: a second count at once would only hold the
    // window as long again.
    if (m_outOfTime)
        return std::nullopt;
    const qsizetype blocks = m_area->document()->blockCount();
    if ((countsHold() ? m_unknown : blocks) > kAtOnceBlocks || !countUnknown(blocks, kAtOnceMilliseconds)) {
        m_outOfTime = true;
        m_owed = true;
        m_slices.start();
        return std::nullopt;
    }
    return m_area->document()->lineCount();
}

bool WrappedLines::isCounted() const
{
    return m_unknown == 0 && countsHold();
}

bool WrappedLines::countsHold() const
{
    return m_known.size() == size_t(m_area->document()->blockCount()) && currentShape() == m_shape;
}

int WrappedLines::firstLine(const QTextBlock &block)
{
    countUnknown(block.blockNumber(), -1);
    return block.firstLineNumber();
}

void WrappedLines::countSlice()
{
    m_outOfTime = false;
    // Hidden, the area shows no count: the window was closed, the program is ending or the
    // document is minimised. Its count goes on when it shows again.
    if (!m_area->isVisible())
        return;
    // Also when a keystroke's count finished it: whoever was told that the total is not known
    // yet learns that it is.
    if (!countUnknown(qsizetype(m_area->document()->blockCount()), kSliceMilliseconds))
        m_slices.start();
    else if (std::exchange(m_owed, false))
        emit counted();
}

void WrappedLines::contentsChange(int position, int, int added)
{
    // Blocks before the change keep their numbers and counts, blocks behind it only move; the ones
    // in between, as many as the document now has there, are counted again.
    const QTextDocument *document = m_area->document();
    const QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + added);
    if (!last.isValid())
        last = document->lastBlock();
    const qsizetype from = first.isValid() ? first.blockNumber() : -1;
    const qsizetype toNow = last.blockNumber();
    const qsizetype toBefore = toNow - (document->blockCount() - qsizetype(m_known.size()));
    if (from < 0 || toBefore < from || toBefore >= qsizetype(m_known.size())) {
        forgetAll();
        return;
    }
    const auto begin = m_known.begin() + from;
    m_unknown -= std::count(begin, m_known.begin() + toBefore + 1, 0);
    m_known.erase(begin, m_known.begin() + toBefore + 1);
    m_known.insert(m_known.begin() + from, size_t(toNow - from + 1), 0);
    m_unknown += toNow - from + 1;
}

void WrappedLines::forgetAll()
{
    m_known.assign(size_t(m_area->document()->blockCount()), 0);
    m_unknown = qsizetype(m_known.size());
}

WrappedLines::Shape WrappedLines::currentShape() const
{
    const QTextDocument *document = m_area->document();
    const QTextOption option = document->defaultTextOption();
    return {m_area->viewport()->width(), document->defaultFont(), option.wrapMode(), option.tabStopDistance(),
            document->documentMargin()};
}

bool WrappedLines::countUnknown(qsizetype before, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    if (!countsHold()) {
        m_shape = currentShape();
        forgetAll();
        const bool spaceForSeparators = m_area->document()->defaultTextOption().flags()
                                        & QTextOption::AddSpaceForLineAndParagraphSeparators;
        // How wide the font draws each Latin-1 character; -1 for those it leaves to another font.
        const QFontMetricsF metrics(m_shape.font);
        m_widest = 0;
        for (char16_t c = 0; c < m_advance.size(); ++c) {
            const bool own = QChar(c).isPrint() && metrics.inFont(QChar(c));
            m_advance[c] = own ? metrics.horizontalAdvance(QChar(c)) : -1;
            m_widest = qMax(m_widest, m_advance[c]);
        }
        m_available = spaceForSeparators ? -1 : m_shape.width - 2 * m_shape.margin;
    }
    QTextBlock next;
    qsizetype nextNumber = -1;
    int nextPosition = 0;
    const auto end = m_known.begin() + qMin(before, qsizetype(m_known.size()));
    // The whole text is copied out at once when the blocks to count are many for its length (those
    // not counted anywhere first, which costs nothing); not for a count held to a time, which the
    // copy of a long document could overrun.
    const qsizetype characters = m_area->document()->characterCount();
    BlockTexts texts(m_area->document(), milliseconds < 0 && characters <= kWholeTextCharacters
                                             && m_unknown * kCharactersPerBlockText > characters
                                             && std::count(m_known.begin(), end, 0) * kCharactersPerBlockText > characters);
    int sinceChecked = 0;
    for (auto at = m_known.begin(); m_unknown > 0; ++at) {
        at = std::find(at, end, 0);
        if (at == end)
            return true;
        // Checked now and then: the clock costs more than counting a short block.
        if (milliseconds >= 0 && ++sinceChecked % 256 == 0 && clock.hasExpired(milliseconds))
            return false;
        const qsizetype number = at - m_known.begin();
        const bool following = number == nextNumber;
        const QTextBlock block = following ? next : m_area->document()->findBlockByNumber(int(number));
        const int position = following ? nextPosition : block.position();
        // Asked first, because asking a block for its layout makes one: a document of millions of
        // lines would hold hundreds of megabytes of empty layouts.
        if (block.lineCount() != 1 || !fitsOnOneLine(texts.text(block, position)))
            layOut(block);
        *at = 1;
        --m_unknown;
        next = block.next();
        nextNumber = number + 1;
        nextPosition = position + block.length();
    }
    return true;
}

void WrappedLines::layOut(const QTextBlock &block)
{
    // Laid out by the area at the current shape: its count is right.
    if (block.layout()->lineCount() > 0)
        return;
    static_cast<QPlainTextDocumentLayout *>(m_area->document()->documentLayout())->ensureBlockLayout(block);
    // Only the count is kept; the area lays the block out again when it comes into view, so a
    // long document holds no more layouts than the part the user has seen.
    QTextBlock(block).clearLayout();
}

bool WrappedLines::fitsOnOneLine(QStringView text) const
{
    if (m_shape.wrap == QTextOption::NoWrap || m_shape.width <= 0)
        return !text.contains(QChar::LineSeparator);
    // Characters the font draws itself, as wide as it draws them one by one, with room for one
    // more: the line cannot wrap. Most lines of most files are like that, and knowing it costs no
    // layout.
    qreal width = m_widest;
    for (const QChar c : text) {
        const qreal advance = c.unicode() < m_advance.size() ? m_advance[c.unicode()] : -1;
        width += advance;
        if (advance < 0 || width > m_available)
            return false;
    }
    return true;
}

} // namespace Platform
