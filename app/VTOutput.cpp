/*
 * Builds the find bar and the message pages, and passes signals between the pages and the rest of
 * the program. Find text leaves through signalFind, and a list page's go-to requests are relayed
 * through signalGoTo and signalGoToView. A page announces a changed count with
 * signalWaitingMessages, and the matching slot rewrites its tab title. Changing tabs resets the
 * counts of the page left and the page entered, with pagePrevious remembering the one to reset
 * next time.
 */
#include "VTOutput.h"

#include "FGWListBoxOutput.h"
#include "OdixMessageOutput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

VTOutput::VTOutput(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setRowStretch(1, 10);
    auto* bar = new QGridLayout;
    bar->setSpacing(5);
    // Column 4 stays empty and takes the spare width, which keeps the controls in columns 0 to 3
    // at the left.
    bar->setColumnStretch(4, 10);
    layout->addLayout(bar, 0, 0);

    labelFind = new QLabel(tr("Find"), this);
    editFind = new QLineEdit(this);
    buttonFind = new QPushButton(QIcon(QPixmap(QStringLiteral(":/Find16x16.png"))), QString(), this);
    buttonExpand = new QPushButton(QIcon(QPixmap(QStringLiteral(":/Expand16x16.png"))), QString(), this);
    buttonFind->setMaximumSize(32, 32);
    buttonExpand->setMaximumSize(32, 32);
    buttonExpand->setCheckable(true);
    bar->addWidget(labelFind, 0, 0);
    bar->addWidget(editFind, 0, 1);
    bar->addWidget(buttonFind, 0, 2);
    bar->addWidget(buttonExpand, 0, 3);
    connect(buttonFind, &QPushButton::clicked, this, &VTOutput::slotFind);
    connect(editFind, &QLineEdit::returnPressed, this, &VTOutput::slotFind);
    connect(buttonExpand, &QPushButton::toggled, this, &VTOutput::slotExpand);

    tabsOutput = new QTabWidget(this);
    tabsOutput->setTabPosition(QTabWidget::South);
    tabsOutput->setTabShape(QTabWidget::Triangular);
    layout->addWidget(tabsOutput, 1, 0);

    pageFind = addListPage(":/Find16x16.png", tr("Find"), QString());
    pageGeneral = addListPage(":/Information16x16.png", tr("General"), tr("general messages"));
    pageValidation = addListPage(":/ModelCheck16x16.png", tr("Validation"), tr("output from model validation"));
    pageGeneration = addListPage(":/DatabaseCreate16x16.png", tr("Generation"), tr("script generation messages"));
    pageReverse = addListPage(":/DatabaseReverse16x16.png", tr("Reverse"), tr("reverse engineering messages"));
    pageImport = addListPage(":/ImportData16x16.png", tr("Import"), tr("Import messages"));
    pageODBC = new OdixMessageOutput(tabsOutput);
    pageODBC->setWhatsThis(tr("ODBC messages"));
    tabsOutput->addTab(pageODBC, QIcon(QPixmap(QStringLiteral(":/ODBC16x16.png"))), tr("ODBC"));
    connect(pageODBC, &OdixMessageOutput::signalWaitingMessages, this,
        qOverload<OdixMessageOutput*>(&VTOutput::slotWaitingMessages));

    // Connected after the pages are added, because QTabWidget already emits currentChanged for the
    // first tab. pagePrevious must be set before the index moves to 1: that change runs
    // slotCurrentChanged, which resets Find and General.
    connect(tabsOutput, &QTabWidget::currentChanged, this, &VTOutput::slotCurrentChanged);
    pagePrevious = pageFind;
    tabsOutput->setCurrentIndex(1);
}

VTOutput::~VTOutput() = default;

// Every list page gets its tab and its three connections here; the ODBC page is of another class
// and is wired in the constructor. The returned pointer has to be kept in a member that
// slotWaitingMessages lists, or its title shows no count.
FGWListBoxOutput* VTOutput::addListPage(const char* picture, const QString& text, const QString& help)
{
    auto* page = new FGWListBoxOutput(tabsOutput);
    if (!help.isEmpty())
        page->setWhatsThis(help);
    tabsOutput->addTab(page, QIcon(QPixmap(QString::fromLatin1(picture))), text);
    connect(page, &FGWListBoxOutput::signalGoTo, this, &VTOutput::signalGoTo);
    connect(page, &FGWListBoxOutput::signalGoToView, this, &VTOutput::signalGoToView);
    // slotWaitingMessages has two overloads, so qOverload has to name the one meant.
    connect(page, &FGWListBoxOutput::signalWaitingMessages, this,
        qOverload<FGWListBoxOutput*>(&VTOutput::slotWaitingMessages));
    return page;
}

void VTOutput::slotShowPageFind()
{
    tabsOutput->setCurrentWidget(pageFind);
}

void VTOutput::slotShowPageGeneral()
{
    tabsOutput->setCurrentWidget(pageGeneral);
}

void VTOutput::slotShowPageValidation()
{
    tabsOutput->setCurrentWidget(pageValidation);
}

void VTOutput::slotShowPageGeneration()
{
    tabsOutput->setCurrentWidget(pageGeneration);
}

void VTOutput::slotShowPageReverse()
{
    tabsOutput->setCurrentWidget(pageReverse);
}

void VTOutput::slotShowPageODBC()
{
    tabsOutput->setCurrentWidget(pageODBC);
}

void VTOutput::slotFind()
{
    if (!editFind->text().isEmpty())
        emit signalFind(editFind->text());
}

QList<FGWListBoxOutput*> VTOutput::getExpandingPages() const
{
    return {pageFind, pageGeneral, pageValidation, pageGeneration, pageReverse};
}

void VTOutput::slotExpand(bool bExpand)
{
    for (FGWListBoxOutput* page : getExpandingPages()) {
        if (bExpand)
            page->expandAll();
        else
            page->collapseAll();
    }
}

// Tries both page classes, as they share no base used here. A null page matches neither cast and
// is ignored.
void VTOutput::doResetWaiting(QWidget* page)
{
    if (auto* list = qobject_cast<FGWListBoxOutput*>(page))
        list->setWaitingMessages(0);
    else if (auto* odbc = qobject_cast<OdixMessageOutput*>(page))
        odbc->setWaitingMessages(0);
}

void VTOutput::slotCurrentChanged(int index)
{
    // widget() gives null for index -1, when no tab is left; doResetWaiting copes with that, and
    // pagePrevious then is null too.
    QWidget* page = tabsOutput->widget(index);
    if (pagePrevious)
        doResetWaiting(pagePrevious);
    pagePrevious = page;
    doResetWaiting(page);
}

void VTOutput::slotWaitingMessages(FGWListBoxOutput* page)
{
    // The plain titles are kept here because the tab text is replaced as a whole: three waiting
    // messages turn "Find" into "Find 3", and the next count must not be added to that.
    const QList<QPair<FGWListBoxOutput*, QString>> names = {{pageFind, tr("Find")}, {pageGeneral, tr("General")},
        {pageValidation, tr("Validation")}, {pageGeneration, tr("Generation")}, {pageReverse, tr("Reverse")},
        {pageImport, tr("Import")}};
    for (const auto& entry : names) {
        if (entry.first == page) {
            tabsOutput->setTabText(tabsOutput->indexOf(page),
                entry.second + QLatin1Char(' ') + QString::number(page->getWaitingMessages()));
            return;
        }
    }
}

void VTOutput::slotWaitingMessages(OdixMessageOutput* page)
{
    tabsOutput->setTabText(tabsOutput->indexOf(page), tr("ODBC") + QLatin1Char(' ') + QString::number(page->getWaitingMessages()));
}
