#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Every entry of one folder, by name: for walking a whole folder tree by name.
namespace Platform {

struct FolderEntry {
    QString name;
    // Carries the directory attribute: a folder, or a link that leads to one.
    bool folder = false;
    // An ordinary file, or a link to one: not a folder, a device or a pipe.
    bool file = false;
    // A symbolic link, wherever it leads: only through a link can a walk come to a folder twice.
    bool link = false;
};

enum class ListingStatus {
    Complete,
    // The folder could not be opened for listing (gone, no permission, not a folder).
    NotOpened,
    // The listing broke off part-way; the entries read before the failure are given.
    Interrupted,
};

struct FolderListing {
    ListingStatus status = ListingStatus::NotOpened;
    QList<FolderEntry> entries;
};

// All entries of the folder, hidden and system ones included, "." and ".." left out, by name
// (listedBefore). Reads the whole folder and closes it before returning, so a deep walk holds no
// folder open.
FolderListing listFolder(const QString &folder);

// Whether name a comes before name b in a folder listed by name: letter case ignored, the order
// in which Windows lists a folder of its own disks, on every system; names that differ only in
// letter case by their exact text. A walk cut short then takes the same names everywhere.
bool listedBefore(const QString &a, const QString &b);

// Lists the folders of a tree on worker threads ahead of a walk that takes them one at a time:
// most of a big tree's walk is waiting for the file system to list folders, which other
// processors can do meanwhile. The workers go down the tree in the walk's own order (the first
// subfolder first, all the way down) and leave links to the walk, which alone knows where they
// lead and whether it has been there. What they have listed and the walk not yet taken is kept
// within a bound, so a walk that stops early or goes slowly does not fill the memory.
class FolderListingsAhead {
public:
    // The path of the entry called name in folder, as the walk writes it.
    using EntryPath = QString (*)(const QString &folder, const QString &name);

    FolderListingsAhead(const QString &root, EntryPath entryPath);
    ~FolderListingsAhead();
    FolderListingsAhead(const FolderListingsAhead &) = delete;
    FolderListingsAhead &operator=(const FolderListingsAhead &) = delete;

    // The folder's listing (listFolder): waits for a worker that has begun it, and lists it here
    // when none has.
    FolderListing take(const QString &folder);

private:
    void work();
    // Puts the folder's subfolders, links left out, before the folders still waiting.
    void askForSubfolders(const QString &folder, const FolderListing &listing);

    const EntryPath m_entryPath;
    std::mutex m_mutex;
    std::condition_variable m_toList;
    std::condition_variable m_finished;
    // The folders still to list; the last is listed next.
    std::vector<QString> m_waiting;
    QSet<QString> m_listing;
    QHash<QString, FolderListing> m_listed;
    qsizetype m_entriesHeld = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace Platform
