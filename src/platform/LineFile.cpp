#include "platform/LineFile.h"

#include "platform/DataFolders.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace Platform {

namespace {

// As many links in a row as Linux follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

// The program's own lists and settings are a few kilobytes; anything far bigger is not one of
// them, and reading it whole could take all the memory there is.
constexpr qint64 kMaxLineFileSize = 1024 * 1024;

// The file at the end of path's symbolic links; nothing for a loop.
std::optional<QString> linkTarget(const QString &path)
{
    QString target = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymbolicLink())
            return target;
        target = info.symLinkTarget();
    }
    return std::nullopt;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    return path == canonicalFolder || path.startsWith(canonicalFolder.endsWith(u'/') ? canonicalFolder : canonicalFolder + u'/');
}

// Whether a link may be written through: its file (or, while that does not exist, the file's
// folder) belongs to the user the program runs as and lies in that user's home or the data root.
// A program run with another user's rights (sudo keeping HOME) must not replace a system file
// that a settings name was linked to.
bool linkLeadsToOwnFile(const QString &target)
{
    QFileInfo place(target);
    if (!place.exists())
        place = QFileInfo(place.absolutePath());
    const QString canonical = place.canonicalFilePath();
    if (canonical.isEmpty())
        return false;
#ifndef Q_OS_WIN
    if (place.ownerId() != geteuid())
        return false;
#endif
    return isInside(canonical, QDir::homePath()) || isInside(canonical, dataRoot());
}

// A file replaced atomically, its bytes written a piece at a time: until commit the old file stays
// whole, and the new one is thrown away when this goes without a commit. Each step returns false
// on failure, with the reason in Danish.
class AtomicFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open(QString *error);
    bool write(QByteArrayView bytes, QString *error);
    // The new file takes the old one's place, once it is on the disk.
    bool commit(QString *error);

private:
    bool fail(QString *error);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

AtomicFile::AtomicFile(const QString &path)
    : m_path(path)
{
}

// QSaveFile throws the new file away when it goes without a commit.
AtomicFile::~AtomicFile() = default;

bool AtomicFile::open(QString *error)
{
    // QSaveFile renames a new file over the name it is given, so it is given the file at the end of
    // any links: the links stay, the file they name is replaced. (Qt 6.4 resolves links itself,
    // but would replace the last link of a loop with a file; a loop is refused here instead.)
    const std::optional<QString> target = linkTarget(m_path);
    if (!target) {
        if (error)
            *error = QStringLiteral("For mange symbolske link efter hinanden.");
        return false;
    }
    // QSaveFile gives the new file the permissions of the one it replaces.
    m_file = std::make_unique<QSaveFile>(*target);
    return m_file->open(QIODevice::WriteOnly) || fail(error);
}

bool AtomicFile::write(QByteArrayView bytes, QString *error)
{
    return (m_file && m_file->isOpen() && m_file->write(bytes.data(), bytes.size()) == bytes.size()) || fail(error);
}

bool AtomicFile::commit(QString *error)
{
    return (m_file && m_file->isOpen() && m_file->commit()) || fail(error);
}

bool AtomicFile::fail(QString *error)
{
    if (error && m_file)
        *error = fileErrorReason(*m_file);
    return false;
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFile file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

bool writeTextFile(const QString &path, QStringView text, TextEncoding encoding, LineBreak lineBreak,
                   QByteArrayView lineBreaks, TextEncoding *used, QString *error)
{
    // Half a megabyte of text a part: its bytes cost little memory, and a write of each costs little
    // beside its encoding.
    constexpr qsizetype kPartLength = 1 << 18;
    const bool mixed = !lineBreaks.isEmpty();
    for (TextEncoding tried = encoding;; tried = fallbackEncoding(tried)) {
        AtomicFile file(path);
        if (!file.open(error))
            return false;
        TextEncoder encoder(tried, lineBreak, mixed);
        bool fits = true;
        qsizetype from = 0;
        qsizetype breaks = 0;
        // An empty text is still one part: its file holds the byte-order mark.
        do {
            qsizetype end = std::min(text.size(), from + kPartLength);
            // The encoders see a surrogate pair whole.
            if (end < text.size() && text[end - 1].isHighSurrogate())
                ++end;
            const QStringView part = text.sliced(from, end - from);
            QByteArrayView partBreaks;
            if (mixed) {
                const qsizetype first = std::min(breaks, lineBreaks.size());
                const qsizetype count = part.count(u'\n');
                partBreaks = lineBreaks.sliced(first, std::min(count, lineBreaks.size() - first));
                breaks += count;
            }
            const std::optional<QByteArray> bytes = encoder.next(part, partBreaks);
            fits = bytes.has_value();
            if (fits && !file.write(*bytes, error))
                return false;
            from = end;
        } while (fits && from < text.size());
        if (fits) {
            if (!file.commit(error))
                return false;
            if (used)
                *used = tried;
            return true;
        }
    }
}

bool fileLooksBinary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return looksBinary(file.read(64 * 1024));
}

std::optional<QStringList> readLines(const QString &path, TextEncoding *encoding)
{
    // Opening a named pipe or a device would wait for a writer that never comes.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxLineFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxLineFileSize)
        return std::nullopt;

    const DecodedText decoded = decodeText(bytes);
    if (encoding)
        *encoding = decoded.encoding;
    if (decoded.text.isEmpty())
        return QStringList();
    QStringList lines = decoded.text.split(u'\n');
    if (decoded.text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error,
                TextEncoding encoding)
{
    if (QFileInfo(path).isSymbolicLink()) {
        const std::optional<QString> target = linkTarget(path);
        if (target && !linkLeadsToOwnFile(*target)) {
            if (error)
                *error = QStringLiteral("Navnet er et symbolsk link til en fil, som ikke er din eller ligger uden for din "
                                        "hjemmemappe og programmets datamappe. Der er ikke skrevet noget.");
            return false;
        }
    }
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u'\n';
    }
    return writeTextFile(path, text, encoding, LineBreak::CrLf, {}, nullptr, error);
}

} // namespace Platform
