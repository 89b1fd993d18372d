/*
 * Builds the preference pages, keeps them in lists for bulk work and saves them together. The
 * constructor adds icons and stacked pages in step, because changePage turns an icon's row into a
 * page index. getNewLineFillPage makes the line and fill pages and files them in linePages and
 * fillPages, which slotLoadDefault rereads after writing the factory defaults. pagesApplied holds
 * the pages in the order slotApply walks them, and a page left out of it would be shown but not
 * applied.
 */
#include "VTPreferences.h"

#include "FGWPSQLEditorComments.h"
#include "FGWPSQLEditorDefaultLogin.h"
#include "FGWPSQLEditorGeneral.h"
#include "FGWPSQLEditorSQL.h"
#include "FGWPrefFill.h"
#include "FGWPrefFont.h"
#include "FGWPrefHighlight.h"
#include "FGWPrefLine.h"
#include "FGWPrefTitle.h"
#include "FGWSettings.h"
#include "OdixConnection.h"
#include "SQLFileEditorEditorArea.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char kDiagram[] = "/Farrowgate/DDiagram/Defaults/";
const char kEditor[] = "/Farrowgate/SQLFileEditorEditorArea/Defaults/";

// The colours are strings QColor::fromString can read, a name or #rrggbb.
struct FactoryDefault
{
    const char* prefix;
    const char* line;
    const char* fill;
    Qt::BrushStyle style;
};

// Each prefix here is also the prefix of a line and fill page built in the constructor. An added
// kind of object needs its row here as well as in a tab table; without it slotLoadDefault would
// reread that page without resetting it. The diagram's NoBrush stores a colour but paints no fill.
const FactoryDefault kFactoryDefaults[] = {
    {"/Farrowgate/DDiagram/Defaults/", "black", "#0000ff", Qt::NoBrush},
    {"/Farrowgate/PM/Defaults/Table/", "#0000ff", "#00ff00", Qt::SolidPattern},
    {"/Farrowgate/PM/Defaults/View/", "#0000ff", "white", Qt::SolidPattern},
    {"/Farrowgate/PM/Defaults/Reference/", "#0000ff", "#0000ff", Qt::SolidPattern},
    {"/Farrowgate/PM/Defaults/Inherit/", "#0000ff", "#0000ff", Qt::SolidPattern},
    {"/Farrowgate/LM/Defaults/Entity/", "#0000ff", "#9932cc", Qt::SolidPattern},
    {"/Farrowgate/LM/Defaults/AssociativeLink/", "#0000ff", "#9932cc", Qt::SolidPattern},
    {"/Farrowgate/LM/Defaults/Inheritance/", "#0000ff", "#9932cc", Qt::SolidPattern},
    {"/Farrowgate/LM/Defaults/InheritanceLink/", "#0000ff", "#9932cc", Qt::SolidPattern},
    {"/Farrowgate/LM/Defaults/Relationship/", "#0000ff", "white", Qt::SolidPattern},
};

// The tabs of the Physical and Logical pages: tab text and prefix, in tab order.
const char* const kPhysicalTabs[][2] = {{"Table", "/Farrowgate/PM/Defaults/Table/"},
    {"View", "/Farrowgate/PM/Defaults/View/"}, {"Inheritance", "/Farrowgate/PM/Defaults/Inherit/"},
    {"Reference", "/Farrowgate/PM/Defaults/Reference/"}};
// The row positions matter beyond the tabs: logicalOrder in the constructor picks pages by them.
const char* const kLogicalTabs[][2] = {{"Entity", "/Farrowgate/LM/Defaults/Entity/"},
    {"Associative Link", "/Farrowgate/LM/Defaults/AssociativeLink/"},
    {"Inheritance Link", "/Farrowgate/LM/Defaults/InheritanceLink/"},
    {"Inheritance", "/Farrowgate/LM/Defaults/Inheritance/"}, {"Relationship", "/Farrowgate/LM/Defaults/Relationship/"}};

} // namespace

VTPreferences::VTPreferences(QWidget* parent)
    : FGWPropWidget(parent)
{
    setWindowTitle(tr("Application Preferences..."));
    listIcons = new QListWidget(this);
    listIcons->setViewMode(QListView::IconMode);
    listIcons->setIconSize(QSize(32, 32));
    listIcons->setMovement(QListView::Static);
    listIcons->setMaximumWidth(128);
    listIcons->setSpacing(12);
    stackPages = new QStackedWidget(this);
    auto* row = new QHBoxLayout;
    row->addWidget(listIcons, 0);
    row->addWidget(stackPages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);

    // General and Project.
    auto* general = new FGWPSQLEditorGeneral(QStringLiteral("/Farrowgate/Vantorel/Defaults/"), stackPages);
    // The ODBC Administrator command starts the program named here (its settings key is the ODBC
    // classes' own).
    auto* odbc = new FGWPrefFields(QStringLiteral("/Farrowgate/Odix/Defaults/"), general);
    odbc->QWidget::layout()->setContentsMargins(0, 0, 0, 0);
    odbc->addText(QStringLiteral("Administrator"), tr("ODBC Administrator"));
    odbc->addNote(tr("The program that Data Source > ODBC Administrator... starts, by name or path; when "
                     "none is given, ODBCManageDataSourcesQ5 or ODBCManageDataSourcesQ4 is looked for."));
    odbc->addNumber(QStringLiteral("LoginTimeout"), tr("Login time-out (seconds)"), 0,
        int(OdixConnection::maxLoginTimeout), int(OdixConnection::defaultLoginTimeout));
    odbc->addNote(tr("How long a connect waits for the data source to answer; 0 waits until it answers or "
                     "you cancel."));
    if (auto* form = qobject_cast<QFormLayout*>(general->QWidget::layout()))
        form->addRow(odbc);
    addIcon(":/Inf32x32.png", tr("General"), general);
    auto* login = new FGWPSQLEditorDefaultLogin(QStringLiteral("/Farrowgate/SQLConnection/Defaults/"), stackPages);
    addIcon(":/Project32x32.png", tr("Project"), login);

    // Logical and Physical: a line and a fill page per kind of object.
    QList<FGWPropWidget*> physicalPages;
    QList<FGWPropWidget*> logicalPages;
    // Builds one tab per table row and appends its line page and then its fill page, so tab i's
    // pages stand at 2 * i and 2 * i + 1. The count is passed separately because the pointer
    // carries no number of rows.
    auto makeTabs = [this](const char* const (*tabs)[2], int count, QList<FGWPropWidget*>* pages) {
        auto* tabWidget = new QTabWidget(stackPages);
        for (int i = 0; i < count; ++i) {
            FGWPrefLine* line = nullptr;
            FGWPrefFill* fill = nullptr;
            tabWidget->addTab(getNewLineFillPage(QString::fromLatin1(tabs[i][1]), false, &line, &fill),
                tr(tabs[i][0]));
            pages->append(line);
            pages->append(fill);
        }
        return tabWidget;
    };
    // 5 and 4 are the row counts of the two tables and must change with them.
    addIcon(":/LogicalModel32x32.png", tr("Logical"), makeTabs(kLogicalTabs, 5, &logicalPages));
    addIcon(":/PhysicalModel32x32.png", tr("Physical"), makeTabs(kPhysicalTabs, 4, &physicalPages));

    // Diagram.
    auto* diagramTabs = new QTabWidget(stackPages);
    auto* title = new FGWPrefTitle(QString::fromLatin1(kDiagram), diagramTabs);
    auto* font = new FGWPrefFont(QString::fromLatin1(kDiagram), diagramTabs);
    FGWPrefLine* diagramLine = nullptr;
    FGWPrefFill* diagramFill = nullptr;
    diagramTabs->addTab(title, tr("Title"));
    diagramTabs->addTab(font, tr("Font"));
    diagramTabs->addTab(getNewLineFillPage(QString::fromLatin1(kDiagram), true, &diagramLine, &diagramFill),
        tr("Fill && Line")); // "&&" shows one "&" in a tab
    addIcon(":/Diagram32x32.png", tr("Diagram"), diagramTabs);

    // Editor.
    auto* editorTabs = new QTabWidget(stackPages);
    auto* sql = new FGWPSQLEditorSQL(QString::fromLatin1(kEditor), editorTabs);
    auto* highlight = new FGWPrefHighlight(QString(), editorTabs);
    auto* comments = new FGWPSQLEditorComments(QString::fromLatin1(kEditor) + QStringLiteral("Comments/"), editorTabs);
    editorTabs->addTab(sql, tr("Editor"));
    editorTabs->addTab(highlight, tr("Highlight"));
    editorTabs->addTab(comments, tr("Comments"));
    addIcon(":/SQLEditor32x32.png", tr("Editor"), editorTabs);

    // The order in which slotApply applies the pages: Physical Table, View, Inheritance, Reference;
    // Logical Entity, Inheritance, Inheritance Link, Associative Link, Relationship.
    pagesApplied = {sql, highlight, comments, font, diagramFill, diagramLine, title, login, general, odbc};
    pagesApplied += physicalPages;
    const int logicalOrder[] = {0, 3, 2, 1, 4};
    // Picks from the tab order Entity, Associative Link, Inheritance Link, Inheritance,
    // Relationship. The second pass has i = 3, which takes entries 6 and 7, the line and fill of
    // Inheritance.
    for (int i : logicalOrder)
        pagesApplied << logicalPages.at(2 * i) << logicalPages.at(2 * i + 1);

    connect(listIcons, &QListWidget::currentItemChanged, this, &VTPreferences::changePage);
    stackPages->setCurrentIndex(0);

    // One key decides for all ten prefixes: if it is there, nothing is written, so stored choices
    // survive. This comes after the pages are built because slotLoadDefault makes them read the
    // new values.
    FGWSettings settings;
    if (!settings.contains(QStringLiteral("/Farrowgate/DDiagram/Defaults/Fill/Style")))
        slotLoadDefault();
}

// Creates both pages over the same prefix and hands them back through line and fill, which must
// not be null, so the caller can place them in its apply order. fillFirst changes the layout
// alone, not the order of creation.
QWidget* VTPreferences::getNewLineFillPage(
    const QString& prefix, bool fillFirst, FGWPrefLine** line, FGWPrefFill** fill)
{
    auto* page = new FGWPropWidget(stackPages);
    auto* layout = new QVBoxLayout(page);
    *line = new FGWPrefLine(prefix, page);
    *fill = new FGWPrefFill(prefix, page);
    layout->addWidget(fillFirst ? static_cast<QWidget*>(*fill) : *line);
    layout->addWidget(fillFirst ? static_cast<QWidget*>(*line) : *fill);
    layout->addStretch(1);
    linePages << *line;
    fillPages << *fill;
    return page;
}

// Adds the icon and its page together, which keeps the row of the one equal to the index of the
// other. Adding to either alone would make changePage show the wrong page for later icons.
void VTPreferences::addIcon(const char* picture, const QString& text, QWidget* page)
{
    auto* item = new QListWidgetItem(QIcon(QPixmap(QString::fromLatin1(picture))), text, listIcons);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    stackPages->addWidget(page);
}

void VTPreferences::slotApply()
{
    // Read before the loop, because a page may store a new font while it is applied; the
    // comparison afterwards finds out whether one did.
    const QFont editorFont = SQLFileEditorEditorArea::getSettingsFont();
    for (FGWPropWidget* page : std::as_const(pagesApplied))
        page->slotApply();
    // A new editor font goes to the open SQL editors at once, and to those opened from now on.
    if (SQLFileEditorEditorArea::getSettingsFont() != editorFont)
        SQLFileEditorEditorArea::doApplySettingsFont();
}

// Overwrites the stored lines and fills of every prefix in the table at once, without waiting for
// slotApply. Title, font, login and editor settings are left as they are. The writes must come
// before the rereading, or the pages would keep showing the old values.
void VTPreferences::slotLoadDefault()
{
    auto* settings = new FGWSettings;
    // The pen of the factory defaults is solid with width 0 (one device pixel, whatever the zoom).
    QPen pen(Qt::SolidLine);
    pen.setWidth(0);
    QBrush brush;
    for (const FactoryDefault& row : kFactoryDefaults) {
        const QString prefix = QString::fromLatin1(row.prefix);
        pen.setColor(QColor::fromString(QLatin1String(row.line)));
        brush.setColor(QColor::fromString(QLatin1String(row.fill)));
        brush.setStyle(row.style);
        settings->writeLinePrefEntry(prefix, pen);
        settings->writeFillPrefEntry(prefix, brush);
    }
    delete settings;
    for (FGWPrefLine* line : std::as_const(linePages))
        line->readPreferences();
    for (FGWPrefFill* fill : std::as_const(fillPages))
        fill->readPreferences();
}

void VTPreferences::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // current is null when the list loses its current item; the previous one then keeps its page
    // in view.
    QListWidgetItem* item = current ? current : previous;
    if (item)
        stackPages->setCurrentIndex(listIcons->row(item));
}
