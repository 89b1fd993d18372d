// The main window's frame: construction, the document area and docks, the workspace, the status
// bar, the window settings, closing and the progress slots.

#include "Vantorel.h"

#include "DPanner.h"
#include "FGWListBoxOutput.h"
#include "FGWListViewODBC.h"
#include "FGWPropEditor.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCEditor.h"
#include "OdixMessageOutput.h"
#include "SQLFileEditor.h"
#include "TabWidget.h"
#include "VTBrowser.h"
#include "VTFind.h"
#include "VTFindExtension.h"
#include "VTOutput.h"
#include "VTWorkspace.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QProcess>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace {

const char* const kSettingsGroup = "MainWindow";

} // namespace

Vantorel::Vantorel()
    : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("Vantorel"));
    resize(600, 480);
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/Vantorel48x48.png"))));

    createImages();
    createActions();
    createWorkArea();
    createMenus();
    createToolBars();
    createStatusBar();

    disconnectEditor(nullptr);

    restoreSettings();
    loadFormatDefaults();

    QTimer::singleShot(500, this, &Vantorel::checkForUpdates);
}

Vantorel::~Vantorel()
{
    saveSettings();
    bTearingDown = true;
    // The Validation page goes with the window: it need not forget, one by one, the objects that
    // the workspace takes with it.
    disconnect(workspace, nullptr, output->pageValidation, nullptr);
    // The workspace closes its editors, which live in the document area: it goes before the
    // window's children.
    delete workspace;
    workspace = nullptr;
    // The document area goes while the window is whole: the ends of its editors still reach
    // the window, which leaves them with the no-editor state.
    disconnect(tabWidget, nullptr, this, nullptr);
    disconnect(dockPanner, nullptr, this, nullptr);
    delete tabWidget;
    tabWidget = nullptr;
    delete mdiArea;
    mdiArea = nullptr;
    delete helpProcess;
    helpProcess = nullptr;
}

VTOutput* Vantorel::getOutput()
{
    return output;
}

void Vantorel::createWorkArea()
{
    mdiArea = new QMdiArea(this);
    tabWidget = new hkwidgets::TabWidget(this);
    tabWidget->setTabViewStyle(1);
    // A document's tab shows its document name, as the Browser, the window title and its
    // questions do: a saved file's name ("shop.PGModel", "shop.sql"), else its untitled name,
    // whatever name its model was given and whatever title its editor asks for.
    tabWidget->setTitleRule([](QWidget* page, const QString& title) {
        auto* editor = qobject_cast<MVCEditor*>(page);
        auto* file = editor ? qobject_cast<MVCModelFile*>(editor->getMVCModel()) : nullptr;
        if (!file || qobject_cast<MVCContainer*>(file))
            return title;
        return file->getDocumentName();
    });

    mdiArea->hide();
    setCentralWidget(tabWidget);
    connect(tabWidget, &hkwidgets::TabWidget::currentChanged, this, &Vantorel::slotWindowActivated);
    connect(tabWidget, &hkwidgets::TabWidget::closePage, this, &Vantorel::slotCloseDocument);

    auto* dockBrowser = new QDockWidget(tr("Browser"), this);
    dockBrowser->setObjectName(tr("Browser"));
    browser = new VTBrowser(dockBrowser);
    dockBrowser->setWidget(browser);
    addDockWidget(Qt::LeftDockWidgetArea, dockBrowser);
    dockBrowser->show();

    createToolsDock();
    createPropertiesDock();

    dockPanner = new QDockWidget(tr("Panner"), this);
    dockPanner->setObjectName(tr("Panner"));
    panner = new DPanner(dockPanner);
    dockPanner->setWidget(panner);
    addDockWidget(Qt::LeftDockWidgetArea, dockPanner);
    dockPanner->show();
    connect(dockPanner, &QDockWidget::visibilityChanged, this, &Vantorel::slotTurnOnOffPanner);

    dockOutput = new QDockWidget(tr("Output"), this);
    dockOutput->setObjectName(tr("Output"));
    output = new VTOutput(dockOutput);
    dockOutput->setWidget(output);
    connect(output, &VTOutput::signalFind, this, qOverload<const QString&>(&Vantorel::slotFind));
    connect(output, &VTOutput::signalGoTo, this, &Vantorel::slotGoTo);
    connect(output, &VTOutput::signalGoToView, this, &Vantorel::slotGoToView);
    connect(browser->listviewODBC, &FGWListViewODBC::signalMessage, output->pageODBC,
        &OdixMessageOutput::slotMessage);
    addDockWidget(Qt::BottomDockWidgetArea, dockOutput);

    findDialog = new VTFind(this, false);
    findDialog->extension()->listClasses->addItems({QStringLiteral("Model"), QStringLiteral("Procedsure"),
        QStringLiteral("Domain"), QStringLiteral("Table"), QStringLiteral("View"), QStringLiteral("SQL File")});
    findDialog->extension()->listFields->addItems({QStringLiteral("Name"), QStringLiteral("Description")});

    workspace = new VTWorkspace(nullptr);
    workspace->setListView(browser->listviewWorkspace);
    workspace->setEditorParent(tabWidget);

    connect(actionNew, &QAction::triggered, workspace, [this] { workspace->slotNewChild(); });
    connect(actionOpen, &QAction::triggered, workspace, [this] { workspace->slotOpenChild(); });
    connect(actionSaveWorkspace, &QAction::triggered, workspace, [this] { workspace->slotSave(); });
    connect(actionSaveWorkspaceAs, &QAction::triggered, workspace, [this] { workspace->slotSaveAs(); });
    connect(actionCloseWorkspace, &QAction::triggered, workspace, [this] { workspace->slotClose(); });

    connect(workspace, &MVCModel::signalCreated, this, &Vantorel::slotCreated);
    connect(workspace, &MVCModel::signalReconnectEditor, this, &Vantorel::slotReconnectEditor);
    connect(workspace, &MVCModel::signalMessageFind, output->pageFind,
        qOverload<FGWObjectPathList, const QPixmap&, const QString&>(&FGWListBoxOutput::slotAppend));
    connect(workspace, &MVCModel::signalMessageGeneral, this, &Vantorel::slotMessageGeneral);
    connect(workspace, &VTWorkspace::signalMakeFileNameRecent, this, &Vantorel::slotMakeFileNameRecent);
    connect(workspace, &MVCModel::signalMessageValidate, output->pageValidation,
        qOverload<FGWObjectPathList, const QString&, const QString&>(&FGWListBoxOutput::slotAppend));
    connect(workspace, &VTWorkspace::signalOutputValidateClear, output->pageValidation, &FGWListBoxOutput::slotClear);
    connect(workspace, &VTWorkspace::signalOutputValidateBegin, output->pageValidation, &FGWListBoxOutput::beginBatch);
    connect(workspace, &VTWorkspace::signalOutputValidateEnd, output->pageValidation, &FGWListBoxOutput::endBatch);
    // A model closed or removed takes its findings with it: they named objects that are gone.
    connect(
        workspace, &MVCModel::signalMessagesGone, output->pageValidation, &FGWListBoxOutput::slotRemoveAbout);
    connect(workspace, &VTWorkspace::signalOutputValidateShow, output, &VTOutput::slotShowPageValidation);
}

void Vantorel::createPropertiesDock()
{
    auto* dock = new QDockWidget(tr("Properties"), this);
    dock->setObjectName(tr("Properties"));
    propEditor = new FGWPropEditor(dock);
    dock->setWidget(propEditor);
    addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
    dock->show();
}

void Vantorel::createStatusBar()
{
    QStatusBar* bar = statusBar();
    progressBar = new QProgressBar(bar);
    progressBar->setTextVisible(false);
    bar->addPermanentWidget(progressBar, 1);

    auto addLabel = [bar](int stretch, const QString& text, const QString& tip) {
        auto* label = new QLabel(text, bar);
        label->setToolTip(tip);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    labelMessage = addLabel(10, QString(), tr("General messages"));
    labelDataSource = addLabel(1, QString(), tr("Data Source Name"));
    labelUser = addLabel(1, QString(), tr("User ID"));
    labelRows = addLabel(1, tr("Rows: 0"), tr("Number of result set rows."));
    labelCols = addLabel(1, tr("Cols: 0"), tr("Number of result set columns."));
    labelSeconds = addLabel(1, QString(), tr("Number of seconds for the result set to be retrieved."));
    labelEditStatus = addLabel(0, QString(), tr("Edit status."));
    labelLine = addLabel(1, tr("Line: 1"), tr("Current edit line. Click here to jump to a specific line."));
    labelColumn = addLabel(1, tr("Col: 1"), tr("Current edit column."));
    labelOverwrite = addLabel(1, tr("INS"), tr("Insert/Overwrite status. Click here to toggle."));

    connect(panner, &DPanner::message, labelMessage, &QLabel::setText);
    labelLine->installEventFilter(this);
    labelOverwrite->installEventFilter(this);
}

bool Vantorel::eventFilter(QObject* watched, QEvent* event)
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (editor && event->type() == QEvent::MouseButtonPress) {
        if (watched == labelLine)
            slotGotoLine();
        else if (watched == labelOverwrite)
            editor->setOverwriteMode(!editor->getIsOverwriteMode());
    }
    return QMainWindow::eventFilter(watched, event);
}

void Vantorel::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    if (!settings.contains(QStringLiteral("geometry")) && !settings.contains(QStringLiteral("w"))) {
        // The first start: the window takes most of the screen, in its middle.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            const QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
            resize(size);
            move(available.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    resize(settings.value(QStringLiteral("w"), width()).toInt(), settings.value(QStringLiteral("h"), height()).toInt());
    for (int n = maxRecentFiles; n >= 1; --n) {
        const QString name = settings.value(QStringLiteral("File%1").arg(n)).toString();
        if (!name.isEmpty())
            slotMakeFileNameRecent(name);
    }
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("windowState")).toByteArray(), 0);
    settings.endGroup();
}

void Vantorel::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QStringLiteral("x"), x());
    settings.setValue(QStringLiteral("y"), y());
    settings.setValue(QStringLiteral("w"), width());
    settings.setValue(QStringLiteral("h"), height());
    for (int n = 0; n < recentFiles.size(); ++n)
        settings.setValue(QStringLiteral("File%1").arg(n + 1), recentFiles.at(n));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState(0));
    settings.endGroup();
    settings.sync();
}

void Vantorel::closeEvent(QCloseEvent* event)
{
    if (workspace->slotClose())
        event->accept();
    else
        event->ignore();
}

bool Vantorel::slotExit()
{
    if (!workspace->slotClose())
        return false;
    doLeave(0);
    return true;
}

void Vantorel::doLeave(int status)
{
    // Everything has been answered and closed. What follows the event loop (the window's own
    // teardown, the end of the program) shows nothing: the window goes now rather than staying
    // on the screen, with the last question still painted on it, until it is deleted.
    hide();
    QCoreApplication::exit(status);
}

void Vantorel::slotInitializeProgress(int steps)
{
    progressBar->reset();
    progressBar->setMaximum(steps);
}

void Vantorel::slotUpdateProgress()
{
    progressBar->setValue(progressBar->value() + 1);
}

void Vantorel::slotDoneProgress()
{
    // The work is over: the bar empties again rather than staying full.
    progressBar->reset();
}
