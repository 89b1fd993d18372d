// The ODBC classes against a small test driver that does what the real drivers here do not:
// asynchronous execution with its waiting and cancelling, values of unknown length, several
// diagnostic records.

#include "VtTest.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCRowBlock.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sqlext.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// A statement whose waiting hook counts its polls and gives up after a number of them.
class WaitingStatement : public ODBCStatement
{
public:
    using ODBCStatement::ODBCStatement;
    // The statement calls this once for each poll that finds it still executing, and returning
    // false makes it cancel. With giveUpAt at 1 the first poll compares 1 < 1, so the wait ends at
    // once; the default of 1000 lies far above the polls needed here.
    bool doWaiting() override
    {
        ++polls;
        return polls < giveUpAt;
    }
    int polls = 0;
    int giveUpAt = 1000;
};

// Puts the messages on one line each, in list order, as type, state, native code and text, such as
// "ERROR 42000 1 ...". Callers search for states in it or split it at newlines, so a message text
// holding a newline would count as two.
QString messageText(ODBCOperation* p)
{
    QStringList out;
    for (ODBCObject* o = p->getMessages()->pFirst; o; o = o->pNext) {
        // The list links plain ODBCObject nodes and the cast is unchecked, so it must hold nothing
        // but messages.
        auto* m = static_cast<ODBCMessage*>(o);
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(QString::fromLatin1(m->getTypeText()), QString::fromLatin1(m->szSqlState))
                   .arg(m->nNativeCode)
                   .arg(QString::fromUtf8(m->pszMessage ? m->pszMessage : ""));
    }
    return out.join(QLatin1Char('\n'));
}

// Counts in UTF-16 units: the pattern is 5 units long, since the emoji is a surrogate pair. For 9
// units it is appended twice and cut from 10 to 9, which drops the last euro sign. A count leaving
// 3 over modulo 5 would split the pair, and half a pair has no valid UTF-8 form to compare with.
QString expectedValue(int units)
{
    QString pattern = QStringLiteral("ab😀€");
    QString out;
    while (out.size() < units)
        out += pattern;
    out.truncate(units);
    return out;
}

} // namespace

class TestOdbcFakeDriver : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Owns the whole tree: con and its statements are its children, so con is a plain pointer that
    // must not be deleted on its own.
    std::unique_ptr<ODBCEnvironment> env;
    ODBCConnection* con = nullptr;

    // The converted text is local and ends with this call. That is enough for asynchronous
    // statements too, because getExecDirect comes back only after its waiting is over.
    SQLRETURN exec(ODBCStatement& st, const char* sql)
    {
        std::vector<SQLWCHAR> text = u8_toSQLTCHAR(sql);
        return st.getExecDirect(text.data(), SQL_NTS);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QFile inst(dir.filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(inst.open(QIODevice::WriteOnly));
        // VT_FAKE_DRIVER is joined to its neighbours at compile time, so the build must define it
        // as a quoted string.
        inst.write("[VantorelFake]\nDescription=Test driver\nDriver=" VT_FAKE_DRIVER "\n");
        inst.close();
        QFile ini(dir.filePath(QStringLiteral("odbc.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[VantorelFakeSource]\nDriver=VantorelFake\n");
        ini.close();
        // unixODBC looks for odbcinst.ini in the directory named by ODBCSYSINI and for the data
        // sources in the file named by ODBCINI. Both are set before the environment is created, so
        // the connection below finds the temporary files and not the machine's own configuration.
        qputenv("ODBCSYSINI", QFile::encodeName(dir.path()));
        qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));

        env.reset(new ODBCEnvironment);
        con = new ODBCConnection(env.get());
        std::vector<SQLWCHAR> dsn = u8_toSQLTCHAR("VantorelFakeSource");
        std::vector<SQLWCHAR> empty = u8_toSQLTCHAR("");
        QVERIFY2(
            ODBCSucceeded(con->doConnect(dsn.data(), SQL_NTS, empty.data(), SQL_NTS, empty.data(), SQL_NTS)),
            qPrintable(messageText(con)));
    }

    // Deletes con along with the environment, so con must not be used after this.
    void cleanupTestCase() { env.reset(); }

    void asynchronousWaiting()
    {
        WaitingStatement st(con);
        QCOMPARE(int(st.setSQL_ATTR_ASYNC_ENABLE(1)), 0);
        // Setting the attribute without a handle leaves a note that the call was deferred. It is
        // removed here so that the check for no messages further down sees only those of the
        // execution.
        st.getMessages()->doClear();
        // The first execution allocates the handle and applies the held value.
        QCOMPARE(int(exec(st, "slow 3")), 0);
        unsigned long value = 0;
        QCOMPARE(int(st.getSQL_ATTR_ASYNC_ENABLE(&value)), 0);
        QCOMPARE(value, 1UL);
        // "slow 3" reports three times that it is still executing, and each report leads to one
        // poll.
        QCOMPARE(st.polls, 3);
        QVERIFY(st.getHaveCursor());
        QVERIFY2(messageText(&st).isEmpty(), qPrintable(messageText(&st)));
        // A failed fetch gives an empty string, so the comparison fails without reading a column
        // that has no row.
        QCOMPARE(QString::fromStdString(st.getFetch() == 0 ? st.getStringData(1, -1, true) : std::string()),
            QStringLiteral("done"));
    }

    void cancelWhenWaitingGivesUp()
    {
        WaitingStatement st(con);
        st.giveUpAt = 1;
        st.setSQL_ATTR_ASYNC_ENABLE(1);
        st.getMessages()->doClear();
        QCOMPARE(int(exec(st, "slow 50")), SQL_ERROR);
        // Asked once; after the cancel the call is repeated until the cancellation arrives.
        QCOMPARE(st.polls, 1);
        QVERIFY(!st.getHaveCursor());
        // HY008 is the ODBC state for a cancelled operation, which tells this error from any other
        // failure of the execution.
        QVERIFY2(messageText(&st).contains(QLatin1String("HY008")), qPrintable(messageText(&st)));
    }

    // Uses the waiting of ODBCStatement itself: one "still executing" answer costs about one
    // second, and the limit of 900 ms leaves room for timer inaccuracy.
    void ownWaitingWaitsASecond()
    {
        ODBCStatement st(con);
        st.setSQL_ATTR_ASYNC_ENABLE(1);
        // Output still buffered would otherwise be written into the temporary file after the
        // switch and spoil the comparison.
        fflush(stdout);
        QTemporaryFile file;
        QVERIFY(file.open());
        const int saved = dup(fileno(stdout));
        dup2(file.handle(), fileno(stdout));
        QElapsedTimer timer;
        timer.start();
        const SQLRETURN rc = exec(st, "slow 1");
        const qint64 elapsed = timer.elapsed();
        // The captured text must leave the buffer while the descriptor still points to the file.
        // The checks come only after stdout is restored, because a failing one returns at once and
        // would leave it redirected.
        fflush(stdout);
        dup2(saved, fileno(stdout));
        close(saved);
        QCOMPARE(int(rc), 0);
        QVERIFY2(elapsed >= 900, qPrintable(QString::number(elapsed)));
        // The duplicated descriptor shares its position with the file, which now stands at the end
        // of what was written.
        file.seek(0);
        const QByteArray out = file.readAll();
        QVERIFY2(out.startsWith("[ODBCStatement.cpp][")
                && out.endsWith("] Looks like asynch option supported by this driver.\n"),
            out.constData());
    }

    void disconnectStopsAtBusyStatement()
    {
        // A statement whose handle cannot be freed (it is still executing) stops the disconnection.
        struct DisconnectingStatement : ODBCStatement
        {
            using ODBCStatement::ODBCStatement;
            bool doWaiting() override
            {
                // Tries to disconnect from inside the running execution, on the first poll only,
                // then lets the waiting go on so that the statement can still finish.
                if (polls++ == 0) {
                    disconnectResult = getConnection()->doDisconnect();
                    stillConnected = getConnection()->getIsConnected();
                }
                return true;
            }
            int polls = 0;
            // Both results start at the opposite of what is expected, so the checks also fail if
            // the hook is never called.
            SQLRETURN disconnectResult = 0;
            bool stillConnected = false;
        } st(con);
        st.setSQL_ATTR_ASYNC_ENABLE(1);
        QCOMPARE(int(exec(st, "slow 2")), 0);
        QCOMPARE(int(st.disconnectResult), SQL_ERROR);
        QVERIFY(st.stillConnected);
        QVERIFY(con->getIsConnected());
        QVERIFY(st.getStmt());
        // HY010 is the ODBC state for a function sequence error, raised here because the handle is
        // still executing.
        QVERIFY2(messageText(&st).contains(QLatin1String("HY010")), qPrintable(messageText(&st)));
    }

    // A driver that refuses to disconnect (a transaction is open) keeps the connection connected
    // and usable on its handle; once the transaction has ended it disconnects, and the next
    // connect works.
    void refusedDisconnectStaysConnected()
    {
        // A connection of its own, so that the open transaction and the disconnecting do not touch
        // the shared con.
        ODBCConnection other(env.get());
        std::vector<SQLWCHAR> dsn = u8_toSQLTCHAR("VantorelFakeSource");
        QVERIFY(ODBCSucceeded(other.doConnect(dsn.data(), SQL_NTS, nullptr, 0, nullptr, 0)));
        ODBCStatement st(&other);
        QCOMPARE(int(exec(st, "write")), 0);
        // The messages are cleared before each doDisconnect, so whatever is found afterwards
        // belongs to that call.
        other.getMessages()->doClear();
        QCOMPARE(int(other.doDisconnect()), SQL_ERROR);
        // 25000 is the ODBC state for an invalid transaction state.
        QVERIFY2(messageText(&other).contains(QLatin1String("25000")), qPrintable(messageText(&other)));
        QVERIFY(other.getIsConnected());
        QVERIFY(other.getDbc());
        QCOMPARE(int(exec(st, "anything")), 0);
        QVERIFY(other.rollbackTransaction());
        other.getMessages()->doClear();
        QCOMPARE(int(other.doDisconnect()), 0);
        QVERIFY2(messageText(&other).isEmpty(), qPrintable(messageText(&other)));
        QVERIFY(!other.getIsConnected());
        // A disconnection that succeeds also gives up the handle, and the doConnect below
        // allocates a new one for the same object.
        QVERIFY(!other.getDbc());
        QVERIFY2(ODBCSucceeded(other.doConnect(dsn.data(), SQL_NTS, nullptr, 0, nullptr, 0)),
            qPrintable(messageText(&other)));
        QVERIFY(other.getIsConnected());
    }

    // Without the asynchronous attribute "slow 3" runs to its end within the one call, so the hook
    // is not asked at all.
    void synchronousDoesNotWait()
    {
        WaitingStatement st(con);
        QCOMPARE(int(exec(st, "slow 3")), 0);
        QCOMPARE(st.polls, 0);
    }

    // Makes 2 x 2 x 6 x 3 = 72 rows. The size is no limit on the result: 70000 with a value of
    // 100000 units must still give the whole value.
    void valuesInParts_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("size");
        for (const char* mode : {"total", "nototal"}) {
            for (bool wide : {true, false}) {
                for (int units : {0, 1, 9, 255, 4096, 100000}) {
                    for (int size : {-1, 0, 70000}) {
                        QTest::addRow("%s %s %d size %d", mode, wide ? "wide" : "narrow", units, size)
                            << QByteArray(mode) << units << wide << size;
                    }
                }
            }
        }
    }

    void valuesInParts()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, units);
        QFETCH(bool, wide);
        QFETCH(int, size);
        ODBCStatement st(con);
        QCOMPARE(int(exec(st, QByteArray("value " + mode + " " + QByteArray::number(units)).constData())), 0);
        QCOMPARE(int(st.getFetch()), 0);
        // Starts as true so that the check proves the call has written it; a value of 0 units is
        // empty but not null.
        bool isNull = true;
        const std::string text = st.getStringData(1, size, wide, &isNull);
        QVERIFY(!isNull);
        QCOMPARE(QString::fromStdString(text), expectedValue(units));
        QVERIFY2(messageText(&st).isEmpty(), qPrintable(messageText(&st)));
    }

    void nullValue()
    {
        ODBCStatement st(con);
        QCOMPARE(int(exec(st, "value null")), 0);
        QCOMPARE(int(st.getFetch()), 0);
        bool isNull = false;
        // A null value also comes back as an empty string, so only the flag tells it from an empty
        // value.
        QCOMPARE(st.getStringData(1, -1, true, &isNull), std::string());
        QVERIFY(isNull);
    }

    void threeDiagnosticRecords()
    {
        ODBCStatement st(con);
        QCOMPARE(int(exec(st, "diag3")), SQL_ERROR);
        QStringList lines = messageText(&st).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(
            lines[0].startsWith(QLatin1String("ERROR 42000 1 ")) && lines[0].endsWith(QLatin1String("first")),
            qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QLatin1String("ERROR 42S02 2 "))
                && lines[1].endsWith(QLatin1String("second")),
            qPrintable(lines[1]));
        // The type follows the failed call and not the state: 01000 belongs to the warning class,
        // yet the record is listed as an error.
        QVERIFY2(
            lines[2].startsWith(QLatin1String("ERROR 01000 3 ")) && lines[2].endsWith(QLatin1String("third")),
            qPrintable(lines[2]));
        // A handle with no records adds nothing.
        QCOMPARE(int(exec(st, "nothing")), 0);
        // Removes the earlier messages, so that an empty list afterwards means that doErrors
        // itself added none.
        st.getMessages()->doClear();
        st.doErrors(ODBCMessage::Error);
        QVERIFY(messageText(&st).isEmpty());
    }

    // A driver that refuses row arrays, keeps an array of one row, or keeps a forward-only cursor
    // gives its rows one by one, all of them; a value of unknown length arrives whole that way.
    void rowsOneByOneWhereBlocksAreRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("row arrays refused") << QStringLiteral("refuse");
        QTest::newRow("an array of one row kept") << QStringLiteral("one");
        QTest::newRow("forward-only cursor kept") << QStringLiteral("forward");
    }

    void rowsOneByOneWhereBlocksAreRefused()
    {
        QFETCH(QString, mode);
        // With blocks of 4 rows these are an empty result, exactly one block, and one row more
        // than a block.
        for (int count : {0, 4, 5}) {
            ODBCStatement st(con);
            // prepareStatement comes before the execution, while the block is built on the
            // statement already executed.
            ODBCRowBlock::prepareStatement(&st);
            QCOMPARE(int(exec(st, qPrintable(QStringLiteral("rows %1 %2").arg(count).arg(mode)))), 0);
            QStringList read;
            ODBCRowBlock block(&st, 4);
            while (block.getNextRow()) {
                size_t units = 0;
                const SQLWCHAR* p = block.getCell(1, &units);
                QVERIFY(p);
                // The cell is copied, with its length in units, before the next row is asked for.
                read << QString::fromUtf16(reinterpret_cast<const char16_t*>(p), qsizetype(units));
            }
            // getNextRow returns false both at the end and on a failure, and getFailed tells the
            // two apart.
            QVERIFY(!block.getFailed());
            QVERIFY(!block.getInBlocks());
            QStringList expected;
            for (int i = 1; i <= count; ++i)
                expected << QStringLiteral("row %1").arg(i);
            QCOMPARE(read, expected);
            // Only errors are ruled out, so notes of a lesser type may remain.
            QVERIFY2(!messageText(&st).contains(QLatin1String("ERROR")), qPrintable(messageText(&st)));
        }
        ODBCStatement st(con);
        ODBCRowBlock::prepareStatement(&st);
        QCOMPARE(int(exec(st, "value nototal 300")), 0);
        ODBCRowBlock block(&st, 4);
        QVERIFY(block.getNextRow());
        size_t units = 0;
        const SQLWCHAR* p = block.getCell(1, &units);
        QVERIFY(p);
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(p), qsizetype(units)), expectedValue(300));
        QVERIFY(!block.getNextRow());
        QVERIFY(!block.getFailed());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class or
// the meta-object code is missing at link time.
VT_TEST_MAIN_CORE(TestOdbcFakeDriver)
#include "tst_odbcfakedriver.moc"
