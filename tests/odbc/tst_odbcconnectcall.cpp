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
