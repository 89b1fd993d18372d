// Pictures of the main window and of the side panels and dialogs for a person to look at: the
// browser and output docks, the New chooser, the colour panel, the find dialog and every
// preferences page. Each is shown at a
// fixed size and grabbed; with VT_SCREENSHOT_DIR set (scripts/screenshots-app.sh) the pictures are
// kept there as app-*.png.
#include "ColorPanel.h"
#include "FGWListBoxOutput.h"
#include "FGWListViewODBC.h"
#include "MVCControllerListView.h"
#include "ODBCMessage.h"
#include "OdixMessageOutput.h"
#include "TestModels.h"
#include "VTBrowser.h"
#include "VTFind.h"
#include "VTFindExtension.h"
#include "VTOutput.h"
#include "VTPreferences.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"
#include "VtTest.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

void keep(QWidget* widget, const QString& name, const QSize& size)
{
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QCoreApplication::processEvents();
    const QPixmap picture = widget->grab();
    QVERIFY(!picture.isNull());
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(picture.save(dir + QStringLiteral("/app-") + name + QStringLiteral(".png")));
}

} // namespace

class TestVTScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerTestModelFactories(); }
    void browser();
    void output();
    void chooser();
    void colorPanel();
    void find();
    void preferences();
    void mainWindow();
};

void TestVTScreenshots::browser()
{
    VTBrowser browser(nullptr);
    VTWorkspace workspace;
    workspace.setFileName(QStringLiteral("/home/user/shop.VTWorkspace"));
    workspace.setListView(browser.listviewWorkspace);
    VTProject* project = workspace.addProject(QString());
    project->setName(QStringLiteral("Orders"));
    project->getNewSQLFile(QStringLiteral("/home/user/orders.sql"));
    project->addPhysicalModel(QStringLiteral("PostgreSQL"), QStringLiteral("/home/user/orders.PGModel"));
    workspace.addDiagram(QStringLiteral("/home/user/overview.DDiagram"));
    // The project was named after its row was made.
    project->getListViewItem()->setText(0, project->getListViewItemText());
    browser.listviewWorkspace->resizeColumnToContents(0);
    keep(&browser, QStringLiteral("browser-workspace"), QSize(320, 420));
    browser.setCurrentIndex(1);
    keep(&browser, QStringLiteral("browser-odbc"), QSize(320, 420));
}

void TestVTScreenshots::output()
{
    VTOutput output;
    output.pageGeneral->slotAppend(QStringLiteral("INFO"), QStringLiteral("Create script generation started..."));
    output.pageGeneral->slotAppend(QStringLiteral("INFO"), QStringLiteral("Create script generation done."));
    QObject model;
    FGWObjectPathList path;
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, &model, QStringLiteral("PGModel"), QString(), 0);
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeNone, qintptr(0), QStringLiteral("PMTable"),
        QStringLiteral("ORDERS"), 1);
    for (int i = 0; i < 3; ++i)
        output.pageValidation->slotAppend(path, QStringLiteral("WARNING"), QStringLiteral("Table ORDERS has no primary key"));
    output.pageValidation->expandAll();
    keep(&output, QStringLiteral("output-general"), QSize(640, 240));
    output.slotShowPageValidation();
    keep(&output, QStringLiteral("output-validation"), QSize(640, 240));
    ODBCMessage info(ODBCMessage::Info, "01000", "[unixODBC]Changed database context to 'shop'.", 5701);
    ODBCMessage error(ODBCMessage::Error, "08001", "[unixODBC]Could not connect to the server.", 101);
    output.slotShowPageFind();
    output.pageODBC->slotMessage(&info);
    output.pageODBC->slotMessage(&error);
    output.slotShowPageODBC();
    output.pageODBC->resizeColumnsToContents();
    keep(&output, QStringLiteral("output-odbc"), QSize(640, 240));
}

void TestVTScreenshots::chooser()
{
    VTWorkspaceNew chooser;
    chooser.getProjects()->addItems({QStringLiteral("Orders"), QString()});
    chooser.insertClass(QStringLiteral("Project"), QStringLiteral(":/Disconnected48x48.png"));
    chooser.insertClass(QStringLiteral("Logical Model"), QStringLiteral(":/LogicalModel48x48.png"));
    chooser.insertClass(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    chooser.insertClass(QStringLiteral("Diagram"), QStringLiteral(":/Diagram48x48.png"));
    for (const char* name : {"MS SQL", "MySQL", "Oracle", "PostgreSQL"})
        chooser.insertClass(QStringLiteral("Physical Model \n(%1)").arg(QLatin1String(name)),
            QStringLiteral(":/PhysicalModel48x48.png"));
    chooser.getClasses()->setCurrentRow(3);
    keep(&chooser, QStringLiteral("new-chooser"), QSize(520, 320));
}

void TestVTScreenshots::colorPanel()
{
    hkwidgets::ColorPanel panel;
    keep(&panel, QStringLiteral("color-panel"), panel.sizeHint());
}

void TestVTScreenshots::find()
{
    VTFind find(nullptr, true);
    find.extension()->listClasses->addItems({"Model", "Procedsure", "Domain", "Table", "View", "SQL File"});
    find.extension()->listFields->addItems({"Name", "Description"});
    find.extension()->comboScope->addItems({"Workspace", "Project", "Editor"});
    find.getAdvancedButton()->setChecked(true);
    keep(&find, QStringLiteral("find"), find.sizeHint());
}

void TestVTScreenshots::preferences()
{
    VTPreferences page;
    const QStringList names = {"general", "project", "logical", "physical", "diagram", "editor"};
    for (int i = 0; i < names.size(); ++i) {
        page.getIcons()->setCurrentRow(i);
        auto* tabs = qobject_cast<QTabWidget*>(page.getPages()->currentWidget());
        const int count = tabs ? tabs->count() : 1;
        for (int t = 0; t < count; ++t) {
            if (tabs)
                tabs->setCurrentIndex(t);
            keep(&page, QStringLiteral("preferences-%1%2").arg(names.at(i), tabs ? QString::number(t + 1) : QString()),
                QSize(620, 460));
        }
    }
}

void TestVTScreenshots::mainWindow()
{
    // The whole window with its docks, tool bars and status bar, and two SQL files open.
    const QString dir = vttest::freshHome();
    Vantorel window;
    for (const char* name : {"orders.sql", "customers.sql"}) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SELECT *\n  FROM customer\n WHERE city = 'Leeds';\n");
        file.close();
        window.slotOpen(file.fileName());
    }
    keep(&window, QStringLiteral("mainwindow"), QSize(1200, 800));
}

VT_TEST_MAIN(TestVTScreenshots)
#include "tst_vtscreenshots.moc"
