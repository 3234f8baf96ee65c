/*
 * Lists one folder's entries sorted by listedBefore. On Unix it reads the folder with readdir and
 * takes each entry's kind from the folder's own record where it can; elsewhere it uses
 * QDirIterator. FolderListingsAhead has worker threads take folders from the back of m_waiting,
 * list them with the mutex released, queue their subfolders, and keep the results in m_listed
 * until take hands them to the walk. m_toList wakes the workers when there is work or room,
 * m_finished wakes take when a listing lands, and m_entriesHeld bounds what is listed but not yet
 * taken.
 */
#include "platform/FolderEntries.h"

#include "platform/WorkerThreads.h"

#include <algorithm>
#include <new>

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace Platform {

bool listedBefore(const QString &a, const QString &b)
{
    const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
    // Case is ignored first, so "apple" comes before "Banana"; "A" and "a" tie and then go by
    // their exact text, which puts "A" (0x41) before "a" (0x61).
    return ignoringCase != 0 ? ignoringCase < 0 : a < b;
}

namespace {

void sortByName(FolderListing &listing)
{
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return listedBefore(a.name, b.name); });
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// The entry's kind from the folder's own record when the file system gives it, which spares a
// status call per entry on big trees; links are followed to see whether they lead to a folder.
void classify(int folderFd, const dirent &record, FolderEntry &entry)
{
    struct stat status {};
    const auto takeKind = [&entry, &status] {
        entry.folder = S_ISDIR(status.st_mode);
        entry.file = S_ISREG(status.st_mode);
    };
    switch (record.d_type) {
    case DT_DIR:
        entry.folder = true;
        return;
    case DT_REG:
        entry.file = true;
        return;
    case DT_LNK:
        entry.link = true;
        // Following the link fails for a dangling link, and then only link is set.
        if (fstatat(folderFd, record.d_name, &status, 0) == 0)
            takeKind();
        return;
    case DT_UNKNOWN:
        // The record gave no kind, so the entry is first looked at without following it to learn
        // whether it is a link; if that fails, all flags stay false.
        if (fstatat(folderFd, record.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        entry.link = S_ISLNK(status.st_mode);
        // A non-link keeps the status just read; a link is looked at again, this time through to
        // where it leads.
        if (!entry.link || fstatat(folderFd, record.d_name, &status, 0) == 0)
            takeKind();
        return;
    default:
        return;
    }
}

} // namespace

FolderListing listFolder(const QString &folder)
{
    FolderListing listing;
    DIR *handle = opendir(QFile::encodeName(folder).constData());
    if (!handle)
        return listing;
    // Complete is set only once the folder is open; a failed opendir returns the default NotOpened
    // with no entries.
    listing.status = ListingStatus::Complete;
    const int fd = dirfd(handle);
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells the two
        // apart.
        errno = 0;
        const dirent *record = readdir(handle);
        if (!record) {
            if (errno != 0)
                listing.status = ListingStatus::Interrupted;
            break;
        }
        const char *name = record->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FolderEntry entry;
        entry.name = QFile::decodeName(name);
        classify(fd, *record, entry);
        listing.entries.append(std::move(entry));
    }
    closedir(handle);
    // readdir gives entries in the file system's own order, so they are sorted here.
    sortByName(listing);
    return listing;
}

#else

FolderListing listFolder(const QString &folder)
{
    FolderListing listing;
    const QFileInfo info(folder);
    // Interrupted is never set on this path: an opened folder always counts as Complete.
    if (!info.isDir() || !info.isReadable())
        return listing;
    listing.status = ListingStatus::Complete;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo found = it.fileInfo();
        listing.entries.append({found.fileName(), found.isDir(), found.isFile(), found.isSymLink()});
    }
    sortByName(listing);
    return listing;
}

#endif

namespace {

// The entries listed ahead and not yet taken, beyond which the workers wait for the walk.
constexpr qsizetype entriesHeldAhead = 200'000;

} // namespace

FolderListingsAhead::FolderListingsAhead(const QString &root, EntryPath entryPath)
    : m_entryPath(entryPath)
    , m_waiting{root}
{
    const unsigned count = workerThreadCount();
    m_threads.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_threads.emplace_back([this] { work(); });
}

FolderListingsAhead::~FolderListingsAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        // m_stopping is set under the mutex, so a worker between its predicate check and its wait
        // cannot miss the notify.
        m_stopping = true;
    }
    m_toList.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void FolderListingsAhead::askForSubfolders(const QString &folder, const FolderListing &listing)
{
    const auto before = m_waiting.size();
    // Going in reverse leaves the first subfolder at the back, which is listed next: for a, b, c
    // the pushes are c, b, a. Links are skipped, so no worker follows one.
    for (auto entry = listing.entries.crbegin(); entry != listing.entries.crend(); ++entry) {
        if (entry->folder && !entry->link)
            m_waiting.push_back(m_entryPath(folder, entry->name));
    }
    if (m_waiting.size() != before)
        m_toList.notify_all();
}

FolderListing FolderListingsAhead::take(const QString &folder)
{
    std::unique_lock lock(m_mutex);
    // Once no worker is listing the folder, it is either in m_listed or no worker has taken it.
    m_finished.wait(lock, [this, &folder] { return !m_listing.contains(folder); });
    if (const auto listed = m_listed.find(folder); listed != m_listed.end()) {
        FolderListing listing = std::move(*listed);
        m_listed.erase(listed);
        // Taking entries frees room under entriesHeldAhead, so workers stalled on the bound are
        // woken.
        m_entriesHeld -= listing.entries.size();
        m_toList.notify_all();
        return listing;
    }
    // The folder wanted now is mostly the one put last among those waiting.
    if (const auto waiting = std::find(m_waiting.rbegin(), m_waiting.rend(), folder); waiting != m_waiting.rend())
        m_waiting.erase(std::next(waiting).base());
    lock.unlock();
    FolderListing listing = listFolder(folder);
    // askForSubfolders touches m_waiting, so the lock is held again first.
    lock.lock();
    askForSubfolders(folder, listing);
    return listing;
}

void FolderListingsAhead::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_toList.wait(lock, [this] {
            return m_stopping || (!m_waiting.empty() && m_entriesHeld < entriesHeldAhead);
        });
        if (m_stopping)
            return;
        const QString folder = std::move(m_waiting.back());
        m_waiting.pop_back();
        // Marked as in progress, so take waits for this listing instead of listing the folder
        // again.
        m_listing.insert(folder);
        lock.unlock();
        FolderListing listing;
        try {
            listing = listFolder(folder);
        } catch (const std::bad_alloc &) {
            // Told as a listing that broke off, as the walk tells one it listed itself.
            listing = FolderListing{ListingStatus::Interrupted, {}};
        }
        lock.lock();
        askForSubfolders(folder, listing);
        m_listing.remove(folder);
        // The bound is checked before listing, so the count can pass it by one folder's entries:
        // 199,999 held plus a folder of 10 gives 200,009.
        m_entriesHeld += listing.entries.size();
        m_listed.insert(folder, std::move(listing));
        m_finished.notify_all();
    }
}

} // namespace Platform
