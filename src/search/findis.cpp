/*
 * Runs a text search through the documents of one folder, or of its whole tree, and lists every
 * file it gets hits for in a table. The filter box offers the ticked entries of a file-type list
 * kept in a settings file; that list is edited, reordered and saved on the second tab, which also
 * shows the help page. A search maps the filter choice back to its entry's mask, and in recursive
 * mode first counts the matching files to size the bar. It then hands each matching file to a pool
 * of workers and drains the hits in turn into the table. Rows can then be opened, run, edited,
 * shown in the file manager or removed; the first show after FormCreate loads the type list from
 * the file name FormCreate sets.
 */
#include "search/findis.h"

#include "lists/DirBox.h"
#include "lists/mappefilUnit.h"
#include "opening/FileType.h"
#include "opening/Funktioner.h"
#include "opening/TypeListView.h"
#include "platform/DataFolders.h"
#include "platform/Designs.h"
#include "platform/Dialogs.h"
#include "platform/DocumentSearch.h"
#include "platform/FolderEntries.h"
#include "platform/LineFile.h"
#include "platform/Shell.h"
#include "platform/TextFind.h"
#include "search/SoegeDokument.h"
#include "widgets/Action.h"
#include "widgets/BoxSettings.h"
#include "widgets/Controls.h"
#include "widgets/Globals.h"
#include "widgets/Hints.h"
#include "widgets/infUnit.h"
#include "widgets/ScreenPlace.h"
#include "widgets/spmUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>

namespace {

// The width the box opens with; HentOpt keeps it and restores only the place and the height.
constexpr int designWidth = 760;

// Shown after any search that does not end well, whether no filter line was chosen or memory ran
// out.
const QString unknownError = QStringLiteral("Information:\rDer opstod en ukendt fejl.");
const QString fileNotFound = QStringLiteral("Filen blev ikke fundet.");

// The busy mouse pointer while a search runs; the normal one comes back however it ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer twice for one override.
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Either separator counts, so a path typed with '/' where the native separator is '\' gets no
// second one.
bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

// The extension of a name from its last dot on, dot included; empty without a dot.
QString extensionOf(const QString &name)
{
    // Example: "a.tar.gz" gives ".gz", "notes" gives an empty string, and ".profile" gives the
    // whole name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

// Filled once, before any box exists; it is the list written when the file is missing, the
// fallback when it cannot be read, and what the Standard button restores.
const QStringList Tfindformen::standardTypeList = [] {
    // The search box starts with every type but the last, "Power Shell", ticked.
    QList<FileType> types = textFileTypes();
    // An entry not offered is left out of the filter box until it is ticked in the list view.
    types.last().offered = false;
    return fileTypeLines(types);
}();

Tfindformen::Tfindformen(QWidget *parent)
    : TBox(parent, QStringLiteral("Søg i dokumenter"))
{
    setObjectName(QStringLiteral("findformen"));
    // A dialog frame with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ButtonInfo = pushButton(this, QStringLiteral("ButtonInfo"), QStringLiteral("&Information"));
    ButtonLuk = pushButton(this, QStringLiteral("ButtonLuk"), QStringLiteral("&Luk"));
    auto *heading = new QLabel(QStringLiteral("Søg i dokumenter"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // A font set in pixels reports a negative point size, so it is left as it is rather than
    // scaled.
    if (headingFont.pointSizeF() > 0)
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    dirEdit = new QLineEdit(this);
    dirEdit->setObjectName(QStringLiteral("dirEdit"));
    dirEdit->setAccessibleName(QStringLiteral("Søgemappe"));
    dirEdit->setPlaceholderText(QStringLiteral("Indfør søgemappe"));
    // The browse action sits inside the field, at its trailing end.
    dirBrowse = dirEdit->addAction(Platform::designIcon(QStringLiteral("folder-open")), QLineEdit::TrailingPosition);
    dirBrowse->setObjectName(QStringLiteral("dirBrowse"));
    dirBrowse->setText(QStringLiteral("Vælg søgemappe"));
    setHint(dirBrowse, QStringLiteral("Vælg søgemappe"));
    auto *dirLabel = new QLabel(QStringLiteral("Søgemappe"), this);
    dirLabel->setBuddy(dirEdit);

    pageBog = new QTabWidget(this);
    pageBog->setObjectName(QStringLiteral("pageBog"));
    // The actions must exist before the pages are built: both pages make buttons from them, and
    // the filter page puts two of them in the type list's menu.
    buildActions();
    pageBog->addTab(buildSearchPage(), QStringLiteral("Søg"));
    pageBog->addTab(buildFilterPage(), QStringLiteral("Filtre"));

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(ButtonInfo);
    titleRow->addStretch(1);
    titleRow->addWidget(heading);
    titleRow->addStretch(1);
    titleRow->addWidget(ButtonLuk);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(dirLabel);
    folderRow->addWidget(dirEdit, 1);
    folderRow->addWidget(actionTextButton(this, aAktuelle));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addLayout(titleRow);
    column->addLayout(folderRow);
    column->addWidget(pageBog, 1);

    // The Information button turns to the second tab, where the help page sits beside the type
    // list.
    connect(ButtonInfo, &QPushButton::clicked, this, [this] { pageBog->setCurrentIndex(1); });
    connect(ButtonLuk, &QPushButton::clicked, this, &QWidget::close);
    // Mappe follows every change of the field, typed or set by code, so the search, the browse
    // dialog and the Aktuelle rule all see the field's text.
    connect(dirEdit, &QLineEdit::textChanged, this, [this](const QString &text) { Mappe = text; });
    connect(dirBrowse, &QAction::triggered, this, [this] {
        // The dialog starts at the current folder; an empty answer means it was cancelled, and the
        // field keeps its text.
        const QString folder = Platform::dialogs().folder(this, Mappe);
        if (!folder.isEmpty())
            dirEdit->setText(QDir::toNativeSeparators(folder));
    });
    // HentOpt later sets the place and the height; the width stays.
    resize(designWidth, 580);
}

Tfindformen::~Tfindformen() = default;

void Tfindformen::buildActions()
{
    // Each action gets a rule that decides when it is enabled and a body run when it is triggered;
    // the box is its parent.
    const auto action = [this](const char *name, const QString &caption, const QString &hint,
                               std::function<bool()> rule, std::function<void()> execute) {
        auto *made = new TAction(this, QString::fromLatin1(name), caption, hint);
        made->setUpdateRule(std::move(rule));
        connect(made, &QAction::triggered, this, std::move(execute));
        return made;
    };
    // The commands that act on one document need exactly one selected row.
    const auto oneRow = [this] { return selectedRows().size() == 1; };

    // Enabled only between searches and while there is text to look for.
    AfindBib = action("AfindBib", QStringLiteral("Find i bibliotek"), QStringLiteral("Find i alle filer i valgte bibliotek"),
                      [this] { return !m_searching && !EditFind->currentText().isEmpty(); },
                      [this] { AfindBibExecute(); });
    // Enabled while the field holds an existing folder; the body takes the browse box's folder
    // instead, and leaves the field as it is when that folder does not exist.
    aAktuelle = action("aAktuelle", QStringLiteral("Aktuelle"), QStringLiteral("Sæt aktuelle mappe som søgemappe"),
                       [this] { return Platform::folderExists(Mappe); }, [this] {
                           const QString folder = mappefilform->dirBox->directory();
                           if (Platform::folderExists(folder)) {
                               Mappe = folder;
                               dirEdit->setText(folder);
                           }
                       });
    AopenAll = action("AopenAll", QStringLiteral("Åben alle"), QStringLiteral("Åben alle valgte dokumenter"),
                      [this] { return !selectedRows().isEmpty(); }, [this] {
                          // The rows are taken first: opening a document may show a question, and
                          // the user's selection must not change under the loop.
                          QStringList paths;
                          // selectedRows is sorted, so the documents open in table order.
                          for (int row : selectedRows())
                              paths << rowPath(row);
                          for (const QString &path : paths)
                              if (Platform::fileExists(path))
                                  openDispatch()->openwin(path, QString());
                      });
    AvisValgte = action("AvisValgte", QStringLiteral("Åben"), QStringLiteral("Åben valgte dokument"), oneRow, [this] {
        const QList<int> rows = selectedRows();
        // The count is checked again here because the enabled state can lag behind the selection.
        if (rows.size() == 1)
            showRow(rows.first());
    });
    ArunValgte = action("ArunValgte", QStringLiteral("Kør"), QStringLiteral("Kør valgte dokument hvis muligt"), oneRow,
                        [this] { openSelectedWithShell(false); });
    AeditValgte = action("AeditValgte", QStringLiteral("Rediger"),
                         QStringLiteral("Åben valgte fil til redigering, hvis muligt"), oneRow,
                         [this] { openSelectedWithShell(true); });
    aFind = action("aFind", QStringLiteral("Find"), QStringLiteral("Vis valgte i Stifinder"), oneRow,
                   [this] { aFindExecute(); });
    Afjern = action("Afjern", QStringLiteral("Fjern valgte"), QStringLiteral("Fjern det i listen valgte element"),
                    [this] { return findisRows->rowCount() > 0 && !selectedRows().isEmpty(); }, [this] { AfjernExecute(); });
    AsletAlt = action("AsletAlt", QStringLiteral("Ryd listen"), QStringLiteral("Fjern alle fundne elementer"),
                      [this] { return findisRows->rowCount() > 0; }, [this] { AsletAltExecute(); });

    // Up needs a row below the top; down needs one above the bottom. Example: with five rows, row
    // 4 can go up but not down, row 0 down but not up.
    Aop = action("Aop", QStringLiteral("Flyt valgte op"), QStringLiteral("Flyt valgte filtype op i listen"),
                 [this] { return selectedType() > 0; }, [this] { moveType(-1); });
    Aned = action("Aned", QStringLiteral("Flyt valgte ned"), QStringLiteral("Flyt valgte filtype ned i listen"), [this] {
        const int row = selectedType();
        return row >= 0 && row < typeliste->topLevelItemCount() - 1;
    }, [this] { moveType(1); });
    // The button shows only its image; the caption is what shows where the desktop has none.
    aInsertNew = action("aInsertNew", QStringLiteral("Indfør"), QStringLiteral("Indfør i listen"),
                        [this] { return !tekstedit->text().isEmpty() && !typeedit->text().isEmpty(); },
                        [this] { aInsertNewExecute(); });
    // Enabled only for rows after the first, matching the check in aSletValgteExecute.
    aSletValgte = action("aSletValgte", QStringLiteral("Slet valgte"), QString(),
                         [this] { return selectedType() > 0; }, [this] { aSletValgteExecute(); });
}

QWidget *Tfindformen::buildSearchPage()
{
    auto *page = new QWidget(pageBog);
    page->setObjectName(QStringLiteral("soegSide"));

    filterBoks = new QComboBox(page);
    filterBoks->setObjectName(QStringLiteral("filterBoks"));
    filterBoks->setAccessibleName(QStringLiteral("Filtype filter"));
    auto *filterLabel = new QLabel(QStringLiteral("Filtype filter"), page);
    filterLabel->setBuddy(filterBoks);

    EditFind = new QComboBox(page);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setAccessibleName(QStringLiteral("Søg efter"));
    EditFind->setEditable(true);
    // The history grows only by searches, never by Enter in the field.
    EditFind->setInsertPolicy(QComboBox::NoInsert);
    // The history holds texts that differ only in letter case as entries of their own. Matched
    // ignoring case, the field would take the first such entry's text in place of the typed one
    // whenever it loses the focus.
    EditFind->completer()->setCaseSensitivity(Qt::CaseSensitive);
    EditFind->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *findLabel = new QLabel(QStringLiteral("Søg efter"), page);
    findLabel->setBuddy(EditFind);
    Button1 = new QToolButton(page);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("#"));
    Button1->setAccessibleName(QStringLiteral("Ryd find- listen"));
    setHint(Button1, QStringLiteral("Ryd find- listen"));

    Check1 = new QCheckBox(QStringLiteral("Kun hele ord"), page);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Forskel på store og små bogstaver"), page);
    Check2->setObjectName(QStringLiteral("Check2"));
    countdis = new QLabel(QStringLiteral("0"), page);
    countdis->setObjectName(QStringLiteral("countdis"));
    rekursivCheck = new QCheckBox(QStringLiteral("Rekursivt"), page);
    rekursivCheck->setObjectName(QStringLiteral("rekursivCheck"));
    setHint(rekursivCheck, QStringLiteral("Søg også i mappers undermapper"));

    findis = new QTableView(page);
    findis->setObjectName(QStringLiteral("findis"));
    findis->setAccessibleName(QStringLiteral("Fundne"));
    // The model is parented to the table, so it goes with it.
    findisRows = new THitList(findis);
    findis->setModel(findisRows);
    findis->setShowGrid(true);
    findis->setWordWrap(false);
    findis->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected for Åben alle and Fjern; the one-document commands are then
    // disabled.
    findis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    findis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findis->verticalHeader()->hide();
    // Each row is the font's line height plus four pixels.
    findis->verticalHeader()->setDefaultSectionSize(findis->fontMetrics().height() + 4);
    findis->horizontalHeader()->setSectionsClickable(false);
    findis->horizontalHeader()->setStretchLastSection(true);
    findis->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    findis->setColumnWidth(0, 320);

    mappeLabel = new QLabel(QStringLiteral("Mapper"), page);
    mappeLabel->setObjectName(QStringLiteral("mappeLabel"));
    filLabel = new QLabel(QStringLiteral("Filer"), page);
    filLabel->setObjectName(QStringLiteral("filLabel"));
    findBar = new QProgressBar(page);
    findBar->setObjectName(QStringLiteral("findBar"));
    findBar->setTextVisible(false);
    // Never a range of nothing: that would show as a bar that is forever busy.
    findBar->setRange(0, 1);
    findBar->setValue(0);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterBoks, 1);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(EditFind, 1);
    findRow->addWidget(Button1);
    findRow->addWidget(actionPushButton(page, AfindBib));
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(Check1);
    optionRow->addWidget(Check2);
    optionRow->addStretch(1);
    optionRow->addWidget(new QLabel(QStringLiteral("Fundne:"), page));
    optionRow->addWidget(countdis);
    optionRow->addStretch(1);
    optionRow->addWidget(rekursivCheck);
    auto *buttonRow = new QHBoxLayout;
    // The seven result commands each get a text button, in this order.
    for (TAction *command : {Afjern, AsletAlt, AopenAll, AvisValgte, ArunValgte, AeditValgte, aFind})
        buttonRow->addWidget(actionTextButton(page, command));
    buttonRow->addStretch(1);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(mappeLabel);
    bottomRow->addSpacing(12);
    bottomRow->addWidget(filLabel);
    bottomRow->addSpacing(12);
    bottomRow->addWidget(findBar, 1);

    auto *column = new QVBoxLayout(page);
    column->addLayout(filterRow);
    column->addLayout(findRow);
    column->addLayout(optionRow);
    column->addWidget(findis, 1);
    column->addLayout(buttonRow);
    column->addLayout(bottomRow);

    connect(Button1, &QToolButton::clicked, this, [this] {
        // Only the history goes; what stands in the field stays.
        const QString text = EditFind->currentText();
        EditFind->clear();
        // Clearing an editable drop-down also empties its field, so the saved text is written
        // back.
        EditFind->setEditText(text);
    });
    // Enter is taken before the drop-down sees it. A key arrives at the drop-down itself (its field
    // hands the focus on to it), which passes the key to its field behind any filter and then on
    // to the box; and it would replace the typed text by a history entry that differs from it
    // only in letter case.
    EditFind->installEventFilter(this);
    // A double click opens the document just as Åben does.
    connect(findis, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { showRow(index.row()); });
    return page;
}

QWidget *Tfindformen::buildFilterPage()
{
    auto *page = new QSplitter(Qt::Horizontal, pageBog);
    page->setObjectName(QStringLiteral("filterSide"));
    // Neither pane can be dragged shut.
    page->setChildrenCollapsible(false);
    auto *typesPane = new QWidget(page);

    auto *explanation =
        new QLabel(QStringLiteral("Afkryds filtyper der skal være tilgængelige i Filterboksen."), typesPane);
    explanation->setWordWrap(true);

    typeliste = newTypeListView(typesPane, 180);
    typeliste->setColumnWidth(1, 60);
    typeliste->header()->setSectionsClickable(false);
    // The list's context menu carries the two moves, as the file type box's does.
    typeliste->setContextMenuPolicy(Qt::ActionsContextMenu);
    typeliste->addActions({Aop, Aned});

    tekstedit = new QLineEdit(typesPane);
    tekstedit->setObjectName(QStringLiteral("tekstedit"));
    tekstedit->setAccessibleName(QStringLiteral("Tekst"));
    typeedit = new QLineEdit(typesPane);
    typeedit->setObjectName(QStringLiteral("typeedit"));
    typeedit->setAccessibleName(QStringLiteral("Type"));
    auto *textLabel = new QLabel(QStringLiteral("Tekst"), typesPane);
    textLabel->setBuddy(tekstedit);
    auto *typeLabel = new QLabel(QStringLiteral("Type"), typesPane);
    typeLabel->setBuddy(typeedit);

    standardKnap = pushButton(typesPane, QStringLiteral("standardKnap"), QStringLiteral("Standard"));
    setHint(standardKnap, QStringLiteral("Slet nuværende liste og hent standardlisten, der automatisk gemmes"));
    saveknap = pushButton(typesPane, QStringLiteral("saveknap"), QStringLiteral("Gem"));
    // Saving keeps the box open: the list is the box's own and is often edited and tried at once.
    setHint(saveknap, QStringLiteral("Gem listen"));
    // There is nothing to save until the list is changed.
    saveknap->setEnabled(false);

    auto *moveRow = new QHBoxLayout;
    moveRow->addWidget(iconActionButton(typesPane, Aop, QStringLiteral("go-up")));
    moveRow->addWidget(iconActionButton(typesPane, Aned, QStringLiteral("go-down")));
    moveRow->addStretch(1);

    auto *entryGrid = new QGridLayout;
    entryGrid->addWidget(textLabel, 0, 0);
    entryGrid->addWidget(typeLabel, 0, 1);
    entryGrid->addWidget(tekstedit, 1, 0);
    entryGrid->addWidget(typeedit, 1, 1);
    entryGrid->addWidget(iconActionButton(typesPane, aInsertNew, QStringLiteral("list-add")), 1, 2);
    entryGrid->setColumnStretch(0, 3);
    entryGrid->setColumnStretch(1, 2);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(actionTextButton(typesPane, aSletValgte));
    buttonRow->addStretch(1);
    buttonRow->addWidget(standardKnap);
    buttonRow->addWidget(saveknap);

    auto *column = new QVBoxLayout(typesPane);
    column->addWidget(explanation);
    column->addLayout(moveRow);
    column->addWidget(typeliste, 1);
    column->addLayout(entryGrid);
    column->addLayout(buttonRow);

    WebBrowser1 = new QTextBrowser(page);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Hjælp"));
    page->addWidget(typesPane);
    page->addWidget(WebBrowser1);
    // The help browser takes any width beyond what the type pane needs.
    page->setStretchFactor(1, 1);

    // Return in the type field adds the entry, as the add button does.
    connect(typeedit, &QLineEdit::returnPressed, this, [this] {
        aInsertNew->Execute();
    });
    connect(standardKnap, &QPushButton::clicked, this, &Tfindformen::standardKnapClick);
    connect(saveknap, &QPushButton::clicked, this, &Tfindformen::saveknapClick);
    return page;
}

bool Tfindformen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the drop-down never sees it; every other event takes
        // the normal way.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AfindBib->Execute();
            return true;
        }
    }
    return TBox::eventFilter(watched, event);
}

void Tfindformen::FormCreate()
{
    // The list itself is loaded on the next show, which opstart marks.
    filliste.clear();
    typelistenavn = Platform::joinPath(Platform::settingsFolder(), QStringLiteral("Filtertyper.txt"));
    saveknap->setEnabled(false);
    // Makes the next show load the type list and set the start folder.
    opstart = true;
    setWindowTitle(QStringLiteral("Søg i dokumenter"));
    optFilnavn = Platform::joinPath(Platform::settingsFolder(), QStringLiteral("Findis.txt"));
    HentOpt();
    const QString helpPage =
        Platform::joinPath(Platform::informationFolder(), QStringLiteral("Find i dokumenter2.html"));
    // Without the help page, the browser shows where it was looked for.
    if (QFileInfo(helpPage).isFile())
        WebBrowser1->setSource(QUrl::fromLocalFile(helpPage));
    else
        WebBrowser1->setPlainText(QStringLiteral("Hjælpesiden blev ikke fundet:\n") + helpPage);
}

void Tfindformen::HentOpt()
{
    // The width is the design's; the file keeps the place and the height only.
    readSettings(optFilnavn, {3, false, false, SettingsRules::Fallback::Defaults},
                 [this] {
                     // The place and height used when saved ones are not taken.
                     move(20, 40);
                     resize(width(), 580);
                 },
                 [this](SettingsLines &lines) {
                     // The three numbers are read in the order GemOpt writes them: left, top,
                     // height.
                     const int left = lines.integer();
                     move(left, y());
                     const int top = lines.integer();
                     move(x(), top);
                     const int h = lines.integer();
                     resize(width(), h);
                 });
    // Applied to the place whether it was read or set by default.
    keepOnScreen(*this);
}

void Tfindformen::GemOpt()
{
    // Writes left, top and height, the order HentOpt reads them back.
    SettingsWriter().integer(x()).integer(y()).integer(height()).write(optFilnavn);
}

void Tfindformen::FormClose()
{
    GemOpt();
}

void Tfindformen::showEvent(QShowEvent *event)
{
    TBox::showEvent(event);
    // Only the first show after FormCreate loads; later shows keep the list, the folder and any
    // unsaved edits.
    if (!opstart)
        return;
    opstart = false;
    HentTypeliste();
    LoadTypeliste();
    // The browse box is asked only when it exists; otherwise the root is used.
    const QString current = mappefilform ? mappefilform->dirBox->directory() : QString();
    // Where the browse box shows no folder, the search starts at the top of the file system.
    Mappe = Platform::folderExists(current) ? current : QDir::toNativeSeparators(QDir::rootPath());
    dirEdit->setText(Mappe);
    // Filling the list view does not count as an unsaved change.
    saveknap->setEnabled(false);
}

// ---- The filter list ----

void Tfindformen::HentTypeliste()
{
    // Three cases: a missing file gets the standard list written to it; a readable one gives its
    // lines; an unreadable one gives the standard list and is left untouched.
    if (!QFileInfo::exists(typelistenavn)) {
        makeTypeliste();
    } else if (const std::optional<QStringList> lines = Platform::readLines(typelistenavn, &m_typelisteEncoding)) {
        filliste = *lines;
    } else {
        // A file that is there but cannot be read is not overwritten: the standard list serves
        // for this run and the user's own list stays on the disk.
        filliste = standardTypeList;
    }
    // The filter box is refilled in all three cases.
    LoadFilterBoks();
}

void Tfindformen::makeTypeliste()
{
    filliste = standardTypeList;
    writeUserFile(typelistenavn, filliste, m_typelisteEncoding);
}

void Tfindformen::LoadTypeliste()
{
    // The list view shows every entry, ticked or not.
    showTypeRows(typeliste, readFileTypes(filliste));
}

void Tfindformen::LoadFilterBoks()
{
    filterBoks->clear();
    // Only ticked entries appear, each as text and mask, for example "Tekst (*.txt)".
    for (const FileType &type : readFileTypes(filliste))
        if (type.offered)
            filterBoks->addItem(type.text + QStringLiteral(" (") + type.mask + QLatin1Char(')'));
    // Every entry shows when dropped down, without a scroll bar.
    filterBoks->setMaxVisibleItems(filterBoks->count());
    // With no ticked entries there is no choice, and chosenEntry then gives -1.
    filterBoks->setCurrentIndex(filterBoks->count() > 0 ? 0 : -1);
}

void Tfindformen::GemTypeliste()
{
    // The list is taken from the list view, so ticks, order, and added and deleted rows all go in.
    filliste = fileTypeLines(typeRows(typeliste));
    const bool written = writeUserFile(typelistenavn, filliste, m_typelisteEncoding);
    LoadFilterBoks();
    // A list that could not be written stays marked, so that saving can be tried again.
    saveknap->setEnabled(!written);
}

void Tfindformen::typelisteAdd(const QString &aTekst, const QString &aType, bool check)
{
    typeliste->addTopLevelItem(newTypeRow({aTekst, aType, check}));
}

int Tfindformen::selectedType() const
{
    const QList<QTreeWidgetItem *> selected = typeliste->selectedItems();
    // Only the first selected row counts; -1 when none is selected.
    return selected.isEmpty() ? -1 : typeliste->indexOfTopLevelItem(selected.first());
}

void Tfindformen::moveType(int step)
{
    // The enabled state is brought up to date only when the program is idle; a move past either
    // end is ignored.
    const int from = selectedType();
    // Example: row 3 moved up gives 2; row 0 moved up gives -1, and nothing happens.
    const int to = from + step;
    if (from < 0 || to < 0 || to >= typeliste->topLevelItemCount())
        return;
    moveTypeRow(typeliste, from, to);
    // With the selection gone, both move commands wait for a new choice.
    typeliste->clearSelection();
    typeliste->setCurrentItem(nullptr);
    saveknap->setEnabled(true);
}

void Tfindformen::aInsertNewExecute()
{
    if (tekstedit->text().isEmpty() || typeedit->text().isEmpty())
        return;
    // The type passes through normalisedMask before it is stored, and the new row comes ticked at
    // the end of the list.
    typelisteAdd(tekstedit->text(), normalisedMask(typeedit->text()), true);
    typeliste->scrollToItem(typeliste->topLevelItem(typeliste->topLevelItemCount() - 1));
    tekstedit->clear();
    typeedit->clear();
    // The focus goes back to the text field, ready for the next entry.
    tekstedit->setFocus();
    saveknap->setEnabled(true);
}

void Tfindformen::aSletValgteExecute()
{
    const int index = selectedType();
    if (index < 0) {
        showInfo(QStringLiteral("Der er ikke valgt en filtype!"));
        return;
    }
    // The first entry stays; the command is offered only for the others.
    if (index == 0)
        return;
    QTreeWidgetItem *row = typeliste->topLevelItem(index);
    if (!ask(QStringLiteral("Skal filtypen:\r") + row->text(0) + QLatin1Char('\r')
             + QStringLiteral("slettes permanent?")))
        return;
    // Deleting the item takes its row out of the list view; nothing reaches the file until Gem.
    delete row;
    saveknap->setEnabled(true);
}

void Tfindformen::standardKnapClick()
{
    if (!ask(QStringLiteral("Der vil muligvist blive fjernet typer, der er indført senere!\r"
                            "Skal standardlisten hentes alligevel?")))
        return;
    // The standard list is written at once; Gem stays enabled only when that write failed.
    filliste = standardTypeList;
    const bool written = writeUserFile(typelistenavn, filliste, m_typelisteEncoding);
    LoadTypeliste();
    LoadFilterBoks();
    saveknap->setEnabled(!written);
}

void Tfindformen::saveknapClick()
{
    GemTypeliste();
}

// ---- The search ----

QString Tfindformen::delimKon(const QString &path)
{
    // Example: "C:\Data" gives "C:\Data\" where the native separator is '\'; "/home/a/" is
    // returned unchanged.
    return endsWithSeparator(path) ? path : path + QDir::separator();
}

void Tfindformen::InsertInDis(std::unique_ptr<TFileHits> file)
{
    // The table takes over the file's hits.
    findisRows->append(std::move(file));
}

void Tfindformen::InsertInRulliste()
{
    const QString text = EditFind->currentText();
    // The history takes only exact, case-sensitive texts, so "Word" and "word" become two entries;
    // an empty field adds nothing.
    if (text.isEmpty() || EditFind->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    EditFind->addItem(text);
    // The typed text is set back in the field after the add.
    EditFind->setEditText(text);
}

int Tfindformen::chosenEntry() const
{
    // The filter box shows the ticked entries of the saved list, so its choice is counted in that
    // list: ticks changed in the list view and not saved yet never make a search use a type the
    // filter box does not show.
    const int chosen = filterBoks->currentIndex();
    if (chosen < 0)
        return -1;
    const QList<FileType> types = readFileTypes(filliste);
    int ticked = -1;
    // Example: entries ticked, not ticked, ticked, with the box on its second line (1). Entry 0
    // counts as 0, entry 1 is skipped, and entry 2 counts as 1 and is returned.
    for (qsizetype i = 0; i < types.size(); ++i)
        if (types.at(i).offered && ++ticked == chosen)
            return int(i);
    // -1 when the box's line has no matching ticked entry.
    return -1;
}

void Tfindformen::AfindBibExecute()
{
    // Pending events run once during a search; a second press then must not start another.
    if (m_searching)
        return;
    bool succeeded = false;
    {
        // m_searching stays true for this block and becomes false again however it is left,
        // exceptions included.
        const QScopedValueRollback<bool> searching(m_searching, true);
        const BusyPointer busy;
        // Only running out of memory is caught here; it shows as the unknown error.
        try {
            succeeded = runSearch();
        } catch (const std::bad_alloc &) {
            succeeded = false;
        }
        // The pool, the folder list and the walked set are dropped after every search, so the
        // names of a large tree do not stay held.
        RE.reset();
        mappeSL.clear();
        m_walkedFolders.clear();
    }
    // runSearch also returns false when no filter line is chosen, so that case shows the same
    // message.
    if (!succeeded)
        showInfo(unknownError);
}

bool Tfindformen::runSearch()
{
    const int entry = chosenEntry();
    if (entry < 0)
        return false;
    searchMaskIndex = entry;
    // The mask is taken from the saved list by the entry's own index.
    searchMask = readFileTypes(filliste).at(entry).mask;

    findisRows->clear();
    countdis->clear();
    mappeLabel->clear();
    filLabel->clear();
    findBar->setValue(0);
    // The cleared table and labels are painted before the walk keeps the event loop busy.
    QCoreApplication::processEvents();

    // Each search gets a fresh pool built from the word and the two options.
    RE = std::make_unique<TDocumentSearchPool>(EditFind->currentText(),
                                               Platform::FindFlags{Check1->isChecked(), Check2->isChecked()});
    m_barPosition = 0;
    m_barPace.restart();
    if (rekursivCheck->isChecked()) {
        mappeSL.clear();
        m_walkedFolders.clear();
        // The start folder is marked as walked first, so a link inside the tree that leads back to
        // it is not followed.
        if (const QString real = Platform::realFolderPath(Mappe); !real.isEmpty())
            m_walkedFolders.insert(real);
        int folderCount = 0;
        int fileCount = 0;
        // The counts cover only the subfolders, not the start folder; the file count sizes the
        // bar.
        getAntal(Mappe, folderCount, fileCount);
        mappeLabel->setText(QStringLiteral("Mapper: ") + QString::number(folderCount));
        filLabel->setText(QStringLiteral("Filer: ") + QString::number(fileCount));
        m_barMaximum = fileCount;
        // Example: no matching files give a range of 0 to 1, not the busy 0 to 0.
        findBar->setRange(0, qMax(1, fileCount));
        findBar->setValue(0);
        // The start folder comes first, then each subfolder in the order getAntal found it.
        FindSD(Mappe);
        for (const QString &folder : std::as_const(mappeSL))
            FindSD(delimKon(folder));
        mappeSL.clear();
        // Waits for every file still pending.
        takeFound(0);
        // The last steps may not have been painted; the bar's final position is set here.
        findBar->setValue(m_barPosition);
    } else {
        // Only the start folder is searched, and the bar is not moved.
        FindSD(Mappe);
        takeFound(0);
    }
    countdis->setText(QString::number(findisRows->rowCount()));
    // The text joins the history only after a search has run to its end.
    InsertInRulliste();
    return true;
}

void Tfindformen::getAntal(const QString &folder, int &folderCount, int &fileCount)
{
    const QString base = delimKon(folder);
    for (const Platform::FolderEntry &entry : Platform::listFolder(folder).entries) {
        const QString path = base + entry.name;
        if (entry.folder) {
            // A link back up the tree (or to a folder already walked) would be walked for ever,
            // or its files searched twice.
            const QString real = Platform::realFolderPath(path);
            if (m_walkedFolders.contains(real))
                continue;
            // Marked before the descent, so a link further down that leads back here is skipped.
            m_walkedFolders.insert(real);
            ++folderCount;
            // Depth first: a folder comes before its own subfolders, and those before its next
            // sibling.
            mappeSL.append(path);
            getAntal(path, folderCount, fileCount);
        } else if (sameTextAZ(QLatin1Char('*') + extensionOf(entry.name), searchMask)) {
            ++fileCount;
        }
    }
}

void Tfindformen::FindSD(const QString &folder)
{
    // A folder that is gone since the count is passed over.
    if (!Platform::folderExists(folder))
        return;
    // FTekst holds the field's text as it is at each folder.
    FTekst = EditFind->currentText();
    if (FTekst.isEmpty())
        return;
    FindDokumenter(folder);
}

void Tfindformen::FindDokumenter(const QString &folder)
{
    const QString base = delimKon(folder);
    // Only files whose names match the mask through fileMaskMatches are handed on.
    for (const Platform::FolderEntry &entry : Platform::listFolder(base).entries)
        if (entry.file && Platform::fileMaskMatches(searchMask, entry.name))
            InsertInList(base + entry.name);
}

void Tfindformen::stepBar()
{
    // Steps past the counted maximum are ignored, so the bar never runs over its range.
    if (m_barPosition >= m_barMaximum)
        return;
    ++m_barPosition;
    // The bar is repainted only when the pace says so; stepping stays cheap for many small files.
    if (m_barPace.due(m_barPosition, m_barMaximum))
        findBar->setValue(m_barPosition);
}

// When the pool is full, takeFound is given one less than the pending count, so it takes exactly
// one result and frees a slot for this file.
void Tfindformen::InsertInList(const QString &path)
{
    // The file is read on a worker; its hits come back in turn. A file that cannot be read is
    // passed over alone: the rest of its folder is still searched.
    if (RE->full())
        takeFound(RE->pending() - 1);
    RE->add(path);
}

void Tfindformen::takeFound(qsizetype keepPending)
{
    // Results come out one by one until only keepPending remain; 0 drains the pool.
    while (RE->pending() > keepPending) {
        std::unique_ptr<TFileHits> file = RE->takeNext();
        // In recursive mode every file taken steps the bar, whether it yields a row or not.
        if (rekursivCheck->isChecked())
            stepBar();
        // A file that yields no result adds no row.
        if (file)
            InsertInDis(std::move(file));
    }
}

// ---- The result list ----

QList<int> Tfindformen::selectedRows() const
{
    QList<int> rows;
    // Sorted, so the rows come in table order whichever way they were picked.
    for (const QModelIndex &index : findis->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString Tfindformen::rowPath(int row) const
{
    // Column 0 holds the document's path.
    return findisRows->index(row, 0).data().toString();
}

void Tfindformen::showRow(int row)
{
    const QString path = rowPath(row);
    if (!Platform::fileExists(path)) {
        showInfo(fileNotFound);
        return;
    }
    // The third column's text is passed with searchPageWanted after the document opens.
    const QString line = findisRows->index(row, 2).data().toString();
    openDispatch()->openwin(path, QString());
    emit searchPageWanted(line);
}

void Tfindformen::openSelectedWithShell(bool forRedigering)
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const QString path = rowPath(rows.first());
    // The same path is run or opened for editing, according to forRedigering.
    if (Platform::fileExists(path))
        openDispatch()->OpenFilen(path, forRedigering);
    else
        showInfo(fileNotFound);
}

void Tfindformen::aFindExecute()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const QString path = rowPath(rows.first());
    // When the file is gone, the folder is left empty and the check below decides what happens.
    const QString folder = Platform::fileExists(path) ? QDir::toNativeSeparators(QFileInfo(path).absolutePath()) : QString();
    if (Platform::folderExists(folder))
        Platform::shell().execute(QStringLiteral("open"), folder, QString(), QString());
    else
        showInfo(QStringLiteral("Fejlinformation:\rMappen blev ikke fundet."));
}

void Tfindformen::AfjernExecute()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Only the topmost selected row is removed.
    const int row = rows.first();
    findisRows->removeRow(row);
    countdis->setText(QString::number(findisRows->rowCount()));
    // Example: with three rows and row 2 removed, two remain and row 1 is selected; removing the
    // only row selects nothing.
    const int next = row < findisRows->rowCount() ? row : row - 1;
    if (next >= 0)
        findis->selectionModel()->setCurrentIndex(findisRows->index(next, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void Tfindformen::AsletAltExecute()
{
    findisRows->clear();
    // Clearing the list also empties the search field; the history stays.
    EditFind->setEditText(QString());
    countdis->setText(QStringLiteral("0"));
}
