// The browser dock with its workspace tree and ODBC list, the ODBC list's drivers and data sources
// read from test ini files, and the start of the ODBC administrator.
#include "FGWListViewODBC.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "OdixEnvironment.h"
#include "VTBrowser.h"
#include "VtTest.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QSettings>

namespace {

// Test ini files: two drivers (one without a description line still has its name) and two data
// sources, one user and one system.
QString writeIniFiles()
{
    // The process id in the name keeps test runs going on at the same time from sharing, or
    // removing, each other's files.
    const QString dir = QDir::tempPath() + QStringLiteral("/vt-browser-ini-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    auto write = [&dir](const char* name, const char* text) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    };
    write("odbcinst.ini", "[Alpha Driver]\nDescription=Alpha\nDriver=/nonexistent/libalpha.so\n\n"
                          "[Beta Driver]\nDriver=/nonexistent/libbeta.so\n");
    // SystemShop goes into odbc.ini in the ODBCSYSINI directory and so counts as a system source.
    // UserShop goes into the file that ODBCINI names and so counts as a user source.
    write("odbc.ini", "[SystemShop]\nDriver=Beta Driver\nDescription=System shop\n");
    write("user.ini", "[UserShop]\nDriver=Alpha Driver\nDescription=User shop\n");
    // ODBCSYSINI names a directory and ODBCINSTINI a file name within it, while ODBCINI holds the
    // full path of the user's file.
    qputenv("ODBCSYSINI", dir.toLocal8Bit());
    qputenv("ODBCINSTINI", "odbcinst.ini");
    qputenv("ODBCINI", (dir + QStringLiteral("/user.ini")).toLocal8Bit());
    return dir;
}

// Receives the file URLs that the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot taking one QUrl: QDesktopServices finds it by the name "open" through the
    // meta-object.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestVTBrowser : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the first test, so the environment variables are set before any
    // list or OdixEnvironment here reads them.
    void initTestCase() { iniDir = writeIniFiles(); }
    void cleanupTestCase() { QDir(iniDir).removeRecursively(); }
    void init() { vttest::freshHome(); }
    void pages();
    void odbcListFromIniFiles();
    void administratorFromSetting();
    void administratorFallsBackToIniFile();

private:
    QString iniDir;
};

void TestVTBrowser::pages()
{
    VTBrowser browser(nullptr);
    QCOMPARE(browser.count(), 2);
    QCOMPARE(browser.tabText(0), QStringLiteral("Workspace"));
    QCOMPARE(browser.tabText(1), QStringLiteral("ODBC"));
    QCOMPARE(browser.tabPosition(), QTabWidget::South);
    QCOMPARE(browser.currentIndex(), 0);
    // Compares pointers, so the page must be the very widget that the member holds. The cast gives
    // QCOMPARE two operands of one type.
    QCOMPARE(browser.widget(0), static_cast<QWidget*>(browser.listviewWorkspace));
    QCOMPARE(browser.widget(1), static_cast<QWidget*>(browser.listviewODBC));
    QCOMPARE(browser.listviewWorkspace->columnCount(), 2);
    QCOMPARE(browser.listviewWorkspace->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(browser.listviewWorkspace->headerItem()->text(1), QStringLiteral("Comment"));
    QCOMPARE(browser.listviewWorkspace->topLevelItemCount(), 0);
    QVERIFY(browser.listviewWorkspace->allColumnsShowFocus());
    QVERIFY(browser.inherits("VTBrowser"));
}

void TestVTBrowser::odbcListFromIniFiles()
{
    FGWListViewODBC list;
    QStringList drivers;
    for (int i = 0; i < list.getDriversItem()->childCount(); ++i)
        drivers << list.getDriversItem()->child(i)->text(0);
    // Compares the whole list, so a further driver or another order fails, whereas the data
    // sources below are only searched for.
    QCOMPARE(drivers, QStringList({"Alpha Driver", "Beta Driver"}));
    QStringList sources;
    // Name and second column are joined, as in "UserShop|Alpha Driver", so that one lookup checks
    // that both stand in the same row.
    for (int i = 0; i < list.getDataSourcesItem()->childCount(); ++i)
        sources << list.getDataSourcesItem()->child(i)->text(0) + QLatin1Char('|')
                + list.getDataSourcesItem()->child(i)->text(1);
    QVERIFY2(sources.contains(QStringLiteral("UserShop|Alpha Driver")), qPrintable(sources.join(',')));
    QVERIFY2(sources.contains(QStringLiteral("SystemShop|Beta Driver")), qPrintable(sources.join(',')));
    QString value;
    // UserShop is written only to user.ini, so finding it while asking for "odbc.ini" shows that
    // the lookup follows ODBCINI.
    QVERIFY(OdixEnvironment::getPrivateProfileString("UserShop", "Description", "", &value, "odbc.ini"));
    QCOMPARE(value, QStringLiteral("User shop"));
    // A second listing replaces the first.
    list.slotRefresh();
    // Rows added to the old ones instead would make this 4.
    QCOMPARE(list.getDriversItem()->childCount(), 2);
}

void TestVTBrowser::administratorFromSetting()
{
    // "true" stands for an administrator program: it starts and ends at once.
    QSettings().setValue(QStringLiteral("/Farrowgate/Odix/Defaults/Administrator"), QStringLiteral("true"));
    OdixEnvironment env;
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(env.doODBCAdministrator(nullptr));
    QVERIFY(answers.requests().isEmpty());
}

void TestVTBrowser::administratorFallsBackToIniFile()
{
    QSettings().setValue(QStringLiteral("/Farrowgate/Odix/Defaults/Administrator"),
        QStringLiteral("vantorel-no-such-administrator"));
    // PATH stays changed for the rest of the process. Qt Test runs the slots in declaration order,
    // so this test has to come after administratorFromSetting, which needs "true" to be found.
    qputenv("PATH", "/nonexistent");
    UrlCatcher catcher;
    // From here file URLs go to the catcher and no desktop program starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    OdixEnvironment env;
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(env.doODBCAdministrator(nullptr));
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(iniDir + QStringLiteral("/user.ini"))}));
    QCOMPARE(answers.requests().size(), 1);
    QVERIFY(answers.requests().at(0).text.contains(QStringLiteral("vantorel-no-such-administrator")));
    QVERIFY(answers.requests().at(0).text.contains(iniDir + QStringLiteral("/user.ini")));

    // Without the file nothing is opened and the user is told what was looked for.
    qputenv("ODBCINI", (iniDir + QStringLiteral("/missing.ini")).toLocal8Bit());
    // The same env object now has to fail, so the file's path must be read from ODBCINI at each
    // call.
    QVERIFY(!env.doODBCAdministrator(nullptr));
    // Both counts run on from the first call: still one URL, but a second request, which is
    // therefore at index 1.
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).title, QStringLiteral("ODBC Administrator"));
    QVERIFY(answers.requests().at(1).text.startsWith(QStringLiteral(
        "The ODBC administrator program that is set, \"vantorel-no-such-administrator\", could not "
        "be started")));
    // The catcher is a local object, so the handler is taken away before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("ODBCINI", (iniDir + QStringLiteral("/user.ini")).toLocal8Bit());
}

VT_TEST_MAIN(TestVTBrowser)
#include "tst_vtbrowser.moc"
