#pragma once

#include "platform/TextFind.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The hits of one file, as the search in documents lists them: where each lies and the text of
// the screen line that holds it.
//
// A screen line is laid out only when it is first asked for: a common word found in thousands of
// files would otherwise cost a layout of every paragraph it stands in, while the list shows a
// screenful of them. A short paragraph is kept for that, once for all its hits; the line of a
// long one, which would cost too much memory to keep, is laid out as soon as the file's hits are
// taken (settle).
struct TFileHits {
    struct Hit {
        // In the file's text, a line break counting as one character.
        int position = 0;
        // The text in kept that the hit's screen line is laid out from: its paragraph, or the
        // line itself once laid out (inParagraph < 0).
        int keptStart = 0;
        int keptLength = 0;
        // The hit's place in its paragraph.
        int inParagraph = 0;
    };

    QString path;
    QString kept;
    std::vector<Hit> hits;

    // The hit's screen line, laid out with font.
    QString lineOf(const Hit &hit, const QFont &font) const;
    // Lays out the lines of the hits in long paragraphs, which then give way to their lines.
    void settle(const QFont &font);
};

// The invisible reader of the search in documents: one file at a time, read as the document
// windows read it.
//
// No text widget is made for it. A file is read the way the text areas read one: content that is
// RTF through our RTF reader, anything else through the text codec; only the visible text is
// kept, with a line break counted as one character, as the editor's positions count. A screen
// line is that of a text area 400 pixels wide in the default font; only the paragraph that holds
// a hit is laid out, never the whole file, so a large file costs no more than reading it.
//
// A reader is used by one thread at a time; the screen lines are laid out on the thread that
// shows them.
class TSearchDocument {
public:
    static constexpr int lineWidth = 400;
    // The longest paragraph whose lines are laid out only when shown.
    static constexpr int keptParagraphLength = 1'000;

    // Replaces the text with the file's; false, leaving no text, when the file cannot be read.
    // A file that the screen rules out, by its bytes or (RTF) by its text, leaves no text either:
    // it holds no hit.
    bool LoadFromFile(const QString &path, const Platform::ByteScreen &screen);
    const QString &text() const { return m_text; }

    // The hits of searchText in the file, in text order; null when there are none or the file
    // cannot be read.
    std::unique_ptr<TFileHits> search(const QString &path, const Platform::ByteScreen &screen,
                                      const QString &searchText, Platform::FindFlags flags);

    // The text of the wrapped line that holds position (from the paragraph's start).
    static QString wrappedLine(const QString &paragraph, int position, const QFont &font);

private:
    QString m_text;
    QByteArray m_bytes;
    // The hits of the file being searched and the paragraphs they stand in, in memory kept from
    // one file to the next; a file's hits are then copied out at their size.
    std::vector<TFileHits::Hit> m_hits;
    QString m_kept;
};

// Searches files on worker threads, as many as the machine has processors for, while the thread
// that gives the files takes their hits back in the order it gave them: the list comes out the
// same however the work is shared. Only so many files are read ahead of the one taken next.
class TDocumentSearchPool {
public:
    TDocumentSearchPool(const QString &searchText, Platform::FindFlags flags);
    ~TDocumentSearchPool();
    TDocumentSearchPool(const TDocumentSearchPool &) = delete;
    TDocumentSearchPool &operator=(const TDocumentSearchPool &) = delete;

    void add(const QString &path);
    // Files given and not yet taken.
    qsizetype pending() const { return m_added - m_taken; }
    // Whether as many files are given as are read ahead: the next is taken before more are given.
    bool full() const;
    // Waits for the first file given and not yet taken: its hits, null when it holds none or
    // cannot be read. Throws std::bad_alloc when its search ran out of memory.
    std::unique_ptr<TFileHits> takeNext();

private:
    struct Slot {
        QString path;
        std::unique_ptr<TFileHits> hits;
        bool done = false;
        bool failed = false;
    };
    void work();

    const Platform::ByteScreen m_screen;
    const QString m_searchText;
    const Platform::FindFlags m_flags;
    std::mutex m_mutex;
    std::condition_variable m_toDo;
    std::condition_variable m_done;
    // The files given and not yet taken, the first being file number m_taken.
    std::deque<Slot> m_slots;
    qsizetype m_added = 0;
    qsizetype m_taken = 0;
    qsizetype m_started = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// The rows of the result list: one a hit, in the order they were found, each file's hits kept
// once for all its rows. The columns are "Dokument", "Position" and "Tekst".
class THitList : public QAbstractTableModel {
public:
    explicit THitList(QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // A row for every hit of the file, after the rows there are.
    void append(std::unique_ptr<TFileHits> file);
    void clear();

private:
    struct Row {
        const TFileHits *file;
        int hit;
    };
    std::vector<std::unique_ptr<TFileHits>> m_files;
    std::vector<Row> m_rows;
    QFont m_font;
    // The screen lines laid out so far: a row asked for again (the list paints it often) is not
    // laid out again.
    mutable QHash<const TFileHits::Hit *, QString> m_lines;
};
