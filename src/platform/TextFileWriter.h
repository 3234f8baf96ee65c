#pragma once

#include "platform/TextCodec.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <deque>
#include <memory>

class QThread;

namespace Platform {

// Writes a text file whose parts are handed over one after another: a thread of its own encodes
// and writes the parts handed over while the next one is being taken, so that neither the whole
// text nor its bytes are ever held at once, and taking the text costs the thread that takes it
// little more than the copy. The file is replaced atomically (see AtomicFile) once all is written.
class TextFileWriter {
public:
    TextFileWriter(const QString &path, TextEncoder encoder);
    // Without finish the old file stays as it was.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter &) = delete;
    TextFileWriter &operator=(const TextFileWriter &) = delete;

    // Hands the next part over (see TextEncoder::next), waiting while the thread is behind by
    // a few parts. False once the thread has stopped: the rest need not be taken.
    bool add(QString part, QByteArray lineBreaks = {});

    enum class Outcome {
        Written,
        Failed,     // the file could not be written; the reason is told
        DoesNotFit, // a character does not fit the encoding; nothing is written
    };
    // After the last part: waits until the file is on the disk in its place.
    Outcome finish(QString *error = nullptr);

private:
    struct Part {
        QString text;
        QByteArray lineBreaks;
    };

    void run();
    // The thread stops with the outcome.
    void stop(Outcome outcome, const QString &error = {});

    const QString m_path;
    TextEncoder m_encoder;
    std::unique_ptr<QThread> m_thread;
    // Guards what follows.
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<Part> m_parts;
    bool m_last = false;
    bool m_cancelled = false;
    bool m_stopped = false;
    Outcome m_outcome = Outcome::Failed;
    QString m_error;
};

} // namespace Platform
