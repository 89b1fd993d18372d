// A connect in a thread of its own (ODBCConnectCall) against a server that takes the connection
// and never answers (SilentServer, on the machine's psqlODBC and MariaDB drivers): the caller's
// wait is bounded by the login time-out and the grace, a call that returns gives the connection
// its handle and its reasons back, and a call given up leaves the connection unconnected and
// usable while its thread lets the handle go.

#include "DatabaseSession.h"

#include "ODBCConnectCall.h"
#include "SilentServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

using odbctest::messageText;

namespace {

ODBCConnectCall::Call connectTo(const QString& dsn)
{
    const std::vector<SQLWCHAR> name = u8_toSQLTCHAR(dsn.toUtf8().constData());
    const std::vector<SQLWCHAR> user = u8_toSQLTCHAR("someone");
    const std::vector<SQLWCHAR> password = u8_toSQLTCHAR("secret");
    return ODBCConnectCall::getConnect(name.data(), user.data(), password.data());
}

} // namespace

class TestODBCConnectCall : public QObject
{
    Q_OBJECT

    std::unique_ptr<vttest::SilentServer> server;
    QTemporaryDir odbc;

private slots:
    void initTestCase()
    {
        server = std::make_unique<vttest::SilentServer>(std::chrono::seconds(120));
        QVERIFY(server->isListening());
        QVERIFY(server->writeOdbcFiles(odbc.path()));
        qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("odbc.ini"))));
    }

    void waits()
    {
        QCOMPARE(ODBCConnectCall::getWaitMilliseconds(0), -1L);
        QCOMPARE(ODBCConnectCall::getWaitMilliseconds(2), 7000L);
        QCOMPARE(ODBCConnectCall::getWaitMilliseconds(30), 35000L);
    }

    // psqlODBC ends the connect at the login time-out itself: the call returns within the wait,
    // and the connection gets the driver's reason and no handle.
    void timeOutHonouredByTheDriver()
    {
        const QString dsn = vttest::SilentServer::dataSource(QStringLiteral("pg"));
        if (dsn.isEmpty())
            QSKIP("psqlODBC is not installed");
        ODBCEnvironment environment;
        auto* connection = new ODBCConnection(&environment);
        QVERIFY(ODBCSucceeded(connection->setSQL_ATTR_LOGIN_TIMEOUT(2)));
        QElapsedTimer clock;
        clock.start();
        const std::shared_ptr<ODBCConnectCall> call = ODBCConnectCall::start(connection, connectTo(dsn));
        QVERIFY(call);
        QVERIFY(!connection->getDbc());
        QVERIFY(call->waitFor(ODBCConnectCall::getWaitMilliseconds(2) + 10000));
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!ODBCSucceeded(call->finish(connection)));
        QVERIFY(!connection->getIsConnected());
        QVERIFY(!connection->getDbc());
        QVERIFY2(messageText(connection).contains(QLatin1String("timeout expired")),
            qPrintable(messageText(connection)));
        // Taken back once only.
        QCOMPARE(call->finish(connection), SQLRETURN(SQL_ERROR));
    }

    // A data source of psqlODBC that leaves cursor fetching to the driver's default connects with a
    // connection string that asks for it (named in odbc.ini by its driver's entry or its file);
    // any other connects through SQLConnect, as does a name or user that the string cannot hold.
    void cursorFetchConnection_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("expected");
        const QString fetch = QStringLiteral(";UseDeclareFetch=1;Fetch=4096");
        QTest::newRow("driver entry") << "HkPgEntry" << "someone" << "se}cr;et"
                                      << "DSN=HkPgEntry;UID=someone;PWD={se}}cr;et}" + fetch;
        QTest::newRow("driver file") << "HkPgFile" << "" << "" << "DSN=HkPgFile" + fetch;
        QTest::newRow("upper-case file") << "HkPgUpper" << "u" << "p" << "DSN=HkPgUpper;UID=u;PWD={p}" + fetch;
        QTest::newRow("own setting") << "HkPgOwn" << "someone" << "secret" << QString();
        QTest::newRow("other driver") << "HkMaria" << "someone" << "secret" << QString();
        QTest::newRow("no such source") << "HkNone" << "someone" << "secret" << QString();
        QTest::newRow("user with a separator") << "HkPgEntry" << "a;b" << "secret" << QString();
        QTest::newRow("user with a brace") << "HkPgEntry" << "a}" << "secret" << QString();
        QTest::newRow("user with a blank end") << "HkPgEntry" << "someone " << "secret" << QString();
    }

    void cursorFetchConnection()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, uid);
        QFETCH(QString, pwd);
        QFETCH(QString, expected);
        static bool written = false;
        if (!written) {
            QFile drivers(odbc.filePath(QStringLiteral("odbcinst.ini")));
            QVERIFY(drivers.open(QIODevice::Append));
            drivers.write("\n[HkPg Driver]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n"
                          "\n[HkMaria Driver]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\n");
            drivers.close();
            QFile sources(odbc.filePath(QStringLiteral("odbc.ini")));
            QVERIFY(sources.open(QIODevice::Append));
            sources.write("\n[HkPgEntry]\nDriver=HkPg Driver\nServername=127.0.0.1\n"
                          "\n[HkPgFile]\nDriver=/opt/odbc/psqlodbca.so\n"
                          "\n[HkPgUpper]\nDriver=C:\\Drivers\\PSQLODBC35W.DLL\n"
                          "\n[HkPgOwn]\nDriver=HkPg Driver\nUseDeclareFetch=0\n"
                          "\n[HkMaria]\nDriver=HkMaria Driver\n");
            sources.close();
            written = true;
        }
        const std::vector<SQLWCHAR> name = u8_toSQLTCHAR(dsn.toUtf8().constData());
        const std::vector<SQLWCHAR> user = u8_toSQLTCHAR(uid.toUtf8().constData());
        const std::vector<SQLWCHAR> password = u8_toSQLTCHAR(pwd.toUtf8().constData());
        const std::vector<SQLWCHAR> text
            = ODBCConnectCall::getCursorFetchConnection(name.data(), user.data(), password.data());
        std::string actual;
        if (!text.empty())
            str_appendFromSQLTCHAR(actual, text.data(), text.size() - 1);
        QCOMPARE(QString::fromStdString(actual), expected);
    }

    // MariaDB's driver ignores the login time-out while it waits for the server's greeting: the
    // wait ends at its bound, the call is given up, and the connection can connect again at once
    // while the old call still hangs.
    void callGivenUp()
    {
        const QString dsn = vttest::SilentServer::dataSource(QStringLiteral("maria"));
        if (dsn.isEmpty())
            QSKIP("MariaDB Connector/ODBC is not installed");
        ODBCEnvironment environment;
        auto* connection = new ODBCConnection(&environment);
        QVERIFY(ODBCSucceeded(connection->setSQL_ATTR_LOGIN_TIMEOUT(1)));
        int done = 0;
        std::shared_ptr<ODBCConnectCall> call
            = ODBCConnectCall::start(connection, connectTo(dsn), [&done] { ++done; });
        QVERIFY(call);
        QVERIFY(!call->waitFor(ODBCConnectCall::getWaitMilliseconds(1)));
        QVERIFY(!call->getFinished());
        call->abandon();
        QCOMPARE(call->finish(connection), SQLRETURN(SQL_ERROR));
        QVERIFY(!connection->getIsConnected());
        QVERIFY(!connection->getDbc());
        call.reset();

        // A second attempt has a handle of its own; this one is given up at once.
        std::shared_ptr<ODBCConnectCall> again = ODBCConnectCall::start(connection, connectTo(dsn));
        QVERIFY(again);
        again->abandon();
        QCOMPARE(done, 0);
    }
};

VT_TEST_MAIN_CORE(TestODBCConnectCall)
#include "tst_odbcconnectcall.moc"
