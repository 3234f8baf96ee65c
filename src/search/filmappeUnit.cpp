/*
 * Searches a folder tree for folders and files whose names contain a word, and lists the matches
 * in two reopen lists. A search makes two passes over the tree. The first, getAntal, counts
 * entries to size the progress bar and keeps their listings. The second, getInfo, walks the tree
 * in the same order, reuses those listings, matches each name against the word as lowerAZ gives
 * it, registers matches and steps the bar. Both passes go through startWalk and firstVisit, so
 * each real folder is entered once, and both stop when limitReached holds.
 */
#include "search/filmappeUnit.h"

#include "lists/DirBox.h"
#include "lists/FavDirUnit.h"
#include "lists/mappefilUnit.h"
#include "opening/Funktioner.h"
#include "options/optUnit.h"
#include "platform/DataFolders.h"
#include "platform/Designs.h"
#include "platform/Dialogs.h"
#include "platform/DocumentSearch.h"
#include "platform/FolderEntries.h"
#include "platform/Shell.h"
#include "widgets/Action.h"
#include "widgets/Controls.h"
#include "widgets/Globals.h"
#include "widgets/Hints.h"
#include "widgets/infUnit.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <limits>

namespace {

// Puts the heading above the list, and the list takes all spare height. As the list's buddy, the
// heading's shortcut moves focus to the list. The pane belongs to parent.
QWidget *listPane(QWidget *parent, QLabel *heading, QListWidget *list)
{
    auto *pane = new QWidget(parent);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    heading->setBuddy(list);
    layout->addWidget(heading);
    layout->addWidget(list, 1);
    return pane;
}

} // namespace

Tfilmappeform::Tfilmappeform(QWidget *parent)
    : TBox(parent, QStringLiteral("Søg efter mapper og filer"))
{
    setObjectName(QStringLiteral("filmappeform"));
    setMinimumSize(320, 480);
    resize(360, 520);

    mappeLabel = new QLabel(QStringLiteral("Søg i følgende mappe"), this);
    mappeEdit = new QLineEdit(this);
    mappeEdit->setObjectName(QStringLiteral("mappeEdit"));
    mappeEdit->setPlaceholderText(QStringLiteral("Indfør søgemappe"));
    mappeLabel->setBuddy(mappeEdit);
    // The browse action sits at the trailing end of the folder edit and opens the folder dialog
    // through mappeEditBrowseClick.
    mappeEditBrowse = mappeEdit->addAction(
        Platform::designIcon(QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon)),
        QLineEdit::TrailingPosition);
    mappeEditBrowse->setObjectName(QStringLiteral("mappeEditBrowse"));
    mappeEditBrowse->setText(QStringLiteral("Vælg søgemappe"));
    setHint(mappeEditBrowse, QStringLiteral("Vælg søgemappe"));
    connect(mappeEditBrowse, &QAction::triggered, this, &Tfilmappeform::mappeEditBrowseClick);

    getDirButton = new QToolButton(this);
    getDirButton->setObjectName(QStringLiteral("getDirButton"));
    getDirButton->setIcon(Platform::designIcon(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)));
    const QString getDirHint = QStringLiteral("Hent mappen fra mappe-fil-boksen|Indsætter mappen der er valgt i boksen \"Filer og mapper\"");
    setHint(getDirButton, getDirHint);
    getDirButton->setAccessibleName(shortHint(getDirHint));
    connect(getDirButton, &QToolButton::clicked, this, &Tfilmappeform::getDirButtonClick);

    findBar = new QProgressBar(this);
    findBar->setObjectName(QStringLiteral("findBar"));
    findBar->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar until findElement sets the range from the
    // count.
    findBar->setRange(0, 1);
    findBar->setValue(0);
    BarEdit = new QLabel(QStringLiteral("Søg efter"), this);
    BarEdit->setObjectName(QStringLiteral("BarEdit"));

    findTekstEdit = new QLineEdit(this);
    findTekstEdit->setObjectName(QStringLiteral("findTekstEdit"));
    findTekstEdit->setPlaceholderText(QStringLiteral("Indfør søgeord"));
    findTekstEdit->setAccessibleName(QStringLiteral("Indfør søgeord"));
    connect(findTekstEdit, &QLineEdit::returnPressed, this, &Tfilmappeform::findTekstEditReturn);

    aSearch = new TAction(this, QStringLiteral("aSearch"), QString(), QStringLiteral("Søg efter mapper og filer"));
    // Searching is offered only while no search runs and both the word and the folder are filled
    // in.
    aSearch->setUpdateRule([this] { return !m_searching && !findTekstEdit->text().isEmpty() && !mappeEdit->text().isEmpty(); });
    connect(aSearch, &QAction::triggered, this, &Tfilmappeform::aSearchExecute);
    searchButton = iconActionButton(this, aSearch, QStringLiteral("edit-find"));
    searchButton->setObjectName(QStringLiteral("searchButton"));

    mapperOverskrift = new QLabel(QStringLiteral("Mapper"), this);
    mapperOverskrift->setObjectName(QStringLiteral("mapperOverskrift"));
    mappeBoxen = namedList(this, QStringLiteral("mappeBoxen"), QStringLiteral("Mapper"));
    filerOverskrift = new QLabel(QStringLiteral("Filer"), this);
    filerOverskrift->setObjectName(QStringLiteral("filerOverskrift"));
    filBoxen = namedList(this, QStringLiteral("filBoxen"), QStringLiteral("Filer"));
    // Thousands of found names: rows of one height are laid out without measuring each.
    mappeBoxen->setUniformItemSizes(true);
    filBoxen->setUniformItemSizes(true);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither list pane can be dragged shut.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(listPane(splitter, mapperOverskrift, mappeBoxen));
    splitter->addWidget(listPane(splitter, filerOverskrift, filBoxen));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(mappeLabel);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(mappeEdit, 1);
    folderRow->addWidget(getDirButton);
    column->addLayout(folderRow);
    column->addWidget(findBar);
    column->addWidget(BarEdit);
    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(findTekstEdit, 1);
    wordRow->addWidget(searchButton);
    column->addLayout(wordRow);
    column->addWidget(splitter, 1);
}

void Tfilmappeform::FormCreate()
{
    createObjecter();
}

// Builds one reopen list for each list box, with its items file in the settings folder. The list's
// clicks and double clicks are routed to the member functions given. Other code uses findDir and
// findFiler, ClearAlt among it, so this must run before any search.
void Tfilmappeform::createObjecter()
{
    const auto make = [this](const QString &file, QListWidget *box, TItemtype type,
                             void (Tfilmappeform::*click)(const QString &, const QString &),
                             void (Tfilmappeform::*doubleClick)(const QString &, const QString &)) {
        auto *list = new TReopenFilerX(this);
        list->Itemfile = Platform::joinPath(Platform::settingsFolder(), file);
        list->ListeBoks = box;
        list->OnDblListeKlik = [this, doubleClick](const QString &caption, const QString &path) {
            (this->*doubleClick)(caption, path);
        };
        list->OnListeKlik = [this, click](const QString &caption, const QString &path) { (this->*click)(caption, path); };
        list->Itemtype = type;
        list->MakeListeMenu();
        return list;
    };
    findDir = make(QStringLiteral("findmapper.txt"), mappeBoxen, TItemtype::itBibliotek,
                   &Tfilmappeform::findDirListeKlik, &Tfilmappeform::findDirDblListeKlik);
    findFiler = make(QStringLiteral("findfiler.txt"), filBoxen, TItemtype::itFil,
                     &Tfilmappeform::findFilerListeKlik, &Tfilmappeform::findFilerDblListeKlik);
}

// Returns path with a separator at its end. A path that already ends in the native separator or in
// '/' comes back unchanged. Example with '/' as separator: "/home" gives "/home/", and "/home/"
// stays as it is.
QString Tfilmappeform::delimKon(const QString &path)
{
    if (path.endsWith(QDir::separator()) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QDir::separator();
}

// Rounds position/total to a whole percent, with halves going to the even number. Example: 3 of 8
// gives 300/8 = 37, rest 4, twice the rest 8 equals total and 37 is odd, so 38%. 1 of 8 gives 12
// with an equal half and stays 12%. 1 of 3 gives 33%. With no total, a walk that ran its course
// shows 100%, otherwise 0%.
QString Tfilmappeform::percentText(qint64 position, qint64 total, bool ranItsCourse)
{
    if (total <= 0)
        return ranItsCourse ? QStringLiteral("100%") : QStringLiteral("0%");
    const qint64 scaled = position * 100;
    qint64 percent = scaled / total;
    const qint64 twiceRest = 2 * (scaled % total);
    if (twiceRest > total || (twiceRest == total && percent % 2 != 0))
        ++percent;
    return QString::number(percent) + QLatin1Char('%');
}

// Letting events in here paints the emptied lists and bar, but it can also deliver a second search
// request, which m_searching turns away.
void Tfilmappeform::ClearAlt()
{
    findDir->DeleteAlleItems();
    findFiler->DeleteAlleItems();
    mapperOverskrift->setText(QStringLiteral("Mapper"));
    filerOverskrift->setText(QStringLiteral("Filer"));
    BarEdit->setText(QStringLiteral("Søg efter"));
    findBar->setValue(0);
    QCoreApplication::processEvents();
}

void Tfilmappeform::aSearchExecute()
{
    // The pending events let in before the walk could ask for a second search inside this one.
    if (m_searching)
        return;
    // This is set before ClearAlt, which processes events, so any request arriving then finds a
    // search already running.
    m_searching = true;
    ClearAlt();
    const QString word = findTekstEdit->text();
    QString folder = mappeEdit->text();
    if (!Platform::folderExists(folder)) {
        showInfo(QStringLiteral("Information:\rMappen eksisterer ikke."));
    } else {
        // The found paths outlive the current folder, against which a relative name resolves.
        if (QDir::isRelativePath(folder))
            folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(folder));
        findElement(folder, word);
    }
    m_searching = false;
}

void Tfilmappeform::findTekstEditReturn()
{
    aSearch->Execute();
}

// The counts rise one at a time and are checked before each entry, so equality catches the moment
// either list reaches the maximum. Both passes then stop.
bool Tfilmappeform::limitReached() const
{
    return m_counts.filesFound == m_maxElementer || m_counts.foldersFound == m_maxElementer;
}

namespace {

// Where a folder entry really lies, the folder holding it really lying at folderReal. Only a link
// needs the file system to tell; asking it for every folder of a big tree costs as much as
// listing the tree.
QString realLocation(const QString &folderReal, const QString &path, const Platform::FolderEntry &entry)
{
    if (entry.link)
        return Platform::realFolderPath(path);
    return folderReal.endsWith(QLatin1Char('/')) ? folderReal + entry.name : folderReal + QLatin1Char('/') + entry.name;
}

} // namespace

// Clears the visited set before each pass, so the walk may enter again the folders the count
// entered. The starting folder's real path is marked first, so a link leading back to it is not
// entered.
QString Tfilmappeform::startWalk(const QString &folder)
{
    m_walkedFolders.clear();
    const QString real = Platform::realFolderPath(folder);
    firstVisit(real);
    return real;
}

// An empty real path is never a first visit, so an entry whose real location comes back empty is
// not entered.
bool Tfilmappeform::firstVisit(const QString &real)
{
    if (real.isEmpty() || m_walkedFolders.contains(real))
        return false;
    m_walkedFolders.insert(real);
    return true;
}

void Tfilmappeform::findElement(const QString &folder, const QString &word)
{
    try {
        BarEdit->setText(QStringLiteral("Undersøger..."));
        // No events are let in during the walk; the text is painted now so that it shows meanwhile.
        BarEdit->repaint();
        m_counts = Counts();
        m_barPosition = 0;
        m_barPace.restart();
        m_ranItsCourse = false;
        m_word = lowerAZ(word);
        // A negative maximum is never equalled, so it sets no limit.
        m_maxElementer = optform ? optform->maxElementer : -1;

        m_listings.clear();
        m_listedEntries = 0;
        {
            // The read-ahead object lives only for the counting pass. Entry paths are joined with
            // the same separator rule as delimKon.
            Platform::FolderListingsAhead ahead(folder, [](const QString &parent, const QString &name) {
                return delimKon(parent) + name;
            });
            getAntal(folder, startWalk(folder), ahead);
        }
        m_counts.total = m_counts.filesBefore + m_counts.foldersBefore;
        // The range is clamped to between 1 and the largest int. A tree with no entries still gets
        // a range of 0 to 1, which the line below fills once the walk has run its course.
        findBar->setRange(0, int(qBound(qint64(1), m_counts.total, qint64(std::numeric_limits<int>::max()))));
        findBar->setValue(0);

        m_ranItsCourse = getInfo(folder, startWalk(folder));
        // The kept listings are freed once the walk has used them.
        m_listings.clear();
        m_listedEntries = 0;
        // Sets the final position, which stepBar may not have shown yet.
        findBar->setValue(int(qMin(m_barPosition, qint64(findBar->maximum()))));

        if (m_counts.foldersExamined > 0)
            mapperOverskrift->setText(QStringLiteral("Der er undersøgt %1:%2 mappenavne")
                                          .arg(m_counts.foldersExamined)
                                          .arg(m_counts.foldersFound));
        if (m_counts.filesExamined > 0)
            filerOverskrift->setText(QStringLiteral("Der er undersøgt %1:%2 filnavne")
                                         .arg(m_counts.filesExamined)
                                         .arg(m_counts.filesFound));
        if (m_counts.total == 0 && m_ranItsCourse)
            findBar->setValue(findBar->maximum());
        showPercent();
    } catch (const std::exception &) {
        showInfo(QStringLiteral("Information:\rDer opstod en ukendt fejl."));
    }
}

// Counts depth first in the same order that getInfo walks, so the kept listings come out front
// first. A listing is kept only while the total kept stays within a million entries. Example: with
// 999,990 entries kept, a listing of 20 is dropped and one of 10 is kept. The walk lists a dropped
// folder again itself.
void Tfilmappeform::getAntal(const QString &folder, const QString &real, Platform::FolderListingsAhead &ahead)
{
    // A listing that broke off is counted as far as it came; the walk that follows reports it.
    const Platform::FolderListing listing = ahead.take(folder);
    constexpr qsizetype keptEntries = 1'000'000;
    if (m_listedEntries + listing.entries.size() <= keptEntries) {
        m_listings.push_back({folder, listing});
        m_listedEntries += listing.entries.size();
    }
    const QString base = delimKon(folder);
    for (const Platform::FolderEntry &entry : listing.entries) {
        if (limitReached())
            return;
        if (entry.folder) {
            ++m_counts.foldersBefore;
            const QString path = base + entry.name;
            if (const QString entryReal = realLocation(real, path, entry); firstVisit(entryReal))
                getAntal(path, entryReal, ahead);
        } else {
            ++m_counts.filesBefore;
        }
    }
}

// Only the front listing is compared. A folder that does not match it is listed fresh, and the
// front stays for a later folder.
Platform::FolderListing Tfilmappeform::takeListing(const QString &folder)
{
    // The walk goes down the tree as the count went, unless a link has come to lead elsewhere.
    if (m_listings.empty() || m_listings.front().folder != folder)
        return Platform::listFolder(folder);
    Platform::FolderListing listing = std::move(m_listings.front().listing);
    m_listings.pop_front();
    return listing;
}

// Returns false only when the limit is reached, and that false goes up through every recursion
// level to stop the whole walk. A folder that cannot be opened returns true, so the walk goes on
// with its siblings. findElement takes true as a walk that ran its course.
bool Tfilmappeform::getInfo(const QString &folder, const QString &real)
{
    const Platform::FolderListing listing = takeListing(folder);
    if (listing.status == Platform::ListingStatus::NotOpened)
        return true;
    const QString base = delimKon(folder);
    try {
        for (const Platform::FolderEntry &entry : listing.entries) {
            if (limitReached())
                return false;
            // Most names of a big tree neither match nor lead further: they cost no copy.
            const bool matches = containsAZ(entry.name, m_word);
            if (entry.folder)
                ++m_counts.foldersExamined;
            else
                ++m_counts.filesExamined;
            // Every entry, matching or not, moves the bar one step, just as the count counted
            // every entry.
            stepBar();
            if (!matches && !entry.folder)
                continue;
            const QString path = base + entry.name;
            if (matches) {
                try {
                    RegisterEle(path, entry);
                } catch (const std::exception &) {
                    // An entry that could not be registered is left out; the walk goes on.
                }
            }
            // A link to a folder is entered as the folder it leads to, unless that folder has been
            // walked already: a link back up the tree would go round in a circle, and a second
            // way into one folder would find its entries twice.
            if (entry.folder) {
                const QString entryReal = realLocation(real, path, entry);
                if (firstVisit(entryReal) && !getInfo(path, entryReal))
                    return false;
            }
        }
        // A listing that broke off is reported only after the entries it did give have been
        // walked.
        if (listing.status == Platform::ListingStatus::Interrupted)
            showInfo(QStringLiteral("Der opstod en fejl.\rVælg eventuelt ny mappe, der skal søges i."));
    } catch (const std::exception &) {
        showInfo(QStringLiteral("Der opstod en fejl.\rVælg eventuelt ny mappe, der skal søges i."));
    }
    return true;
}

// Moves the bar by one entry. The widget is set only when m_barPace.due allows it, so it is not
// set for every entry.
void Tfilmappeform::stepBar()
{
    // The tree may have grown since it was counted; the bar stops at its end.
    if (m_barPosition < m_counts.total) {
        ++m_barPosition;
        if (m_barPace.due(m_barPosition, m_counts.total))
            findBar->setValue(int(m_barPosition));
    }
}

void Tfilmappeform::showPercent()
{
    BarEdit->setText(percentText(m_barPosition, m_counts.total, m_ranItsCourse));
}

// An entry that is neither a folder nor a file is neither listed nor counted. The percentage is
// refreshed after each found name.
void Tfilmappeform::RegisterEle(const QString &path, const Platform::FolderEntry &entry)
{
    // The kind as the folder's listing gave it: asking the file system again for each of
    // thousands of found names would cost as much as the walk.
    if (entry.folder) {
        findDir->InsertItem(path, entry.name, 0);
        ++m_counts.foldersFound;
    } else if (entry.file) {
        findFiler->InsertItem(path, entry.name, 0);
        ++m_counts.filesFound;
    }
    showPercent();
}

void Tfilmappeform::getDirButtonClick()
{
    // Takes the folder currently chosen in the folders-and-files box.
    mappeEdit->setText(mappefilform->dirBox->directory());
}

void Tfilmappeform::mappeEditBeforeDialog()
{
    // Stores the edit's text, which the folder dialog opens at.
    m_dialogStart = mappeEdit->text();
}

void Tfilmappeform::mappeEditBrowseClick()
{
    mappeEditBeforeDialog();
    // An empty result, as from a cancelled dialog, leaves the edit unchanged. A chosen folder is
    // written with native separators.
    const QString chosen = Platform::dialogs().folder(this, m_dialogStart);
    if (!chosen.isEmpty())
        mappeEdit->setText(QDir::toNativeSeparators(chosen));
}

void Tfilmappeform::findDirListeKlik(const QString &, const QString &Filnavn)
{
    // A single click on a found name only reports its full path through nameShown.
    emit nameShown(Filnavn);
}

void Tfilmappeform::findFilerListeKlik(const QString &, const QString &Filnavn)
{
    emit nameShown(Filnavn);
}

void Tfilmappeform::findDirDblListeKlik(const QString &, const QString &Filnavn)
{
    // The folder is checked again, since it may have gone since the search. If it still exists it
    // is opened through the shell's "open" verb.
    if (Platform::folderExists(Filnavn))
        Platform::shell().execute(QStringLiteral("open"), Filnavn, QString(), QString());
    else
        showInfo(QStringLiteral("Information:\rMappen blev ikke fundet."));
}

void Tfilmappeform::findFilerDblListeKlik(const QString &, const QString &Filnavn)
{
    // A file that no longer exists is not opened, and nothing is shown for it.
    if (Platform::fileExists(Filnavn))
        openDispatch()->openwin(Filnavn, QString());
}
