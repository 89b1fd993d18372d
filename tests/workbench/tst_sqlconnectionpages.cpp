// The property pages of a connection on a test "odbc.ini" of their own: the data source list, the
// proposed user ID and password, the flags, Apply and Cancel; and pictures of the login page for a
// person to look at (scripts/screenshots-workbench.sh).

#include "VtTest.h"

#include "MVCPropName.h"
#include "ModalSeam.h"
#include "OdixConnectDialog.h"
#include "OdixConnection.h"
#include "SQLConnection.h"
#include "SQLConnectionPropLoginWidget.h"
#include "SQLConnectionPropWidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Holds one login page built directly on a connection, with no dialog around it, so a test reads
// the widgets by object name and decides itself whether slotApply runs. Letting a Page go out of
// scope without slotApply plays the part of Cancel.
struct Page
{
    // The connection is passed as a plain pointer; each test declares it before its Page, so the
    // page is destroyed first.
    explicit Page(SQLConnection* c)
        : page(new SQLConnectionPropLoginWidget(c))
    { }
    std::unique_ptr<SQLConnectionPropLoginWidget> page;
    QComboBox* combo() const { return page->findChild<QComboBox*>("dataSource"); }
    QString user() const { return page->findChild<QLineEdit*>("userID")->text(); }
    QString password() const { return page->findChild<QLineEdit*>("password")->text(); }
    QCheckBox* check(const char* name) const { return page->findChild<QCheckBox*>(name); }
    // Picks a data source as a user would. The name must be in the list: findText gives -1 for an
    // unknown one, and the check stops there before the index is used.
    void choose(const QString& dsn)
    {
        const int index = combo()->findText(dsn);
        QVERIFY(index >= 0);
        combo()->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so it is emitted by hand for code that listens to it.
        emit combo()->activated(index);
    }
};

} // namespace

// Qt Test runs initTestCase once, before the other functions, and they all share the data sources
// it writes. The directory is a member so that the ini files last as long as the test object. The
// expected counts of 5 and 6 entries rest on the five sections written there, so adding a section
// means changing them too.
class TestSQLConnectionPages : public QObject
{
    Q_OBJECT

    QTemporaryDir odbc;

private slots:
    // The data sources of this test, before anything asks the driver manager.
    void initTestCase()
    {
        QVERIFY(odbc.isValid());
        const QString dir = odbc.path();
        QFile inst(dir + "/odbcinst.ini");
        QVERIFY(inst.open(QIODevice::WriteOnly));
        // Sales and Archive name their driver SQLite3, which is looked up in this file; the other
        // data sources give the path of a library.
        inst.write("[SQLite3]\nDescription=SQLite3 ODBC "
                   "driver\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
        // Closing flushes the buffered text, so the driver manager finds the whole file when it
        // reads it.
        inst.close();
        QFile ini(dir + "/odbc.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The sections differ in the login they offer: Warehouse has a user and a password,
        // LegacyBase only a user, and Sales, Reports and Archive neither. The rows of
        // proposals_data depend on these differences.
        ini.write(
            "[Sales]\nDescription=Sales of the shop\nDriver=SQLite3\nDatabase=/tmp/sales.db\n\n"
            "[Warehouse]\nDescription=Stock and deliveries\nDriver=/usr/lib/odbc/psqlodbcw.so\n"
            "Username=stock\nPassword=from-ini\n\n"
            "[LegacyBase]\nDescription=The old order system\nDriver=/opt/Gupta/SQLBase/libSQLBaseODBC.so\n"
            "Username=sysadm\n\n"
            "[Reports]\nDescription=Monthly reports\nDriver=/usr/lib/odbc/libmaodbc.so\n\n"
            "[Archive]\nDescription=Orders before 2010\nDriver=SQLite3\nDatabase=/tmp/archive.db\n");
        ini.close();
        // An empty user file takes the place of the real one, so the data sources of whoever runs
        // the tests do not join the list and upset the counts.
        QFile user(dir + "/user-odbc.ini");
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.close();
        // unixODBC takes the directory of the system files from ODBCSYSINI and the user's own file
        // from ODBCINI. Both must be set before the first page lists the data sources.
        qputenv("ODBCSYSINI", QFile::encodeName(dir));
        qputenv("ODBCINI", QFile::encodeName(dir + "/user-odbc.ini"));
    }

    void init() { vttest::freshHome(); }

    // The connection has a data source but no login, so the page proposes the one from the
    // Warehouse section, and only slotApply carries it into the connection.
    void opensWithTheConnectionsDataSource()
    {
        SQLConnection c;
        c.setDSN("Warehouse");
        Page p(&c);
        QCOMPARE(p.combo()->count(), 5);
        QCOMPARE(p.combo()->currentText(), QStringLiteral("Warehouse"));
        QCOMPARE(p.user(), QStringLiteral("stock"));
        QCOMPARE(p.password(), QStringLiteral("from-ini"));
        QCOMPARE(p.page->findChild<QLineEdit*>("password")->echoMode(), QLineEdit::Password);
        // Nothing is written before Apply.
        QVERIFY(c.getUID().isEmpty());
        QVERIFY(c.getPWD().isEmpty());
        p.page->slotApply();
        QCOMPARE(c.getUID(), QStringLiteral("stock"));
        QCOMPARE(c.getPWD(), QStringLiteral("from-ini"));
    }

    // A data source this machine does not list (a connection made on another machine) shows
    // first, as it is, with the connection's own login; Apply keeps all of it. Choosing a listed
    // one proposes its login, and choosing the unlisted one again brings the connection's back.
    void unlistedDataSourceIsKept_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("with a login") << "far"
                                      << "away";
        // An empty user beside a password still counts as a login of the connection: the password
        // must come back as it was, with no user proposed for it.
        QTest::newRow("a password only") << ""
                                         << "away";
        QTest::newRow("no login") << ""
                                  << "";
    }
    // First the page is opened and applied untouched, which must change nothing; then a second
    // page switches between the unlisted and a listed data source before it applies the listed
    // one.
    void unlistedDataSourceIsKept()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        SQLConnection c;
        c.setDSN("Gone");
        c.setUID(user);
        c.setPWD(password);
        {
            Page p(&c);
            // Five listed data sources and the unlisted Gone make six, with Gone at index 0.
            QCOMPARE(p.combo()->count(), 6);
            QCOMPARE(p.combo()->currentIndex(), 0);
            QCOMPARE(p.combo()->currentText(), QStringLiteral("Gone"));
            QVERIFY(p.page->getIsUnlisted());
            QCOMPARE(p.user(), user);
            QCOMPARE(p.password(), password);
            p.page->slotApply();
        }
        QCOMPARE(c.getDSN(), QStringLiteral("Gone"));
        QCOMPARE(c.getUID(), user);
        QCOMPARE(c.getPWD(), password);

        Page p(&c);
        p.choose("Warehouse");
        QVERIFY(!p.page->getIsUnlisted());
        QCOMPARE(p.user(), QStringLiteral("stock"));
        QCOMPARE(p.password(), QStringLiteral("from-ini"));
        // Nothing has been applied since Warehouse was chosen, so the connection still holds its
        // own login to show. In the row without a login both fields must go empty again, with no
        // stock or from-ini left over.
        p.choose("Gone");
        QCOMPARE(p.user(), user);
        QCOMPARE(p.password(), password);
        p.choose("Warehouse");
        p.page->slotApply();
        QCOMPARE(c.getDSN(), QStringLiteral("Warehouse"));
        QCOMPARE(c.getUID(), QStringLiteral("stock"));
        QCOMPARE(c.getPWD(), QStringLiteral("from-ini"));
    }

    // A connection without a data source shows the first listed one, which Apply takes.
    void noDataSourceShowsTheFirst()
    {
        SQLConnection c;
        c.setDSN(QString());
        Page p(&c);
        QCOMPARE(p.combo()->count(), 5);
        QCOMPARE(p.combo()->currentIndex(), 0);
        // The name is read from the list and not written here, so the test does not depend on how
        // the list is ordered.
        const QString first = p.combo()->currentText();
        QVERIFY(!p.page->getIsUnlisted());
        p.page->slotApply();
        QCOMPARE(c.getDSN(), first);
    }

    // Each row gives a data source, the value stored under SQLBaseLogin, and the user and password
    // the page should then propose.
    void proposals_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Expected where the ini section names no user. It is asked for at run time because it
        // differs between machines and accounts.
        const QString login = SQLConnectionPropLoginWidget::getLoginName();
        QTest::newRow("odbc.ini") << "Warehouse"
                                  << ""
                                  << "stock"
                                  << "from-ini";
        QTest::newRow("sqlbase, no setting") << "LegacyBase"
                                             << ""
                                             << "sysadm"
                                             << "";
        // LegacyBase has no password in its section, so the stored setting fills it: sesame here,
        // and nothing in the row before, where the setting is empty.
        QTest::newRow("sqlbase, setting") << "LegacyBase"
                                          << "sesame"
                                          << "sysadm"
                                          << "sesame";
        // The setting is filled here too, yet the password stays empty, because the setting serves
        // only the SQLBase driver.
        QTest::newRow("other driver") << "Reports"
                                      << "sesame" << login << "";
        QTest::newRow("driver by name") << "Archive"
                                        << "" << login << "";
    }
    // The connection starts with a login of its own that matches no expected value, so a field
    // left unchanged by the choice would show up as a failure.
    void proposals()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, setting);
        // Stored before the page is built, so that the page finds it whenever it reads the
        // setting.
        QSettings().setValue("/Farrowgate/SQLConnection/Defaults/SQLBaseLogin", setting);
        SQLConnection c;
        c.setUID("mine");
        c.setPWD("my password");
        Page p(&c);
        p.choose(dsn);
        QTEST(p.user(), "user");
        QTEST(p.password(), "password");
        // The connection keeps its login until Apply.
        QCOMPARE(c.getUID(), QStringLiteral("mine"));
        QCOMPARE(c.getPWD(), QStringLiteral("my password"));
        // Guards the rows that expect the login name: were it empty, an empty user field would
        // pass them.
        QVERIFY(!SQLConnectionPropLoginWidget::getLoginName().isEmpty());
    }

    // Warehouse would propose stock and from-ini, but a login the connection already has wins when
    // the page opens, and an untouched Apply writes the same login back.
    void ownLoginStaysWhenTheDialogOpens()
    {
        SQLConnection c;
        c.setDSN("Warehouse");
        c.setUID("me");
        c.setPWD("mine");
        c.setSavePassword(true);
        {
            Page p(&c);
            QCOMPARE(p.user(), QStringLiteral("me"));
            QCOMPARE(p.password(), QStringLiteral("mine"));
            p.choose("Sales");
            // Cancel: the page goes without Apply.
        }
        QCOMPARE(c.getDSN(), QStringLiteral("Warehouse"));
        QCOMPARE(c.getUID(), QStringLiteral("me"));
        QCOMPARE(c.getPWD(), QStringLiteral("mine"));
        Page p(&c);
        p.page->slotApply();
        QCOMPARE(c.getUID(), QStringLiteral("me"));
        QCOMPARE(c.getPWD(), QStringLiteral("mine"));
        QVERIFY(c.getSavePassword());
    }

    void applyWritesEveryFlag()
    {
        SQLConnection c;
        c.setDSN("Sales");
        Page p(&c);
        // Each box must start unchecked, or checking it would prove nothing about Apply.
        for (const char* name :
            {"savePassword", "promptDataSource", "promptUserID", "promptPassword", "autoConnect"}) {
            QVERIFY(!p.check(name)->isChecked());
            p.check(name)->setChecked(true);
        }
        QVERIFY(!c.getSavePassword());
        p.page->slotApply();
        QVERIFY(c.getSavePassword());
        // The three prompt flags are kept by the inner connection object, while saving the
        // password and connecting automatically belong to the SQLConnection itself.
        QVERIFY(c.getConnection()->getPromptDataSourceName());
        QVERIFY(c.getConnection()->getPromptUserID());
        QVERIFY(c.getConnection()->getPromptPassword());
        QVERIFY(c.getAutoConnect());
        QCOMPARE(p.check("autoConnect")->toolTip(),
            QStringLiteral("Try to connect to the data source as soon as possible."));
    }

    // Looks at the two tabs of the whole property widget, then runs the dialog twice: once
    // rejected, once accepted.
    void propertyDialog()
    {
        SQLConnection c;
        c.setName("shop");
        c.setDSN("Sales");
        {
            // Created without a parent, so the test owns the widget and deletes it at the end of
            // the block.
            std::unique_ptr<QWidget> w(c.getPropertiesWidget(nullptr));
            auto* page = qobject_cast<SQLConnectionPropWidget*>(w.get());
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), QStringLiteral("SQL Connection (shop)"));
            auto* tabs = page->findChild<QTabWidget*>();
            QCOMPARE(tabs->count(), 2);
            QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
            QCOMPARE(tabs->tabText(1), QStringLiteral("Login"));
        }
        {
            ModalSeam::ScriptedAnswers answers;
            // The answer is queued first because slotProperties runs the dialog before it returns.
            // The data source is changed before the rejection, so that there is something to
            // discard: Sales must still be set afterwards.
            answers.push(ModalSeam::Answer::reject(
                [](QDialog* d) { d->findChild<QComboBox*>("dataSource")->setCurrentText("Archive"); }));
            QVERIFY(!c.slotProperties(nullptr));
        }
        QCOMPARE(c.getDSN(), QStringLiteral("Sales"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>("dataSource");
            combo->setCurrentIndex(combo->findText("Archive"));
            d->findChild<QCheckBox*>("autoConnect")->setChecked(true);
        }));
        QVERIFY(c.slotProperties(nullptr));
        QCOMPARE(c.getDSN(), QStringLiteral("Archive"));
        QVERIFY(c.getAutoConnect());
    }

    // Pictures of the login page and the connect prompt (scripts/screenshots-workbench.sh).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        // An ordinary run skips the pictures; they are made only when the variable names a
        // directory.
        if (dir.isEmpty())
            QSKIP("VT_SCREENSHOT_DIR is not set");
        QDir().mkpath(dir);
        SQLConnection c;
        c.setName("shop");
        c.setDSN("Warehouse");
        c.getConnection()->setPromptPassword(true);
        SQLConnectionPropWidget page(&c);
        page.findChild<QTabWidget*>()->setCurrentIndex(1);
        page.resize(460, 360);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.grab().save(dir + "/workbench-login.png"));
        auto* combo = page.findChild<QComboBox*>("dataSource");
        combo->showPopup();
        // Gives the popup time to be drawn before it is grabbed.
        QTest::qWait(200);
        // The open list is a window of its own and does not appear in a grab of the page, so the
        // two are grabbed apart and joined in one picture.
        QWidget* popup = combo->view()->window();
        const QPixmap pageShot = page.grab();
        const QPixmap list = popup->grab();
        // As wide as the wider part, and as high as both with a gap of 8 pixels. At a scale of 1,
        // a page of 460 by 360 and a list of 300 by 100 give 460 by 468.
        QPixmap both(qMax(pageShot.width(), list.width()), pageShot.height() + list.height() + 8);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, pageShot);
        painter.drawPixmap(0, pageShot.height() + 8, list);
        // The painter must be finished with the pixmap before it is saved.
        painter.end();
        QVERIFY(both.save(dir + "/workbench-login-datasources.png"));
        combo->hidePopup();
        OdixConnectDialog prompt(nullptr, c.getEnvironment(), true, true, true);
        prompt.setValues("Warehouse", "stock", QString());
        prompt.resize(360, 160);
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        QVERIFY(prompt.grab().save(dir + "/workbench-connect-prompt.png"));
    }
};

VT_TEST_MAIN(TestSQLConnectionPages)
#include "tst_sqlconnectionpages.moc"
