// Pictures of the main window and of the side panels and dialogs for a person to look at: the
// browser and output docks, the New chooser (also both New choosers at the size they open with),
// the colour panel, the find dialog and every preferences page, and the whole window with a
// logical model, a diagram and the PostgreSQL sample model current. Each is shown and grabbed;
// with VT_SCREENSHOT_DIR set (scripts/screenshots-app.sh) the pictures are kept there as app-*.png.
#include "ColorPanel.h"
#include "DDiagram.h"
#include "DEllipse.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "FGWListBoxOutput.h"
#include "FGWListViewODBC.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMFixture.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "MVCControllerListView.h"
#include "ODBCMessage.h"
#include "OdixMessageOutput.h"
#include "VTBrowser.h"
#include "VTFind.h"
#include "VTFindExtension.h"
#include "VTOutput.h"
#include "VTPreferences.h"
#include "TabWidget.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"
#include "VtTest.h"

#include "ModalSeam.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>

namespace {

// Shared by most tests here: sizes and shows the widget, waits until it is exposed and grabs it. A
// name such as "find" becomes app-find.png. Its QVERIFY lines return from this helper only, so
// after a failure the calling test goes on to its next picture.
void keep(QWidget* widget, const QString& name, const QSize& size)
{
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    // Lets pending layout and paint events run, so that the grab shows the finished widget.
    QCoreApplication::processEvents();
    const QPixmap picture = widget->grab();
    QVERIFY(!picture.isNull());
    // Without the variable nothing is written, but showing and grabbing are still checked.
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(picture.save(dir + QStringLiteral("/app-") + name + QStringLiteral(".png")));
}

// An entity of the library model with its attributes ("name TYPE"), each on a data item of its own.
template<typename T> T* entity(LMModel* model, const QRect& r, const QString& name, const QStringList& attributes)
{
    T* e = lmfixture::entityAt<T>(model, r, name);
    for (const QString& text : attributes) {
        LMDataItem* item = model->getNewDataItem();
        // The text is split at its first space: "customer_id SQL_INTEGER" gives the name
        // "customer_id" and the type "SQL_INTEGER". Further spaces would stay in the type.
        item->setName(text.section(QLatin1Char(' '), 0, 0));
        item->setDataType(text.section(QLatin1Char(' '), 1));
        LMAttribute* a = e->getNewAttribute();
        a->setName(item->getName());
        // An attribute becomes the key only if its name ends in "_id" and it is the first one, the
        // size being 1 just after it was made. So customer_id is a key, while loan with lent_on
        // and due_on gets none.
        a->setPrimaryKey(a->getName().endsWith(QLatin1String("_id")) && e->getAttributes().size() == 1);
        // The link is entered on both sides, the attribute's and the data item's; neither call
        // stands in for the other.
        a->doUsesAdd(item);
        item->doUsedByAdd(a);
    }
    return e;
}

using lmfixture::lineBetween;

// A small lending library: customers borrow books through loans; a member is a kind of customer.
QString writeLibrary(const QString& fileName)
{
    // Returns the file name, or an empty string when the save fails, which the caller checks. The
    // model lives only within this function; what the window opens later is read from the file.
    LMModel model(nullptr);
    // slotSave() at the end takes no name, so the file name has to be set on the model first.
    model.setFileName(fileName);
    model.setName(QStringLiteral("library"));
    auto* customer = entity<LMEntityNormal>(&model, QRect(10, 30, 215, 90), "customer",
        {"customer_id SQL_INTEGER", "name SQL_VARCHAR", "city SQL_VARCHAR"});
    auto* book = entity<LMEntityNormal>(&model, QRect(370, 30, 215, 90), "book",
        {"book_id SQL_INTEGER", "title SQL_VARCHAR", "isbn SQL_CHAR"});
    auto* loan = entity<LMEntityAssociative>(&model, QRect(205, 190, 160, 75), "loan",
        {"lent_on SQL_DATE", "due_on SQL_DATE"});
    auto* member = entity<LMEntityNormal>(&model, QRect(10, 320, 215, 75), "member",
        {"card_no SQL_VARCHAR", "joined SQL_DATE"});
    auto* author = entity<LMEntityNormal>(&model, QRect(370, 320, 215, 75), "author",
        {"author_id SQL_INTEGER", "name SQL_VARCHAR"});
    // The three relationships are drawn alike: the same arrow at both ends, and "0,n" at the
    // beginning against "1,1" at the end.
    for (LMRelationship* r : {lineBetween<LMRelationship>(&model, loan, customer, "borrower"),
             lineBetween<LMRelationship>(&model, loan, book, "lent"), lineBetween<LMRelationship>(&model, book, author, "written")}) {
        for (DLine::enumEOL end : {DLine::eolBegin, DLine::eolEnd})
            r->setArrowType(end, DLine::arrowComposed);
        r->setCardinality(DLine::eolBegin, QStringLiteral("0,n"));
        r->setCardinality(DLine::eolEnd, QStringLiteral("1,1"));
    }
    // Unlike the relationships, the inheritance link gets an arrow at its end only and no
    // cardinalities.
    lineBetween<LMInheritanceLink>(&model, member, customer, "is a")->setArrowType(DLine::eolEnd, DLine::arrowNormal);
    return model.slotSave() ? fileName : QString();
}

// A diagram of a few plain shapes.
QString writeDiagram(const QString& fileName)
{
    // Works like writeLibrary: the diagram is saved and dropped, and an empty string reports a
    // failed save.
    DDiagram diagram(nullptr);
    diagram.setFileName(fileName);
    diagram.setName(QStringLiteral("overview"));
    DRectangle* box = diagram.getNewDRectangle(QPoint(60, 60));
    box->setGeometry(QRect(60, 60, 200, 100));
    box->setComment(QStringLiteral("Orders"));
    DEllipse* ellipse = diagram.getNewDEllipse(QPoint(400, 60));
    ellipse->setGeometry(QRect(400, 60, 180, 110));
    ellipse->setComment(QStringLiteral("Shipping"));
    // The line starts at the centre of the box: 60 + 200 / 2 = 160 and 60 + 100 / 2 = 110.
    DLine* line = diagram.getNewDLine(QPoint(160, 110));
    // The ellipse has its centre at 400 + 180 / 2 = 490 and 60 + 110 / 2 = 115, so the distance
    // from the box's centre is 330 and 5. If either shape moves, these numbers have to be worked
    // out again.
    line->moveHandleBy(line->getHandleEnd(), QPoint(330, 5));
    line->setTruncate(DLine::eolBegin, true);
    line->setTruncate(DLine::eolEnd, true);
    line->setArrowType(DLine::eolEnd, DLine::arrowNormal);
    // The handles are glued only after the shapes have their geometry and the line its length, so
    // that each handle already lies inside its shape.
    box->glue(line->getHandleBegin());
    ellipse->glue(line->getHandleEnd());
    DText* text = diagram.getNewDText(QPoint(60, 240));
    text->setGeometry(QRect(60, 240, 300, 40));
    text->setComment(QStringLiteral("Order flow"));
    return diagram.slotSave() ? fileName : QString();
}

} // namespace

// Most tests fill a widget and hand it to keep(); few compare anything beyond that, as the result
// is meant for the eye. choosersAtOpeningSize is the exception and measures the layout as well.
class TestVTScreenshots : public QObject
{
    Q_OBJECT
private slots:
    // The PostgreSQL plug-in of the build makes the physical models.
    void initTestCase() { loadPlugins(vttest::buildDir() + QStringLiteral("/plugins")); }
    void browser();
    void output();
    void chooser();
    void choosersAtOpeningSize_data();
    void choosersAtOpeningSize();
    void colorPanel();
    void find();
    void preferences();
    void mainWindow();
    void mainWindowEditors();
};

void TestVTScreenshots::browser()
{
    // Declared before the workspace, which is given the browser's list view: locals are destroyed
    // in reverse order, so the view outlives the workspace that uses it.
    VTBrowser browser(nullptr);
    VTWorkspace workspace;
    workspace.setFileName(QStringLiteral("/home/user/shop.VTWorkspace"));
    // The list view is set before anything is added, so the project and its children get their
    // rows as they are made. The paths are names only; no file is written for them.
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
    // The browser is pictured twice, once for each page; index 1 is the second page.
    browser.setCurrentIndex(1);
    keep(&browser, QStringLiteral("browser-odbc"), QSize(320, 420));
}

void TestVTScreenshots::output()
{
    VTOutput output;
    output.pageGeneral->slotAppend(QStringLiteral("INFO"), QStringLiteral("Create script generation started..."));
    output.pageGeneral->slotAppend(QStringLiteral("INFO"), QStringLiteral("Create script generation done."));
    // A bare QObject is enough here: the path item takes a pointer to an object and the text to
    // show, and no real model is loaded.
    QObject model;
    FGWObjectPathList path;
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, &model, QStringLiteral("PGModel"), QString(), 0);
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeNone, qintptr(0), QStringLiteral("PMTable"),
        QStringLiteral("ORDERS"), 1);
    // The same warning three times, so that the validation page has several rows to show.
    for (int i = 0; i < 3; ++i)
        output.pageValidation->slotAppend(path, QStringLiteral("WARNING"), QStringLiteral("Table ORDERS has no primary key"));
    output.pageValidation->expandAll();
    keep(&output, QStringLiteral("output-general"), QSize(640, 240));
    output.slotShowPageValidation();
    keep(&output, QStringLiteral("output-validation"), QSize(640, 240));
    ODBCMessage info(ODBCMessage::Info, "01000", "[unixODBC]Changed database context to 'shop'.", 5701);
    ODBCMessage error(ODBCMessage::Error, "08001", "[unixODBC]Could not connect to the server.", 101);
    // The find page is current while the ODBC messages arrive; the ODBC page is then brought up
    // explicitly and its columns are fitted to the texts already in it.
    output.slotShowPageFind();
    output.pageODBC->slotMessage(&info);
    output.pageODBC->slotMessage(&error);
    output.slotShowPageODBC();
    output.pageODBC->resizeColumnsToContents();
    keep(&output, QStringLiteral("output-odbc"), QSize(640, 240));
}

void TestVTScreenshots::chooser()
{
    // Filled by hand, so this picture doesn't depend on a workspace or on which plug-ins are
    // there; choosersAtOpeningSize shows the real contents.
    VTWorkspaceNew chooser;
    chooser.getProjects()->addItems({QStringLiteral("Orders"), QStringLiteral("(Workspace)")});
    chooser.insertClass(QStringLiteral("Project"), QStringLiteral(":/Disconnected48x48.png"));
    chooser.insertClass(QStringLiteral("Logical Model"), QStringLiteral(":/LogicalModel48x48.png"));
    chooser.insertClass(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    chooser.insertClass(QStringLiteral("Diagram"), QStringLiteral(":/Diagram48x48.png"));
    for (const char* name : {"MS SQL", "MySQL", "Oracle", "PostgreSQL"})
        chooser.insertClass(QStringLiteral("Physical Model \n(%1)").arg(QLatin1String(name)),
            QStringLiteral(":/PhysicalModel48x48.png"));
    // Rows count from zero in the order of insertion, so 3 is "Diagram", after Project, Logical
    // Model and SQL.
    chooser.getClasses()->setCurrentRow(3);
    keep(&chooser, QStringLiteral("new-chooser"), QSize(520, 320));
}

void TestVTScreenshots::choosersAtOpeningSize_data()
{
    // One test serves both ways to a chooser: the workspace's own command and that of a project
    // inside it.
    QTest::addColumn<bool>("fromProject");
    QTest::newRow("File > New") << false;
    QTest::newRow("a project's New...") << true;
}

// The New choosers as they open, the settings fresh: every kind shows in rows of four or more, with
// no scroll bar, and the project box names the workspace's own entry.
void TestVTScreenshots::choosersAtOpeningSize()
{
    QFETCH(bool, fromProject);
    // Clears the settings, so that no remembered dialog size is used and the opening size is what
    // gets measured.
    vttest::freshHome();
    VTWorkspace workspace;
    VTProject* project = workspace.addProject(QString());
    project->setName(QStringLiteral("Orders"));
    ModalSeam::ScriptedAnswers answers;
    // All checks and the picture happen inside the callback, while the chooser is open. It is then
    // rejected, so nothing is added. A QVERIFY that fails in here leaves the callback only.
    answers.push(ModalSeam::Answer::reject([fromProject](QDialog* dialog) {
        // The dialog is shown and its events are processed before measuring, as item positions are
        // reliable only once the view has been laid out.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        // Searched by type, so the same lines work for either chooser class.
        QListWidget* view = dialog->findChild<QListWidget*>();
        QVERIFY(view);
        QVERIFY(view->count() >= 7);
        // A scroll bar with a maximum of 0 has nowhere to scroll to, which means all of the
        // contents fit.
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        int inFirstRow = 0;
        for (int i = 0; i < view->count(); ++i) {
            const QRect r = view->visualItemRect(view->item(i));
            QVERIFY(view->viewport()->rect().contains(r));
            // Counts the items whose top edge equals that of item 0. With five items at one height
            // and the rest below, the result is 5, and at least 4 are required.
            inFirstRow += r.top() == view->visualItemRect(view->item(0)).top() ? 1 : 0;
        }
        QVERIFY2(inFirstRow >= 4, qPrintable(QString::number(inFirstRow)));
        // The cast gives null for a chooser of another class, and the check of the project box is
        // then left out. The workspace's own entry must be the last in the box.
        if (auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog)) {
            QComboBox* projects = chooser->getProjects();
            QCOMPARE(projects->itemText(projects->count() - 1), QStringLiteral("(Workspace)"));
        }
        // Grabbed here and not through keep(), which would resize the dialog and so lose the
        // opening size.
        const QPixmap picture = dialog->grab();
        const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(picture.save(dir
                + (fromProject ? QStringLiteral("/app-new-project.png")
                               : QStringLiteral("/app-new-workspace.png"))));
    }));
    if (fromProject)
        project->slotNewChild();
    else
        workspace.slotNewChild();
    // Rejecting the chooser ends the command: no second dialog follows.
    QCOMPARE(answers.requests().size(), 1);
}

void TestVTScreenshots::colorPanel()
{
    hkwidgets::ColorPanel panel;
    // Taken at the size the panel itself asks for, so a change of its layout changes the picture's
    // size as well.
    keep(&panel, QStringLiteral("color-panel"), panel.sizeHint());
}

void TestVTScreenshots::find()
{
    VTFind find(nullptr, true);
    // The lists are filled by hand, since the dialog is opened here without a workspace behind it.
    find.extension()->listClasses->addItems({"Model", "Procedsure", "Domain", "Table", "View", "SQL File"});
    find.extension()->listFields->addItems({"Name", "Description"});
    find.extension()->comboScope->addItems({"Workspace", "Project", "Editor"});
    // Checked before sizeHint() is asked for, so that the size is the one wanted with the advanced
    // part switched on.
    find.getAdvancedButton()->setChecked(true);
    keep(&find, QStringLiteral("find"), find.sizeHint());
}

void TestVTScreenshots::preferences()
{
    VTPreferences page;
    // The names belong to the icon rows by position and only label the pictures: row 0 is
    // "general", row 5 "editor". A page added or moved in the dialog needs the same change here,
    // and a row beyond the list would get no picture.
    const QStringList names = {"general", "project", "logical", "physical", "diagram", "editor"};
    for (int i = 0; i < names.size(); ++i) {
        page.getIcons()->setCurrentRow(i);
        // Relies on the page stack following the icon row chosen just before. A page that isn't a
        // tab widget gives null and counts as a single picture.
        auto* tabs = qobject_cast<QTabWidget*>(page.getPages()->currentWidget());
        const int count = tabs ? tabs->count() : 1;
        for (int t = 0; t < count; ++t) {
            if (tabs)
                tabs->setCurrentIndex(t);
            // Tabs are numbered from 1: the second tab of "editor" would be saved as
            // "preferences-editor2", while a page without tabs has no number.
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
        // Closed before the window opens it, so that the text is on disk and not still in the
        // buffer.
        file.close();
        window.slotOpen(file.fileName());
    }
    keep(&window, QStringLiteral("mainwindow"), QSize(1200, 800));
}

void TestVTScreenshots::mainWindowEditors()
{
    // A logical model, a diagram and the PostgreSQL sample model open; each in turn current.
    const QString dir = vttest::freshHome();
    const QString logical = writeLibrary(dir + QStringLiteral("/library.LMModel"));
    const QString diagram = writeDiagram(dir + QStringLiteral("/overview.DDiagram"));
    QVERIFY(!logical.isEmpty());
    QVERIFY(!diagram.isEmpty());
    const QString sample = dir + QStringLiteral("/sample.PGModel");
    // The window gets a copy in the fresh home, so the sample in the source tree is never the file
    // being edited.
    QVERIFY(QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), sample));
    Vantorel window;
    // Maps a file suffix to its tab, for example "PGModel" to the page of sample.PGModel. The page
    // is noted right after slotOpen(), which relies on a newly opened file becoming the current
    // tab.
    QHash<QString, QWidget*> pages;
    for (const QString& file : {sample, diagram, logical}) {
        window.slotOpen(file);
        pages.insert(QFileInfo(file).suffix(), window.tabWidget->currentPage());
    }
    const struct
    {
        // Has to equal the suffix of one of the files opened above, as it is the key into pages.
        const char* suffix;
        const char* picture;
        const char* editor;
        const char* tools; // the Tools dock's page shown
    } shots[] = {{"LMModel", "mainwindow-logical", "LMModelEditor", "Logical Model"},
        {"DDiagram", "mainwindow-diagram", "DDiagramEditor", "Diagram"},
        {"PGModel", "mainwindow-pgmodel", "PMModelEditor", "Physical Model"}};
    auto* toolBox = window.findChild<QToolBox*>();
    QVERIFY(toolBox);
    for (const auto& shot : shots) {
        window.tabWidget->setCurrentPage(pages.value(QLatin1String(shot.suffix)));
        // The page of the tool box is found by its title because its index isn't fixed; with no
        // match the current page stays.
        for (int i = 0; i < toolBox->count(); ++i)
            if (toolBox->itemText(i) == QLatin1String(shot.tools))
                toolBox->setCurrentIndex(i);
        // Confirms that the change of tab made the expected editor current. A file that failed to
        // open would also show up here, as its suffix would then stand for some other tab.
        QVERIFY(window.currentEditor);
        QCOMPARE(QByteArray(window.currentEditor->metaObject()->className()), QByteArray(shot.editor));
        // The whole of each model in the editor beside the docks.
        window.comboZoom->setEditText(QStringLiteral("75%"));
        keep(&window, QLatin1String(shot.picture), QSize(1280, 860));
    }
}

VT_TEST_MAIN(TestVTScreenshots)
#include "tst_vtscreenshots.moc"
