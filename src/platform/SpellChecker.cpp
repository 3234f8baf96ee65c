/*
 * Checks spelling against a Hunspell dictionary, found by language name in a list of folders.
 * startLoading can read the dictionary on a background thread. load() takes that result, or reads
 * the dictionary itself, only once, and every later call reuses the outcome. Words are converted
 * to the dictionary's own encoding before Hunspell sees them, and verdicts are cached by the word
 * as given. findMisspellings cuts text into whitespace-separated chunks, skips addresses, and
 * splits each chunk into words joined by apostrophes, hyphens or dots, reporting the rejected ones
 * as start and length spans.
 */
#include "platform/SpellChecker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtDebug>

#include <hunspell/hunspell.hxx>

#include <algorithm>

namespace Platform {

namespace {

// Hunspell refuses longer words anyway (its MAXWORDLEN).
constexpr int MaxWordLength = 100;
// Reading a large document word by word fills the cache with every word it holds; past this
// many entries it starts over rather than grow without end.
constexpr int MaxCachedVerdicts = 100000;

bool isWordChar(QChar c)
{
    // The underscore counts as a word character so that identifiers stay one word;
    // findMisspellings then skips any word holding one.
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool isJoiner(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'-' || c == u'\u2010' || c == u'.';
}

// The dictionary spells apostrophes and hyphens the ASCII way.
QString normalized(QStringView word)
{
    QString result = word.toString();
    result.replace(u'\u2019', u'\'');
    result.replace(u'\u2010', u'-');
    return result;
}

bool isAddressChunk(QStringView chunk)
{
    if (chunk.contains(u'@') || chunk.contains(u"://"))
        return true;
    qsizetype first = 0;
    while (first < chunk.size() && !chunk[first].isLetterOrNumber())
        ++first;
    return chunk.sliced(first).startsWith(u"www.", Qt::CaseInsensitive);
}

// A dictionary whose first line is not its word count is damaged; Hunspell would load it and
// reject every word, which would underline the whole text.
bool dictionaryLooksUsable(const QString &dicPath)
{
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray firstLine = file.readLine(256);
    // A UTF-8 byte order mark would make the count fail to parse.
    if (firstLine.startsWith("\xEF\xBB\xBF"))
        firstLine.remove(0, 3);
    // The count may be followed by a comment on the same line.
    bool ok = false;
    // Whitespace is collapsed first, so "  1234 words\n" yields "1234"; an empty or non-numeric
    // first token gives ok false.
    const int count = firstLine.simplified().split(' ').value(0).toInt(&ok);
    return ok && count > 0;
}

} // namespace

SpellChecker::SpellChecker(QStringList folders, QString language)
    : m_folders(std::move(folders)), m_language(std::move(language))
{
}

SpellChecker::~SpellChecker() = default;

SpellChecker &SpellChecker::shared()
{
    // Never deleted: the system takes the dictionary's memory back when the process ends, where
    // freeing its hundreds of thousands of words one by one held up every close of the program by
    // a tenth of a second.
    static SpellChecker *const instance = new SpellChecker(
        qEnvironmentVariableIsSet("KYXTAVLO_DICTIONARY_DIR") ? QStringList{qEnvironmentVariable("KYXTAVLO_DICTIONARY_DIR")}
                                                             : standardFolders());
    return *instance;
}

QStringList SpellChecker::standardFolders()
{
    QStringList folders{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
                        QStringLiteral("/usr/share/myspell")};
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/dictionaries");
    return folders;
}

// Folders are tried in order, and the first with a readable .aff file, a usable .dic file and an
// encoding Qt can both encode and decode wins. An empty encoding in the result stands for UTF-8,
// and an empty Dictionary means nothing was found.
SpellChecker::Dictionary SpellChecker::readDictionary(const QStringList &folders, const QString &language)
{
    for (const QString &folder : folders) {
        const QString base = QDir(folder).filePath(language);
        const QString aff = base + QStringLiteral(".aff");
        const QString dic = base + QStringLiteral(".dic");
        if (!QFileInfo(aff).isReadable() || !dictionaryLooksUsable(dic))
            continue;
        auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                   QFile::encodeName(dic).constData());
        const QByteArray encoding = QByteArray::fromStdString(hunspell->get_dict_encoding());
        // Spellings such as "utf-8" and "UTF8" both become "UTF8".
        const QByteArray plain = encoding.toUpper().replace('-', "");
        if (plain == "UTF8")
            return {std::move(hunspell), {}};
        if (QStringEncoder(encoding.constData()).isValid() && QStringDecoder(encoding.constData()).isValid())
            return {std::move(hunspell), encoding};
        qWarning("Spell checking: %s uses the unknown encoding %s", qPrintable(aff), encoding.constData());
    }
    return {};
}

void SpellChecker::startLoading()
{
    // Starts the read at most once: never after load() has run, and not while a read is already
    // pending.
    if (!m_loadTried && !m_loading.valid())
        m_loading = std::async(std::launch::async, readDictionary, m_folders, m_language);
}

bool SpellChecker::load()
{
    // A failed load is final; later calls do not search the folders again.
    if (m_loadTried)
        return m_hunspell != nullptr;
    m_loadTried = true;
    // get() blocks until the background read finishes and leaves the future invalid.
    Dictionary dictionary = m_loading.valid() ? m_loading.get() : readDictionary(m_folders, m_language);
    m_hunspell = std::move(dictionary.hunspell);
    m_encoding = dictionary.encoding;
    return m_hunspell != nullptr;
}

bool SpellChecker::isAvailable()
{
    return load();
}

std::optional<std::string> SpellChecker::encode(const QString &word) const
{
    // An empty encoding means the dictionary is UTF-8.
    if (m_encoding.isEmpty())
        return word.toUtf8().toStdString();
    QStringEncoder encoder(m_encoding.constData());
    const QByteArray bytes = encoder.encode(word);
    // A converter may replace what it cannot hold instead of reporting it; a round trip tells.
    if (encoder.hasError() || decode(bytes.toStdString()) != word)
        return std::nullopt;
    return bytes.toStdString();
}

QString SpellChecker::decode(const std::string &bytes) const
{
    const QByteArray raw = QByteArray::fromStdString(bytes);
    if (m_encoding.isEmpty())
        return QString::fromUtf8(raw);
    QStringDecoder decoder(m_encoding.constData());
    return decoder.decode(raw);
}

bool SpellChecker::isCorrect(const QString &word)
{
    // Without a dictionary every word passes, so nothing is underlined.
    if (!load())
        return true;
    // The cache is keyed by the word before normalization, so "it’s" and "it's" are cached
    // separately.
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.cend())
        return *known;
    const std::optional<std::string> bytes = encode(normalized(word));
    // A word the dictionary's encoding cannot hold is treated as correct rather than flagged.
    const bool correct = !bytes || m_hunspell->spell(*bytes);
    // The whole cache is dropped at the limit rather than evicting single entries.
    if (m_verdicts.size() >= MaxCachedVerdicts)
        m_verdicts.clear();
    m_verdicts.insert(word, correct);
    return correct;
}

QStringList SpellChecker::suggestions(const QString &word, int maxCount)
{
    QStringList result;
    if (!load())
        return result;
    const std::optional<std::string> bytes = encode(normalized(word));
    if (!bytes)
        return result;
    // Empty decodings and duplicates are dropped, and collection stops once maxCount entries are
    // gathered.
    for (const std::string &suggestion : m_hunspell->suggest(*bytes)) {
        const QString text = decode(suggestion);
        if (!text.isEmpty() && !result.contains(text))
            result << text;
        if (result.size() >= maxCount)
            break;
    }
    return result;
}

QList<SpellingSpan> SpellChecker::misspellings(QStringView text)
{
    if (!load())
        return {};
    // Routes each word through isCorrect so that verdicts land in the cache.
    return findMisspellings(text, [this](const QString &word) { return isCorrect(word); });
}

void SpellChecker::clearCache()
{
    m_verdicts.clear();
}

// The rules for splitting text into words are kept apart from any dictionary; isCorrect decides
// each candidate word.
QList<SpellingSpan> SpellChecker::findMisspellings(QStringView text,
                                                   const std::function<bool(const QString &)> &isCorrect)
{
    QList<SpellingSpan> result;
    const int size = int(text.size());
    // A word followed directly by a dot also passes if the word with that dot is known, so "etc"
    // in "etc." is accepted.
    auto accepted = [&](int start, int end) {
        const QString word = normalized(text.sliced(start, end - start));
        return isCorrect(word) || (end < size && text[end] == u'.' && isCorrect(word + u'.'));
    };

    int chunkStart = 0;
    while (chunkStart < size) {
        if (text[chunkStart].isSpace()) {
            ++chunkStart;
            continue;
        }
        int chunkEnd = chunkStart;
        while (chunkEnd < size && !text[chunkEnd].isSpace())
            ++chunkEnd;
        if (isAddressChunk(text.sliced(chunkStart, chunkEnd - chunkStart))) {
            chunkStart = chunkEnd;
            continue;
        }

        int i = chunkStart;
        while (i < chunkEnd) {
            // Punctuation inside a chunk, such as quotes or commas, separates words.
            if (!isWordChar(text[i])) {
                ++i;
                continue;
            }
            const int start = i;
            bool skip = false;
            bool hasLower = false;
            QList<int> dots;
            while (i < chunkEnd) {
                const QChar c = text[i];
                if (isWordChar(c)) {
                    // Words with digits or underscores are never checked, and neither are words
                    // without a lowercase letter, so acronyms like "NASA" pass.
                    skip = skip || c.isNumber() || c == u'_';
                    hasLower = hasLower || c.isLower();
                } else if (isJoiner(c) && i + 1 < chunkEnd && isWordChar(text[i + 1])) {
                    if (c == u'.')
                        dots << i;
                } else {
                    break;
                }
                ++i;
            }
            const int end = i;
            // Over-long words are skipped because Hunspell would not accept them anyway.
            if (skip || !hasLower || end - start > MaxWordLength || accepted(start, end))
                continue;
            if (dots.isEmpty()) {
                result << SpellingSpan{start, end - start};
                continue;
            }
            // The word's end is added as a last boundary. If a dotted word such as "foo.barx" is
            // rejected as a whole, each dot-separated part is checked on its own, and only parts
            // that have a lowercase letter and fail are reported.
            dots << end;
            int partStart = start;
            for (int dot : std::as_const(dots)) {
                const QStringView part = text.sliced(partStart, dot - partStart);
                const bool partHasLower = std::any_of(part.begin(), part.end(),
                                                      [](QChar c) { return c.isLower(); });
                if (partHasLower && !accepted(partStart, dot))
                    result << SpellingSpan{partStart, dot - partStart};
                partStart = dot + 1;
            }
        }
        // Resumes after the chunk whether its words were checked or it was skipped as an address.
        chunkStart = chunkEnd;
    }
    return result;
}

} // namespace Platform
