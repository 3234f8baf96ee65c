#include "search/SoegeDokument.h"

#include "platform/DocumentSearch.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"
#include "platform/WorkerThreads.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <new>

QString TFileHits::lineOf(const Hit &hit, const QFont &font) const
{
    const QString text = kept.sliced(hit.keptStart, hit.keptLength);
    return hit.inParagraph < 0 ? text : TSearchDocument::wrappedLine(text, hit.inParagraph, font);
}

void TFileHits::settle(const QFont &font)
{
    const bool anyLong = std::any_of(hits.cbegin(), hits.cend(), [](const Hit &hit) {
        return hit.keptLength > TSearchDocument::keptParagraphLength;
    });
    if (!anyLong)
        return;
    QString settled;
    int last = -1;
    for (Hit &hit : hits) {
        const bool laidOut = hit.keptLength > TSearchDocument::keptParagraphLength;
        // The hits of one short paragraph follow one another and share its copy.
        if (laidOut || hit.keptStart != last) {
            const QString text = laidOut ? lineOf(hit, font) : kept.sliced(hit.keptStart, hit.keptLength);
            last = laidOut ? -1 : hit.keptStart;
            settled += text;
            hit.keptLength = int(text.size());
            if (laidOut)
                hit.inParagraph = -1;
        }
        hit.keptStart = int(settled.size()) - hit.keptLength;
    }
    kept = settled;
}

bool TSearchDocument::LoadFromFile(const QString &path, const Platform::ByteScreen &screen)
{
    m_text.clear();
    if (!Platform::readWholeFile(path, m_bytes))
        return false;
    if (Platform::looksLikeRtf(m_bytes)) {
        // Reading RTF costs many times a look at its bytes, which rules out most files.
        if (!screen.mayHoldRtf(m_bytes))
            return true;
        // The raw text, as the rich-text window's own find sees it: paragraph ends become line
        // breaks and every other character stays, so positions agree with the window's. Its
        // bytes cannot tell whether it holds the word, the text can, before it is folded.
        QString text = Platform::rtfText(m_bytes);
        if (screen.mayHold(text))
            m_text = std::move(text);
    } else if (screen.mayHold(m_bytes)) {
        m_text = Platform::decodeText(m_bytes).text;
    }
    return true;
}

std::unique_ptr<TFileHits> TSearchDocument::search(const QString &path, const Platform::ByteScreen &screen,
                                                   const QString &searchText, Platform::FindFlags flags)
{
    if (!LoadFromFile(path, screen) || m_text.isEmpty())
        return nullptr;
    const Platform::TextFinder finder(m_text, searchText, flags);
    const int length = finder.textLength();
    m_hits.clear();
    m_kept.resize(0);
    int paragraphStart = 0;
    int paragraphEnd = -1;
    for (int start = 0;;) {
        const int hit = finder.find(start, length);
        if (hit < 0)
            break;
        // A hit on a paragraph's line break (a search text that begins with one) belongs to it.
        if (hit > paragraphEnd) {
            paragraphStart = hit == 0 ? 0 : int(m_text.lastIndexOf(QLatin1Char('\n'), hit - 1)) + 1;
            const qsizetype next = m_text.indexOf(QLatin1Char('\n'), hit);
            paragraphEnd = next < 0 ? length : int(next);
            m_kept += QStringView(m_text).sliced(paragraphStart, paragraphEnd - paragraphStart);
        }
        const int keptLength = paragraphEnd - paragraphStart;
        m_hits.push_back({hit, int(m_kept.size()) - keptLength, keptLength, hit - paragraphStart});
        start = hit + qMax(1, finder.length());
    }
    if (m_hits.empty())
        return nullptr;
    auto found = std::make_unique<TFileHits>();
    found->path = path;
    found->kept = QString(m_kept.constData(), m_kept.size());
    found->hits.assign(m_hits.cbegin(), m_hits.cend());
    return found;
}

QString TSearchDocument::wrappedLine(const QString &paragraph, int position, const QFont &font)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // As a text area wraps: at word ends, and inside a word only when it is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString piece = paragraph;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        piece = paragraph.mid(line.textStart(), line.textLength());
        if (position < line.textStart() + line.textLength())
            break;
    }
    layout.endLayout();
    // A forced break inside the paragraph ends its line; it is not part of the line's text.
    if (piece.endsWith(QChar::LineSeparator))
        piece.chop(1);
    return piece;
}

// ---- TDocumentSearchPool ----

namespace {

// Files read ahead of the one taken next, for each worker: enough that none waits while the
// taker is busy with a file of many hits, few enough that the hits held stay small.
constexpr qsizetype readAheadPerWorker = 16;

} // namespace

TDocumentSearchPool::TDocumentSearchPool(const QString &searchText, Platform::FindFlags flags)
    : m_screen(searchText, flags)
    , m_searchText(searchText)
    , m_flags(flags)
{
    const unsigned count = Platform::workerThreadCount();
    m_threads.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_threads.emplace_back([this] { work(); });
}

TDocumentSearchPool::~TDocumentSearchPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_toDo.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

bool TDocumentSearchPool::full() const
{
    return pending() >= readAheadPerWorker * qsizetype(m_threads.size());
}

void TDocumentSearchPool::add(const QString &path)
{
    {
        const std::lock_guard lock(m_mutex);
        m_slots.push_back({path, nullptr, false, false});
        ++m_added;
    }
    m_toDo.notify_one();
}

std::unique_ptr<TFileHits> TDocumentSearchPool::takeNext()
{
    std::unique_lock lock(m_mutex);
    if (m_slots.empty())
        return nullptr;
    m_done.wait(lock, [this] { return m_slots.front().done; });
    Slot slot = std::move(m_slots.front());
    m_slots.pop_front();
    ++m_taken;
    lock.unlock();
    if (slot.failed)
        throw std::bad_alloc();
    return std::move(slot.hits);
}

void TDocumentSearchPool::work()
{
    TSearchDocument reader;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_toDo.wait(lock, [this] { return m_stopping || m_started < m_added; });
        if (m_stopping)
            return;
        const qsizetype number = m_started++;
        const QString path = m_slots[size_t(number - m_taken)].path;
        lock.unlock();
        std::unique_ptr<TFileHits> hits;
        bool failed = false;
        try {
            hits = reader.search(path, m_screen, m_searchText, m_flags);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        lock.lock();
        // The slot is still there: a file is taken only once it is done.
        Slot &slot = m_slots[size_t(number - m_taken)];
        slot.hits = std::move(hits);
        slot.failed = failed;
        slot.done = true;
        if (number == m_taken)
            m_done.notify_one();
    }
}

// ---- THitList ----

THitList::THitList(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int THitList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int THitList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant THitList::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const Row &row = m_rows[size_t(index.row())];
    const TFileHits::Hit &hit = row.file->hits[size_t(row.hit)];
    switch (index.column()) {
    case 0: return row.file->path;
    case 1: return QString::number(hit.position);
    default: {
        auto line = m_lines.constFind(&hit);
        if (line == m_lines.cend())
            line = m_lines.insert(&hit, row.file->lineOf(hit, m_font));
        return *line;
    }
    }
}

QVariant THitList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return QStringLiteral("Dokument");
    case 1: return QStringLiteral("Position");
    default: return QStringLiteral("Tekst");
    }
}

Qt::ItemFlags THitList::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool THitList::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || size_t(row) + size_t(count) > m_rows.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void THitList::append(std::unique_ptr<TFileHits> file)
{
    if (!file || file->hits.empty())
        return;
    file->settle(m_font);
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(file->hits.size()) - 1);
    m_files.push_back(std::move(file));
    const TFileHits *added = m_files.back().get();
    for (size_t i = 0; i < added->hits.size(); ++i)
        m_rows.push_back({added, int(i)});
    endInsertRows();
}

void THitList::clear()
{
    beginResetModel();
    m_rows.clear();
    m_lines.clear();
    m_files.clear();
    endResetModel();
}
