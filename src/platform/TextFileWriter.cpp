/*
 * Runs one thread that takes parts from a queue of at most two, encodes each with the TextEncoder
 * and appends the bytes to an AtomicFile, committing only after the last part. add, finish, the
 * destructor and the thread share one mutex and wait condition. stop records the outcome and
 * releases any add that is waiting. finish is meant to follow the last add.
 */
#include "platform/TextFileWriter.h"

#include "platform/LineFile.h"

#include <QThread>

namespace Platform {

namespace {
// Two parts waiting beside the one being encoded keep the thread busy while the next is taken,
// and the memory a save takes at a few parts.
constexpr std::size_t kWaitingParts = 2;
} // namespace

TextFileWriter::TextFileWriter(const QString &path, TextEncoder encoder)
    : m_path(path)
    , m_encoder(std::move(encoder))
    , m_thread(QThread::create([this] { run(); }))
{
    m_thread->start();
}

TextFileWriter::~TextFileWriter()
{
    {
        const QMutexLocker lock(&m_mutex);
        // Wakes run out of its wait; it then returns without committing.
        m_cancelled = true;
        m_changed.wakeAll();
    }
    m_thread->wait();
}

bool TextFileWriter::add(QString part, QByteArray lineBreaks)
{
    const QMutexLocker lock(&m_mutex);
    // Blocks while two parts already wait. A stopped thread ends the wait, so add never hangs on a
    // dead writer.
    while (m_parts.size() >= kWaitingParts && !m_stopped)
        m_changed.wait(&m_mutex);
    if (m_stopped)
        return false;
    m_parts.push_back({std::move(part), std::move(lineBreaks)});
    m_changed.wakeAll();
    return true;
}

TextFileWriter::Outcome TextFileWriter::finish(QString *error)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_last = true;
        m_changed.wakeAll();
    }
    m_thread->wait();
    if (error && m_outcome == Outcome::Failed)
        *error = m_error;
    return m_outcome;
}

void TextFileWriter::stop(Outcome outcome, const QString &error)
{
    const QMutexLocker lock(&m_mutex);
    m_outcome = outcome;
    m_error = error;
    m_stopped = true;
    m_changed.wakeAll();
}

void TextFileWriter::run()
{
    QString error;
    AtomicFile file(m_path);
    if (!file.open(&error)) {
        stop(Outcome::Failed, error);
        return;
    }
    // An empty text still gets its byte-order mark.
    bool encodedAny = false;
    for (;;) {
        Part part;
        {
            const QMutexLocker lock(&m_mutex);
            while (m_parts.empty() && !m_last && !m_cancelled)
                m_changed.wait(&m_mutex);
            if (m_cancelled)
                return;
            // The loop ends only once something was encoded: when finish comes before any add, an
            // empty part still goes through the encoder, so its byte-order mark is written.
            if (m_parts.empty() && encodedAny)
                break;
            if (!m_parts.empty()) {
                part = std::move(m_parts.front());
                m_parts.pop_front();
                // Makes room for an add that is waiting.
                m_changed.wakeAll();
            }
        }
        std::optional<QByteArray> bytes = m_encoder.next(part.text, part.lineBreaks);
        encodedAny = true;
        // Lets the text go before the write, so a part's text and bytes are not both held longer
        // than needed.
        part = Part();
        if (!bytes) {
            // Returns before commit, so nothing replaces the file.
            stop(Outcome::DoesNotFit);
            return;
        }
        if (!file.write(*bytes, &error)) {
            stop(Outcome::Failed, error);
            return;
        }
    }
    if (file.commit(&error))
        stop(Outcome::Written);
    else
        stop(Outcome::Failed, error);
}

} // namespace Platform
