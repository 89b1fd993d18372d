// The connection model: defaults, connect and disconnect through the model on the three test data
// sources, one session for catalog calls, a worker thread's queries and commit or rollback, the
// project file byte for byte, old files with a clear password, and the SQL file children.

#include "VtTest.h"

#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "RowMenu.h"
#include "SQLFile.h"
#include "TestProject.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <memory>

namespace {

// A connection whose icons tell the state apart.
class IconConnection : public SQLConnection
{
public:
    using SQLConnection::SQLConnection;
    // The colour is taken from the session's state at each call, so a row shows the state of the
    // moment its icon was last fetched. A row still red after a connect means that the list was
    // not told to refresh.
    QPixmap getIcon() const override
    {
        QPixmap p(16, 16);
        p.fill(getConnection()->getIsConnected() ? Qt::green : Qt::red);
        return p;
    }
};

// The icon is one solid fill, so a single pixel inside it stands for the whole. The result can be
// compared with QColor::rgb(), as both are opaque.
QRgb iconColour(QTreeWidgetItem* row)
{
    return row->icon(0).pixmap(16, 16).toImage().pixel(4, 4);
}

// This only fills in the model. No session opens until the caller runs slotConnect().
void setLogin(SQLConnection* c, const vttest::DataSource& ds)
{
    c->setDSN(ds.dsn);
    c->setUID(ds.user);
    c->setPWD(ds.password);
}

// The statement is gone again when this returns, so none stays open on the session. Callers ignore
// the result where failure is expected, as in dropping a table that may not exist.
bool run(OdixConnection* c, const QString& sql)
{
    OdixStatement st(c);
    return ODBCSucceeded(st.slotExecute(sql, false));
}

// A failed statement and a query without rows both give "<failed>", so a comparison shows them as
// such and not as an empty value. Columns count from 1.
QString first(OdixConnection* c, const QString& sql)
{
    OdixStatement st(c);
    if (!ODBCSucceeded(st.slotExecute(sql, false)) || !ODBCSucceeded(st.getFetch()))
        return QStringLiteral("<failed>");
    return st.getColumnText(1);
}

// A file that cannot be opened reads as empty bytes, so callers notice it only through a check
// that empty content fails, such as startsWith() or parsing.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An existing file is replaced. The bytes are flushed when `f` is destroyed on return, so the
// caller can open the file at once. QVERIFY in this plain function records a failure but returns
// only from here, not from the calling test.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text must be well-formed XML with one root; otherwise the element returned is null and has
// no tag name.
QDomElement element(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// Each value is the name under which VT_REQUIRE_DATA_SOURCE finds the data source, and it serves
// as the row's name too, so a failure names its server.
void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pg") << "pg";
    QTest::newRow("maria") << "maria";
    QTest::newRow("sqlite") << "sqlite";
}

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name with "_data"
// exists. Tests that use VT_REQUIRE_DATA_SOURCE work on a real session; the others need only
// files, settings or XML elements.
class TestSQLConnection : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so the settings and files one of them writes do
    // not reach the next.
    void init() { vttest::freshHome(); }

    void newConnectionDefaults()
    {
        SQLConnection c;
        QVERIFY(c.getDSN().isEmpty());
        QVERIFY(c.getUID().isEmpty());
        QVERIFY(c.getPWD().isEmpty());
        QVERIFY(!c.getSavePassword());
        QVERIFY(!c.getAutoConnect());
        // The environment and connection objects exist from construction on and only the session
        // is missing, so prompts can be set and signals connected before slotConnect().
        QVERIFY(c.getEnvironment());
        QVERIFY(c.getConnection());
        QVERIFY(!c.getConnection()->getIsConnected());
        QVERIFY(!c.getConnection()->getPromptDataSourceName());
        QVERIFY(!c.getConnection()->getPromptUserID());
        QVERIFY(!c.getConnection()->getPromptPassword());
        QCOMPARE(c.getVersion(), QStringLiteral("2.2"));
    }

    void defaultsFromSettingsButNoPassword()
    {
        {
            // The block destroys the QSettings object, which writes out its pending changes,
            // before the connection below is built and takes its defaults.
            QSettings settings;
            settings.setValue("/Farrowgate/SQLConnection/Defaults/DataSourceName", "Sales");
            settings.setValue("/Farrowgate/SQLConnection/Defaults/UserID", "clerk");
            settings.setValue("/Farrowgate/SQLConnection/Defaults/Password", "in clear");
        }
        SQLConnection c;
        QCOMPARE(c.getDSN(), QStringLiteral("Sales"));
        QCOMPARE(c.getUID(), QStringLiteral("clerk"));
        // A Password value stands beside the other two defaults, so this fails as soon as the
        // model starts to read it.
        QVERIFY(c.getPWD().isEmpty());
    }

    void connectThroughTheModel_data() { addKinds(); }
    void connectThroughTheModel()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        MVCControllerListView view;
        // This model is never connected; it only supplies the parent row. It is declared before
        // `c`, so `c` is destroyed first, while the view still exists.
        SQLConnection top;
        auto* topRow = new MVCControllerListViewItem(&top, &view);
        IconConnection c;
        setLogin(&c, ds);
        c.setListViewItem(topRow);
        QTreeWidgetItem* row = c.getListViewItem();
        QVERIFY(row);
        QCOMPARE(iconColour(row), QColor(Qt::red).rgb());
        QStringList order;
        // Three signals write into one list, so the comparisons below check their sequence as well
        // as their number.
        connect(&c, &MVCModel::signalReconnectEditor, this, [&] { order << "reconnect"; });
        connect(&c, &SQLConnection::signalConnected, this, [&] { order << "connected"; });
        connect(&c, &SQLConnection::signalDisconnected, this, [&] { order << "disconnected"; });
        int messages = 0;
        connect(&c, &SQLConnection::signalMessage, this, [&](ODBCMessage*) { ++messages; });

        // The caller owns the menu. Its entries reflect the state when it was built, so it is
        // fetched again after connecting instead of being read twice.
        std::unique_ptr<QMenu> menu(c.getContextMenu(nullptr));
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("&Connect..."));
        c.slotConnect();
        QVERIFY(c.getConnection()->getIsConnected());
        QCOMPARE(order, (QStringList {"reconnect", "connected"}));
        QCOMPARE(iconColour(row), QColor(Qt::green).rgb());
        menu.reset(c.getContextMenu(nullptr));
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("&Disconnect"));
        QStringList texts;
        // Separators are kept as "-", so the grouping of the entries is compared along with their
        // texts.
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts,
            (QStringList {
                "&Properties...", "-", "&Remove", "-", "New SQL File...", "Add SQL File...", "&Disconnect"}));

        c.slotDisconnect();
        QVERIFY(!c.getConnection()->getIsConnected());
        // The reconnect signal comes before the state signal in both directions, so whoever
        // listens to signalConnected or signalDisconnected runs after the editors were told.
        QCOMPARE(order, (QStringList {"reconnect", "connected", "reconnect", "disconnected"}));
        QCOMPARE(iconColour(row), QColor(Qt::red).rgb());

        // A failed connect leaves the state as it was and arrives as messages.
        c.setPWD("wrong password");
        // The unknown data source name makes the connect fail for all three kinds; a wrong
        // password alone would not do so for SQLite, which has no logins.
        c.setDSN("VantorelNoSuchSource");
        c.slotConnect();
        QVERIFY(!c.getConnection()->getIsConnected());
        QVERIFY(messages > 0);
        // Still the four entries from before: the failed attempt emitted neither the reconnect
        // signal nor a connected or disconnected one.
        QCOMPARE(order.size(), 4);
    }

    void oneSessionForCatalogThreadAndTransactions_data() { addKinds(); }
    void oneSessionForCatalogThreadAndTransactions()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        VTProject project;
        setLogin(&project, ds);
        project.slotConnect();
        OdixConnection* con = project.getConnection();
        QVERIFY(con->getIsConnected());
        // A separate session with the same login. It sees only what the project's session has
        // committed, which makes it the counterpart to the worker thread.
        SQLConnection second;
        setLogin(&second, ds);
        second.slotConnect();
        QVERIFY(second.getConnection()->getIsConnected());

        // The table exists only if an earlier run was cut short, so the result does not matter.
        run(con, "DROP TABLE vt_wb_session");
        QVERIFY(run(con, "CREATE TABLE vt_wb_session (id INTEGER, name VARCHAR(20))"));
        // PostgreSQL and SQLite treat CREATE TABLE as part of a transaction. Committing it before
        // the next one begins leaves the rollback below only the inserted rows to undo.
        QVERIFY(con->doCommit());
        QVERIFY(con->doBeginTransaction());

        // A catalog call on the project's connection.
        OdixStatement catalog(con);
        // The catalog call runs inside the transaction just begun and on the same session. In the
        // ODBC result of a columns query, column 4 is the column name.
        QVERIFY(ODBCSucceeded(catalog.getColumns(QString(), QString(), "vt_wb_session", QString())));
        QStringList columns;
        while (ODBCSucceeded(catalog.getFetch()))
            columns << catalog.getColumnText(4);
        QCOMPARE(columns, (QStringList {"id", "name"}));

        // Counts the rows matching both kinds of placeholder from a worker thread.
        auto countInWorker = [&] {
            // The error text takes the place of the count when there is one, so a failing
            // comparison shows the driver's message. A count of -1 means that no value was read.
            int seen = -1;
            QString error;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                // Asked for inside the worker, because a QSqlDatabase may be used only in the
                // thread that created it.
                QSqlDatabase db = con->getDatabase(true, QString());
                QSqlQuery q(db);
                q.setForwardOnly(true);
                // With rows (1, 'one') and (2, 'two'), `:id` = 1 matches the first and `&name` =
                // 'two' the second, giving 2. Were one of the placeholders not bound, the count
                // would be lower.
                if (!q.prepare("SELECT COUNT(*) FROM vt_wb_session WHERE id = :id OR name = &name")) {
                    error = q.lastError().text();
                    return;
                }
                q.bindValue(":id", 1);
                q.bindValue("&name", QStringLiteral("two"));
                if (q.exec() && q.next())
                    seen = q.value(0).toInt();
                else
                    error = q.lastError().text();
            }));
            thread->start();
            // This thread blocks here, so it does not use the session itself while the worker
            // queries it.
            thread->wait(60000);
            return error.isEmpty() ? QString::number(seen) : error;
        };
        // The commit ends the reading transaction. Left open, MariaDB's default isolation would
        // keep showing its old snapshot on the next count, and SQLite's read lock could hold up
        // the other session's commit.
        auto countInSecond = [&] {
            const QString n = first(second.getConnection(), "SELECT COUNT(*) FROM vt_wb_session");
            second.getConnection()->doCommit();
            return n;
        };

        QVERIFY(run(con, "INSERT INTO vt_wb_session VALUES (1, 'one')"));
        QVERIFY(run(con, "INSERT INTO vt_wb_session VALUES (2, 'two')"));
        // The worker counts both uncommitted rows while the second session counts none: the worker
        // shares the project's session and has not opened one of its own.
        QCOMPARE(countInWorker(), QStringLiteral("2"));
        QCOMPARE(countInSecond(), QStringLiteral("0"));
        QVERIFY(con->doRollback());
        // A rollback or commit ends the transaction, so a new one must begin before the next
        // inserts; otherwise they might be visible to the second session at once.
        QVERIFY(con->doBeginTransaction());
        QCOMPARE(countInWorker(), QStringLiteral("0"));
        QCOMPARE(countInSecond(), QStringLiteral("0"));

        QVERIFY(run(con, "INSERT INTO vt_wb_session VALUES (1, 'one')"));
        QCOMPARE(countInSecond(), QStringLiteral("0"));
        QVERIFY(con->doCommit());
        QVERIFY(con->doBeginTransaction());
        // The same row counted 0 before the commit, so it is the commit that makes it visible.
        QCOMPARE(countInSecond(), QStringLiteral("1"));
        QCOMPARE(countInWorker(), QStringLiteral("1"));

        run(con, "DROP TABLE vt_wb_session");
        con->doCommit();
    }

    void destroyingAConnectedModelDisconnectsFirst()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        auto* c = new SQLConnection;
        setLogin(c, ds);
        c->slotConnect();
        QVERIFY(c->getConnection()->getIsConnected());
        bool disconnected = false;
        // Watched on the inner connection, whose signal comes while the model is being destroyed.
        // The flag is a local that outlives the delete.
        connect(c->getConnection(), &OdixConnection::signalDisconnected, this, [&] { disconnected = true; });
        delete c;
        QVERIFY(disconnected);
    }

    // The row's Remove, clicked in its menu as a user clicks it: the connected connection ends its
    // session and leaves the container that holds it, which has changed; the menu outlives the
    // click it delivers.
    void removeFromMenu()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        MVCControllerListView view;
        view.resize(400, 300);
        // The click is delivered through the window, so the view needs a size and must be exposed
        // before the row has a place to click.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        MVCContainer holder;
        holder.setListView(&view);
        // The QPointer turns null when the model is deleted, which is how the test learns that
        // Remove destroyed it.
        QPointer<SQLConnection> c = new SQLConnection(&holder);
        setLogin(c, ds);
        c->setName(QStringLiteral("Shop"));
        c->setListViewItem(holder.getListViewItem());
        // A child row is laid out only under an expanded parent; collapsed, there would be nothing
        // to click.
        holder.getListViewItem()->setExpanded(true);
        c->slotConnect();
        QVERIFY(c->getConnection()->getIsConnected());
        bool disconnected = false;
        connect(c->getConnection(), &OdixConnection::signalDisconnected, this, [&] { disconnected = true; });
        // No answer is scripted. The object only records requests, and the check further down
        // demands that Remove asked nothing.
        ModalSeam::ScriptedAnswers answers;
        const rowmenu::Click click
            = rowmenu::clickEntry(&view, c->getListViewItem(), QStringLiteral("&Remove"));
        QVERIFY2(click.clicked, qPrintable(click.entries.join('|')));
        QVERIFY2(click.menuLivedThroughClick, "the menu was deleted while it delivered its own click");
        // The model may be deleted only after the click has returned, so this runs the event loop
        // until the pointer is null.
        QTRY_VERIFY(!c);
        QVERIFY(disconnected);
        QVERIFY(holder.getChildren().empty());
        QCOMPARE(holder.getListViewItem()->childCount(), 0);
        QVERIFY(holder.getModified());
        QVERIFY(answers.requests().isEmpty());
        // Carries out outstanding deleteLater() calls now, while the view and the holder still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The project file: what is written, and that reading and writing it again gives its bytes.
    void projectFileRoundTrip()
    {
        const QString dir = vttest::freshHome() + "/p";
        QVERIFY(QDir().mkpath(dir + "/sql"));
        VTProject project;
        // The name holds characters that must be escaped in an attribute, and the comment a line
        // break and quotes that must survive unchanged.
        project.setName("Shop & <co>");
        project.setComment("Orders\nand \"customers\"");
        project.setDSN("VantorelTestSQLite");
        project.setUID("clerk");
        project.setPWD("never written");
        project.setSavePassword(false);
        project.setAutoConnect(true);
        // Only one of the three prompts is on, so attributes swapped in writing or reading would
        // show.
        project.getConnection()->setPromptUserID(true);
        // One file lies beside the project file and one in a subfolder, to give a plain and a
        // nested relative location.
        SQLFile* a = project.getNewSQLFile(dir + "/a.sql");
        a->setSQL("select 1");
        QVERIFY(a->slotSave());
        SQLFile* b = project.getNewSQLFile(dir + "/sql/b.sql");
        QVERIFY(b->slotSave());
        const QString file = dir + "/x.VTProject";
        project.setFileName(file);
        QVERIFY(project.slotSave());

        const QByteArray bytes = readAll(file);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject"));
        // The leading blank matters: `SavePassword="` also contains `Password="`, and without the
        // blank this would match it.
        QVERIFY(!bytes.contains(" Password=\""));
        QVERIFY(!bytes.contains("never written"));
        QDomDocument doc;
        QVERIFY(doc.setContent(bytes));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("VTProject"));
        QCOMPARE(root.attribute("Version"), QStringLiteral("2.2"));
        QCOMPARE(root.attribute("Name"), QStringLiteral("Shop & <co>"));
        const QDomElement properties = root.firstChildElement();
        QCOMPARE(properties.tagName(), QStringLiteral("Properties"));
        // The seven are those compared below, so an additional attribute fails here even if no
        // other check looks for it.
        QCOMPARE(properties.attributes().count(), 7);
        QCOMPARE(properties.attribute("DataSourceName"), QStringLiteral("VantorelTestSQLite"));
        QCOMPARE(properties.attribute("UserID"), QStringLiteral("clerk"));
        QCOMPARE(properties.attribute("SavePassword"), QStringLiteral("0"));
        QCOMPARE(properties.attribute("PromptDataSourceName"), QStringLiteral("0"));
        QCOMPARE(properties.attribute("PromptUserID"), QStringLiteral("1"));
        QCOMPARE(properties.attribute("PromptPassword"), QStringLiteral("0"));
        QCOMPARE(properties.attribute("AutoConnect"), QStringLiteral("1"));
        // The order is fixed: Properties first, then the files as they were added, and the comment
        // last as a CDATA section.
        const QDomElement childA = properties.nextSiblingElement();
        QCOMPARE(childA.attribute("Class"), QStringLiteral("SQLFile"));
        QCOMPARE(childA.attribute("Location"), QStringLiteral("a.sql"));
        QCOMPARE(childA.nextSiblingElement().attribute("Location"), QStringLiteral("sql/b.sql"));
        QVERIFY(root.lastChild().isCDATASection());
        QCOMPARE(root.lastChild().toCDATASection().data(), QStringLiteral("Orders\nand \"customers\""));

        VTProject again;
        again.setFileName(file);
        QVERIFY(again.slotOpen(file));
        QCOMPARE(again.getName(), project.getName());
        QCOMPARE(again.getComment(), project.getComment());
        QCOMPARE(again.getDSN(), project.getDSN());
        QVERIFY(again.getPWD().isEmpty());
        QVERIFY(again.getAutoConnect());
        QVERIFY(again.getConnection()->getPromptUserID());
        const std::list<MVCModel*> files = again.getModels(QString(), QString(), "SQLFile", 1);
        QCOMPARE(int(files.size()), 2);
        // The cast relies on the class filter passed to getModels(). The relative "sql/b.sql" has
        // become a full path again, built on the folder of the project file.
        QCOMPARE(static_cast<SQLFile*>(files.back())->getFileName(), dir + "/sql/b.sql");
        QVERIFY(again.slotSave());
        // Equal bytes show that reading lost nothing that writing needs, and that saving an
        // unchanged project leaves its file as it was.
        QCOMPARE(readAll(file), bytes);
    }

    void plainConnectionWithoutChildren()
    {
        const QString file = vttest::freshHome() + "/c.SQLConnection";
        SQLConnection c;
        c.setSavePassword(true);
        c.setFileName(file);
        QVERIFY(c.slotSave());
        QDomDocument doc;
        QVERIFY(doc.setContent(readAll(file)));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("SQLConnection"));
        // Properties is the only child: an empty comment leaves no empty CDATA section behind.
        QCOMPARE(doc.documentElement().childNodes().count(), 1);
        QCOMPARE(doc.documentElement().firstChildElement().attribute("SavePassword"), QStringLiteral("1"));
        // With saving switched on, the file records the flag but still no password.
        QVERIFY(!doc.documentElement().firstChildElement().hasAttribute("Password"));
    }

    void clearPasswordLoadsAndIsNotWrittenAgain_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("save off") << "0";
        QTest::newRow("save on") << "1";
    }
    void clearPasswordLoadsAndIsNotWrittenAgain()
    {
        QFETCH(QString, save);
        const QString file = vttest::freshHome() + "/old.VTProject";
        // Written by hand, since the model itself does not write this attribute. The password ends
        // in `&amp;`, so the comparison with "s3cret&" also shows that the entity is decoded.
        writeFile(file,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Version=\"2.2\" Name=\"old\">\n"
            " <Properties DataSourceName=\"VantorelTestSQLite\" UserID=\"clerk\" Password=\"s3cret&amp;\" "
            "SavePassword=\""
                + save.toLatin1()
                + "\" PromptDataSourceName=\"0\" PromptUserID=\"0\" PromptPassword=\"0\" "
                  "AutoConnect=\"0\"/>\n"
                  "</VTProject>\n");
        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QCOMPARE(project.getPWD(), QStringLiteral("s3cret&"));
        QVERIFY(!project.getPasswordMissing());
        QStringList warnings;
        connect(&project, &MVCModel::signalMessageGeneral, this,
            [&](const QString& severity, const QString& text) { warnings << severity + ": " + text; });
        QVERIFY(project.slotSave());
        const QByteArray bytes = readAll(file);
        QVERIFY(!bytes.contains(" Password=\""));
        QVERIFY(!bytes.contains("s3cret"));
        // Saving drops the password from the file only; the open project keeps it and can still
        // connect.
        QCOMPARE(project.getPWD(), QStringLiteral("s3cret&"));
        // Without a secret store (this test runs without one) the user is told once the store
        // has answered.
        if (save == "1")
            QTRY_COMPARE_WITH_TIMEOUT(warnings.size(), 1, 15000);
        // Gives a surplus message time to arrive: a second one with saving on, or any at all with
        // saving off, where nothing was waited for.
        QTest::qWait(100);
        QCOMPARE(warnings.size(), save == "1" ? 1 : 0);
        if (!warnings.isEmpty()) {
            QVERIFY(warnings.first().startsWith("WARNING: "));
            QVERIFY(!warnings.first().contains("s3cret"));
        }
    }

    // A location is joined to the directory and then cleaned: "/p" and "sql/../b.sql" give
    // "/p/sql/../b.sql", hence "/p/b.sql". An absolute location ignores the directory, but its
    // double slash is still reduced.
    void readingLocations_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("file");
        QTest::newRow("same folder") << "/p"
                                     << "a.sql"
                                     << "/p/a.sql";
        QTest::newRow("sub folder") << "/p"
                                    << "sql/a.sql"
                                    << "/p/sql/a.sql";
        QTest::newRow("up") << "/p"
                            << "sql/../b.sql"
                            << "/p/b.sql";
        QTest::newRow("absolute") << "/p"
                                  << "/abs//c.sql"
                                  << "/abs/c.sql";
        QTest::newRow("dot") << "/p"
                             << "./d.sql"
                             << "/p/d.sql";
    }
    void readingLocations()
    {
        QFETCH(QString, directory);
        QFETCH(QString, location);
        SQLConnection c;
        QVERIFY(
            c.doElementRead(directory, element("<Child Class=\"SQLFile\" Location=\"" + location + "\"/>")));
        QCOMPARE(int(c.getChildren().size()), 1);
        auto* file = qobject_cast<SQLFile*>(c.getChildren().front());
        QVERIFY(file);
        QTEST(file->getFileName(), "file");
        QVERIFY(file->getOpenWithEditor());
        // Reading the element only creates the model with its path; the file's text is not loaded
        // yet.
        QVERIFY(!file->getLoaded());
    }

    void unknownChildClassAndTag()
    {
        SQLConnection c;
        // Must be set before the call that prints the message. It also makes the test fail if the
        // message does not come.
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("SQLConnection: Unknown child class \\(DDiagram\\)$"));
        QVERIFY(!c.doElementRead("/p", element("<Child Class=\"DDiagram\" Location=\"d.DDiagram\"/>")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("SQLConnection: Unknown tag \\(Diagram\\)$"));
        // An unknown tag is refused just like a known tag with an unknown class: the result is
        // false and no child is added.
        QVERIFY(!c.doElementRead("/p", element("<Diagram/>")));
        QVERIFY(c.getChildren().empty());
    }

    // A flag is on when its text is a decimal number other than zero, so "2" counts as on, while
    // "true" and "0x1" do not parse and count as off.
    void readingFlags_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        // A null string stands for leaving the attribute out; the empty string in the next row
        // writes it with no value.
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("two") << "2" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("hex") << "0x1" << false;
    }
    void readingFlags()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        const QString attribute = value.isNull() ? QString() : "=\"" + value + "\"";
        QString xml = "<Properties DataSourceName=\"d\"";
        if (!value.isNull())
            for (const char* name : {"PromptDataSourceName", "PromptUserID", "PromptPassword", "AutoConnect"})
                xml += QString(" %1%2").arg(QLatin1String(name), attribute);
        xml += "/>";
        SQLConnection c;
        // Values from before the read. The element has neither UserID nor Password, and the checks
        // below show that an absent attribute clears the old value instead of keeping it.
        c.setUID("earlier");
        c.setPWD("earlier");
        QVERIFY(c.doElementRead("/p", element(xml)));
        QCOMPARE(c.getConnection()->getPromptDataSourceName(), on);
        QCOMPARE(c.getConnection()->getPromptUserID(), on);
        QCOMPARE(c.getConnection()->getPromptPassword(), on);
        QCOMPARE(c.getAutoConnect(), on);
        QVERIFY(c.getUID().isEmpty());
        QVERIFY(c.getPWD().isEmpty());
        QVERIFY(!c.getPasswordMissing());
    }

    void addingAndCreatingSQLFiles()
    {
        SQLConnection c;
        QList<MVCModel*> created;
        connect(&c, &MVCModel::signalCreated, this, [&](MVCModel* m) { created << m; });
        {
            ModalSeam::ScriptedAnswers answers;
            // One answer carries three names: the dialog is asked once, each name becomes a child
            // in the order given, and the call returns the last.
            answers.push(ModalSeam::Answer::fileList({"/q/one.sql", "/q/two.sql", "/q/three.sql"}));
            SQLFile* last = c.slotAddSQLFile();
            QVERIFY(last);
            QCOMPARE(last->getFileName(), QStringLiteral("/q/three.sql"));
            QCOMPARE(answers.requests().first().title, QStringLiteral("Open SQL Files"));
            QCOMPARE(answers.requests().first().filter, QStringLiteral("SQL (*.sql)"));
        }
        QCOMPARE(created.size(), 3);
        QCOMPARE(static_cast<SQLFile*>(created.first())->getFileName(), QStringLiteral("/q/one.sql"));
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::cancel());
            // A cancelled dialog gives null and adds nothing, so the count below is still 3.
            QVERIFY(!c.slotAddSQLFile());
        }
        QCOMPARE(int(c.getChildren().size()), 3);
        // Makes a child without a file name, outside any scripted dialog, which brings the count
        // from 3 to 4.
        SQLFile* untitled = c.slotNewSQLFile();
        QVERIFY(untitled->getFileName().isEmpty());
        QCOMPARE(untitled->getConnection(), &c);
        QCOMPARE(int(c.getChildren().size()), 4);
    }
};

VT_TEST_MAIN(TestSQLConnection)
#include "tst_sqlconnection.moc"
