// The ODBC object tree, messages, and what the wrapper classes do before any data source is
// involved: attribute caches, deferred statement attributes and their messages.

#include "VtTest.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <QCoreApplication>

#include <sqlext.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Shared by all the counting classes below, including objects that other tests keep on the stack.
// A test that compares it must therefore set it to 0 first.
int g_deleted = 0;

class CountedObject : public ODBCObject
{
public:
    explicit CountedObject(ODBCObject* parent = nullptr)
        : ODBCObject(parent)
    { }
    ~CountedObject() override { ++g_deleted; }
    const char* getZClassName() const override { return "CountedObject"; }
};

class CountedEnvironment : public ODBCEnvironment
{
public:
    ~CountedEnvironment() override { ++g_deleted; }
    // The classes create their messages through this virtual method, so counting here and passing
    // on to the base shows that none is made around it. The count is a running total that clearing
    // the message list does not lower.
    ODBCMessage* getNewMessage(ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText,
        long nNativeCode) override
    {
        ++created;
        return ODBCEnvironment::getNewMessage(nType, pszSqlState, pszText, nNativeCode);
    }
    int created = 0;
};

// Derives from the real class, so a count means that deleting through the tree reached the most
// derived destructor.
class CountedConnection : public ODBCConnection
{
public:
    using ODBCConnection::ODBCConnection;
    ~CountedConnection() override { ++g_deleted; }
};

class CountedStatement : public ODBCStatement
{
public:
    using ODBCStatement::ODBCStatement;
    ~CountedStatement() override { ++g_deleted; }
};

// A connection without a handle that reports return codes: its diagnostics always fail with
// "Invalid handle", which makes one message per reading.
class ReturnProbe : public ODBCConnection
{
public:
    ReturnProbe()
        : ODBCConnection(nullptr)
    { }
    // Hands its arguments straight to doReturn, so any return code can be tried without a driver
    // call that produces it.
    SQLRETURN report(SQLRETURN nReturn, const char* pszInvalid, bool bNoData)
    {
        return doReturn(nReturn, pszInvalid, bNoData);
    }
};

// A copy of one message, which stays usable after the list it came from has been cleared.
struct Message
{
    int type;
    QByteArray state;
    QByteArray text;
    long native;
};

// A null message text becomes an empty array here, so this copy cannot tell null from empty; a
// test that cares must look at pszMessage itself.
QList<Message> messages(ODBCOperation* p)
{
    QList<Message> out;
    for (ODBCObject* o = p->getMessages()->pFirst; o; o = o->pNext) {
        auto* m = static_cast<ODBCMessage*>(o);
        out.append({int(m->nType), QByteArray(m->szSqlState), QByteArray(m->pszMessage), m->nNativeCode});
    }
    return out;
}

// Follows pNext alone. The backward links are not covered by it and need a check of their own, as
// with b.pPrev below.
QList<ODBCObject*> walk(const ODBCObjectList& list)
{
    QList<ODBCObject*> out;
    for (ODBCObject* o = list.pFirst; o; o = o->pNext)
        out.append(o);
    return out;
}

} // namespace

class TestOdbcObjects : public QObject
{
    Q_OBJECT

private slots:
    void listAppendPrependRemove()
    {
        ODBCObjectList list;
        // The objects live on the stack, so the list must not own them. They are also destroyed
        // before the list, which was declared first; the doClear at the end leaves it without
        // pointers to them.
        CountedObject a, b, c;
        list.doAppend(&a);
        QCOMPARE(list.pFirst, &a);
        QCOMPARE(list.pLast, &a);
        list.doAppend(&b);
        list.doPrepend(&c);
        QCOMPARE(walk(list), (QList<ODBCObject*> {&c, &a, &b}));
        QCOMPARE(b.pPrev, &a);
        // Null is ignored by both calls and leaves the order as it is.
        list.doAppend(nullptr);
        list.doRemove(nullptr);
        // Takes out the middle node first, then the first one, then the only one left, so each way
        // of relinking is used and both ends return to null.
        list.doRemove(&a);
        QCOMPARE(walk(list), (QList<ODBCObject*> {&c, &b}));
        list.doRemove(&c);
        list.doRemove(&b);
        QCOMPARE(list.pFirst, static_cast<ODBCObject*>(nullptr));
        QCOMPARE(list.pLast, static_cast<ODBCObject*>(nullptr));
        // A removed object can be inserted again, and prepending to an empty list must set the
        // last pointer as well as the first.
        list.doPrepend(&a);
        QCOMPARE(list.pFirst, &a);
        QCOMPARE(list.pLast, &a);
        list.doClear();
        QVERIFY(!list.pFirst && !list.pLast);
    }

    void owningListDeletes()
    {
        g_deleted = 0;
        {
            ODBCObjectList list;
            // With this flag set the list owns its objects: removing, clearing and destroying the
            // list each delete them, so they must come from new.
            list.bAutoDelete = true;
            list.doAppend(new CountedObject);
            list.doAppend(new CountedObject);
            // Running count: this removal makes 1; the clearing then deletes the remaining object
            // and the one added next, which makes 3; the object left at the end of the scope goes
            // with the list and makes 4.
            list.doRemove(list.pFirst);
            QCOMPARE(g_deleted, 1);
            list.doAppend(new CountedObject);
            list.doClear();
            QCOMPARE(g_deleted, 3);
            QVERIFY(!list.pFirst && !list.pLast);
            list.doAppend(new CountedObject);
        }
        QCOMPARE(g_deleted, 4);
    }

    void treeDeletion()
    {
        g_deleted = 0;
        // All of these are allocated with new because a parent deletes its children; the
        // constructor's parent argument is what enters them in listChildren.
        auto* env = new CountedEnvironment;
        auto* con = new CountedConnection(env);
        auto* st1 = new CountedStatement(con);
        auto* st2 = new CountedStatement(con);
        QCOMPARE(walk(env->listChildren), (QList<ODBCObject*> {con}));
        QCOMPARE(walk(con->listChildren), (QList<ODBCObject*> {st1, st2}));
        QCOMPARE(st1->getConnection(), static_cast<ODBCConnection*>(con));
        QCOMPARE(con->getEnvironment(), static_cast<ODBCEnvironment*>(env));
        // A child deleted on its own takes itself out of the parent's list; otherwise the parent
        // would later delete it a second time.
        delete st1;
        QCOMPARE(g_deleted, 1);
        QCOMPARE(walk(con->listChildren), (QList<ODBCObject*> {st2}));
        // Not kept in a variable, since the connection owns it from here on.
        new CountedStatement(con);
        delete env;
        // st1 was the first; deleting the environment adds st2, the unnamed statement, the
        // connection and the environment itself, 1 + 4 = 5.
        QCOMPARE(g_deleted, 5);
    }

    void classNames()
    {
        ODBCEnvironment env;
        ODBCConnection con(&env);
        ODBCStatement st(&con);
        ODBCMessage m(ODBCMessage::Info, nullptr, nullptr, 0);
        QCOMPARE(QByteArray(env.getZClassName()), QByteArray("ODBCEnvironment"));
        QCOMPARE(QByteArray(con.getZClassName()), QByteArray("ODBCConnection"));
        QCOMPARE(QByteArray(st.getZClassName()), QByteArray("ODBCStatement"));
        QCOMPARE(QByteArray(m.getZClassName()), QByteArray("ODBCMessage"));
    }

    void message_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("state");
        // Null needs a column of its own, because constData() of a null QByteArray points to an
        // empty string and not to null.
        QTest::addColumn<bool>("nullState");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("nullText");
        QTest::addColumn<QByteArray>("expectedState");
        QTest::addColumn<QByteArray>("typeText");
        QTest::newRow("info") << 0 << QByteArray("01000") << false << QByteArray("note") << false
                              << QByteArray("01000") << QByteArray("INFO");
        // A missing state is stored as five blanks, the length of an SQLSTATE, so szSqlState can
        // always be read as text.
        QTest::newRow("null state") << 1 << QByteArray() << true << QByteArray("x") << false
                                    << QByteArray("     ") << QByteArray("ERROR");
        // Six characters go in and the first five are kept.
        QTest::newRow("long state cut") << 1 << QByteArray("HY000X") << false << QByteArray("x") << false
                                        << QByteArray("HY000") << QByteArray("ERROR");
        QTest::newRow("null text") << 1 << QByteArray("HY000") << false << QByteArray() << true
                                   << QByteArray("HY000") << QByteArray("ERROR");
        QTest::newRow("multi-byte text")
            << 0 << QByteArray("01000") << false << QString::fromUtf8("Fehler: 漢字 😀 ä").toUtf8() << false
            << QByteArray("01000") << QByteArray("INFO");
        // 0 and 1 are the two known types; any other number, such as 2, must still give a readable
        // type text.
        QTest::newRow("unknown type") << 2 << QByteArray("01000") << false << QByteArray("x") << false
                                      << QByteArray("01000") << QByteArray("UNKNOWN");
    }

    void message()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, state);
        QFETCH(bool, nullState);
        QFETCH(QByteArray, text);
        QFETCH(bool, nullText);
        QFETCH(QByteArray, expectedState);
        QFETCH(QByteArray, typeText);
        ODBCMessage m(ODBCMessage::MessageTypes(type), nullState ? nullptr : state.constData(),
            nullText ? nullptr : text.constData(), 42);
        QCOMPARE(QByteArray(m.szSqlState), expectedState);
        // A null text must stay a null pointer and not turn into an empty string, so the pointer
        // itself is checked.
        if (nullText)
            QVERIFY(!m.pszMessage);
        else
            QCOMPARE(QByteArray(m.pszMessage), text);
        QCOMPARE(m.nNativeCode, 42L);
        QCOMPARE(QByteArray(m.getTypeText()), typeText);
        QVERIFY(!m.pParent);
    }

    void messageNotUtf8()
    {
        // Same capture as for the waiting message: flush, point descriptor 1 at the file, run,
        // flush again, restore. The checks wait until stdout is back, since a failing one leaves
        // the method at once.
        fflush(stdout);
        QTemporaryFile file;
        QVERIFY(file.open());
        const int saved = dup(fileno(stdout));
        dup2(file.handle(), fileno(stdout));
        // 0x80 is a UTF-8 continuation byte with no leading byte before it. The literal is split
        // because a hex escape takes in every hex digit that follows, and a, b and c are hex
        // digits.
        const ODBCMessage m(ODBCMessage::Error, nullptr,
            "\x80"
            "abc",
            -1);
        fflush(stdout);
        dup2(saved, fileno(stdout));
        close(saved);
        file.seek(0);
        QCOMPARE(file.readAll(), QByteArray("ODBCMessage::ODBCMessage input message string is not UTF8\n"));
        // The complaint goes to stdout only; the text itself is kept byte for byte.
        QCOMPARE(QByteArray(m.pszMessage),
            QByteArray("\x80"
                       "abc"));
    }

    void returnCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("noData");
        QTest::addColumn<bool>("withInvalidText");
        QTest::addColumn<int>("returned");
        QTest::addColumn<int>("diagnosticReads"); // how often the handle's records were read
        QTest::addColumn<bool>("invalidText"); // the caller's text came last
        QTest::newRow("success") << int(SQL_SUCCESS) << false << true << int(SQL_SUCCESS) << 0 << false;
        QTest::newRow("with info") << int(SQL_SUCCESS_WITH_INFO) << false << true
                                   << int(SQL_SUCCESS_WITH_INFO) << 1 << false;
        QTest::newRow("error") << int(SQL_ERROR) << false << true << int(SQL_ERROR) << 1 << false;
        // Passed back unchanged, whereas codes that are not accepted become SQL_ERROR.
        QTest::newRow("invalid handle")
            << int(SQL_INVALID_HANDLE) << false << true << int(SQL_INVALID_HANDLE) << 1 << false;
        // With the flag set, SQL_NO_DATA counts as an ordinary result: it is returned as it is and
        // no diagnostics are read.
        QTest::newRow("no data passes") << int(SQL_NO_DATA) << true << true << int(SQL_NO_DATA) << 0 << false;
        QTest::newRow("no data is invalid")
            << int(SQL_NO_DATA) << false << true << int(SQL_ERROR) << 1 << true;
        // The flag excuses SQL_NO_DATA alone, so this code is still turned into an error.
        QTest::newRow("need data") << int(SQL_NEED_DATA) << true << true << int(SQL_ERROR) << 1 << true;
        // Without a text from the caller there is only the message from reading the diagnostics.
        QTest::newRow("unknown without text") << 1234 << false << false << int(SQL_ERROR) << 1 << false;
    }

    void returnCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, noData);
        QFETCH(bool, withInvalidText);
        QFETCH(int, returned);
        QFETCH(int, diagnosticReads);
        QFETCH(bool, invalidText);
        ReturnProbe probe;
        const char* invalid = "[Varnix++] probe(): invalid";
        QCOMPARE(int(probe.report(SQLRETURN(code), withInvalidText ? invalid : nullptr, noData)), returned);
        const QList<Message> got = messages(&probe);
        // For "no data is invalid" this is 1 + 1 = 2: first the diagnostics, then the caller's
        // text, which is why the text is looked for at the end.
        QCOMPARE(got.size(), diagnosticReads + (invalidText ? 1 : 0));
        for (int i = 0; i < diagnosticReads; ++i)
            QVERIFY(got.at(i).text.endsWith("Invalid handle."));
        if (invalidText) {
            QCOMPARE(got.last().text, QByteArray(invalid));
            QCOMPARE(got.last().type, int(ODBCMessage::Error));
        }
    }

    void environmentAllocTwice()
    {
        CountedEnvironment env;
        QVERIFY(env.doAlloc());
        QVERIFY(env.getEnv());
        QVERIFY(messages(&env).isEmpty());
        // The second call is refused and leaves a message; it does not replace the handle that is
        // already there.
        QVERIFY(!env.doAlloc());
        const QList<Message> list = messages(&env);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].type, int(ODBCMessage::Error));
        // The wrapper raises this message itself, so it has a blank state and native code -1 and
        // no values from a driver.
        QCOMPARE(list[0].state, QByteArray("     "));
        QCOMPARE(list[0].text, QByteArray("[Varnix++] doAlloc(): hEnv already allocated"));
        QCOMPARE(list[0].native, -1L);
        QCOMPARE(env.created, 1);
        // Every message goes through the override.
        env.getMessages()->doClear();
        QVERIFY(env.doFree());
        QVERIFY(!env.getEnv());
        QVERIFY(!env.doFree());
        QCOMPARE(messages(&env).at(0).text, QByteArray("[Varnix++] doFree(): hEnv not allocated"));
        // One message from the second doAlloc and one from the second doFree; the successful calls
        // added none.
        QCOMPARE(env.created, 2);
    }

    void connectionCacheWithoutHandle()
    {
        ODBCEnvironment env;
        ODBCConnection con(&env);
        unsigned long value = 0;
        // 1 is SQL_SUCCESS_WITH_INFO: without a handle the value comes from the cache, here the
        // default of 1024, and the note says so.
        QCOMPARE(int(con.getSQL_ATTR_PACKET_SIZE(&value)), 1);
        QCOMPARE(value, 1024UL);
        QCOMPARE(messages(&con).size(), 1);
        QCOMPARE(messages(&con)[0].type, int(ODBCMessage::Info));
        QCOMPARE(
            messages(&con)[0].text, QByteArray("[Varnix++] getSQL_ATTR_PACKET_SIZE(): Using cached value"));
        con.getMessages()->doClear();

        QCOMPARE(int(con.setSQL_ATTR_ASYNC_ENABLE(2)), -1);
        QCOMPARE(messages(&con).size(), 1);
        QCOMPARE(
            messages(&con)[0].text, QByteArray("[Varnix++] setSQL_ATTR_ASYNC_ENABLE(): Invalid argument"));
        // A refused value must not reach the cache, or it would be applied when the handle is
        // allocated.
        QVERIFY(!con.bSQL_ATTR_ASYNC_ENABLE);
        con.getMessages()->doClear();
        QCOMPARE(int(con.setSQL_ATTR_ACCESS_MODE(5)), -1);
        QCOMPARE(int(con.setSQL_ATTR_TRACE(2)), -1);
        // Index 1, because the refused access mode before it left the message at index 0.
        QCOMPARE(messages(&con)[1].text, QByteArray("[Varnix++] setSQL_ATTR_TRACE(): Invalid argument"));
        con.getMessages()->doClear();

        QCOMPARE(int(con.setSQL_ATTR_CONNECTION_TIMEOUT(30)), 0);
        QCOMPARE(int(con.setSQL_ATTR_LOGIN_TIMEOUT(7)), 0);
        // A connection stores a value for later without any note, unlike a statement, which
        // reports each deferred call.
        QVERIFY(messages(&con).isEmpty());
        QCOMPARE(int(con.getSQL_ATTR_CONNECTION_TIMEOUT(&value)), 1);
        QCOMPARE(value, 30UL);
        con.getMessages()->doClear();

        QCOMPARE(int(con.getSQL_ATTR_TRACE(nullptr)), -1);
        QCOMPARE(messages(&con)[0].text, QByteArray("[Varnix++] getSQL_ATTR_TRACE(): Invalid pointer"));
        con.getMessages()->doClear();

        QCOMPARE(int(con.setSQL_ATTR_CURRENT_CATALOG("vantorel")), 0);
        // Room for four characters and the terminator, so "vantorel" is cut to "vant". The cut
        // adds no message of its own: the next one stands at index 1.
        char buf[5];
        long size = 0;
        QCOMPARE(int(con.getSQL_ATTR_CURRENT_CATALOG(buf, sizeof buf, &size)), 1);
        QCOMPARE(QByteArray(buf), QByteArray("vant"));
        QCOMPARE(messages(&con)[0].text,
            QByteArray("[Varnix++] getSQL_ATTR_CURRENT_CATALOG(): Using cached value"));
        // The buffer is valid and only the length is wrong here; the call after it has a good
        // length and a null buffer, so each check is reached separately.
        QCOMPARE(int(con.getSQL_ATTR_TRACEFILE(buf, 0, &size)), -1);
        QCOMPARE(messages(&con)[1].text, QByteArray("[Varnix++] getSQL_ATTR_TRACEFILE(): Invalid nLength"));
        QCOMPARE(int(con.getSQL_ATTR_TRACEFILE(nullptr, 5, &size)), -1);
        QCOMPARE(messages(&con)[2].text, QByteArray("[Varnix++] getSQL_ATTR_TRACEFILE(): Invalid pointer"));
        con.getMessages()->doClear();

        // Without a handle disconnecting fails silently, while doFree fails with a message.
        QCOMPARE(int(con.doDisconnect()), -1);
        QVERIFY(messages(&con).isEmpty());
        QCOMPARE(int(con.doFree(false)), -1);
        QCOMPARE(messages(&con)[0].text, QByteArray("[Varnix++] doFree(): hDbc not allocated"));
    }

    void cacheAppliedOnAllocation()
    {
        ODBCEnvironment env;
        ODBCConnection con(&env);
        // Set before any handle exists, so the value can reach the driver manager only if doAlloc
        // applies the cache.
        QCOMPARE(int(con.setSQL_ATTR_LOGIN_TIMEOUT(17)), 0);
        // Allocating the connection allocates the environment too.
        QVERIFY(ODBCSucceeded(con.doAlloc()));
        QVERIFY(env.getEnv());
        QVERIFY(con.getDbc());
        QCOMPARE(int(con.doAlloc()), -1);
        QCOMPARE(messages(&con).last().text, QByteArray("[Varnix++] doAlloc(): hDbc already allocated"));
        SQLUINTEGER timeout = 0;
        // Asks through the raw handle, because the wrapper's own getter could answer from its
        // cache. The variable has the 32-bit type that ODBC defines for this attribute.
        QVERIFY(SQL_SUCCEEDED(SQLGetConnectAttr(con.getDbc(), SQL_ATTR_LOGIN_TIMEOUT, &timeout, 0, nullptr)));
        QCOMPARE(timeout, SQLUINTEGER(17));
        // Freeing the environment frees the connection first.
        QVERIFY(env.doFree());
        QVERIFY(!con.getDbc());
    }

    void statementWithoutHandle()
    {
        ODBCEnvironment env;
        ODBCConnection con(&env);
        ODBCStatement st(&con);
        // Returns 0 and not 1 even though a note is added, so a caller that wants to know about
        // the deferral has to read the messages.
        QCOMPARE(int(st.setSQL_ATTR_ASYNC_ENABLE(1)), 0);
        QCOMPARE(messages(&st).size(), 1);
        QCOMPARE(messages(&st)[0].type, int(ODBCMessage::Info));
        QCOMPARE(messages(&st)[0].text,
            QByteArray("[Varnix++] setSQL_ATTR_ASYNC_ENABLE(): Call deferred until handle allocated"));
        st.getMessages()->doClear();
        QCOMPARE(int(st.setSQL_ATTR_ASYNC_ENABLE(2)), -1);
        QCOMPARE(
            messages(&st)[0].text, QByteArray("[Varnix++] setSQL_ATTR_ASYNC_ENABLE(): Invalid argument"));
        st.getMessages()->doClear();
        unsigned long value = 0;
        QCOMPARE(int(st.getSQL_ATTR_ASYNC_ENABLE(&value)), 0);
        // The getter returns the value being held, so it can be read back before the handle
        // exists.
        QCOMPARE(value, 1UL);
        QCOMPARE(messages(&st)[0].text,
            QByteArray("[Varnix++] getSQL_ATTR_ASYNC_ENABLE(): Call deferred until handle allocated"));
        // The list is not cleared between these calls, so the indexes 0 to 2 follow their order;
        // adding a call here shifts them.
        QCOMPARE(int(st.getSQL_ATTR_CONCURRENCY(nullptr)), -1);
        QCOMPARE(messages(&st)[1].text, QByteArray("[Varnix++] getSQL_ATTR_CONCURRENCY(): Invalid pointer"));
        QCOMPARE(int(st.setSQL_ATTR_CONCURRENCY(SQL_CONCUR_READ_ONLY)), 0);
        QCOMPARE(messages(&st)[2].text,
            QByteArray("[Varnix++] setSQL_ATTR_CONCURRENCY(): Call deferred until handle allocated"));
        st.getMessages()->doClear();

        // The caller's file and line are appended to the text without a separator: "file.cpp" and
        // 12 give "file.cpp12", and a null file leaves just the trailing blank.
        QCOMPARE(int(st.doFree(false, nullptr, 0)), -1);
        QCOMPARE(messages(&st)[0].text, QByteArray("[ODBCStatement] doFree(): hStmt not allocated "));
        QCOMPARE(int(st.doFree(false, "file.cpp", 12)), -1);
        QCOMPARE(
            messages(&st)[1].text, QByteArray("[ODBCStatement] doFree(): hStmt not allocated file.cpp12"));
        st.getMessages()->doClear();

        // A statement does not allocate its connection, unlike a connection with its environment.
        // The requirements are checked in turn: a connection object, its handle, then an open
        // connection, each with its own message.
        QCOMPARE(int(st.doAlloc()), -1);
        QCOMPARE(messages(&st)[0].text, QByteArray("[Varnix++] doAlloc(): hDbc not allocated"));
        QVERIFY(ODBCSucceeded(con.doAlloc()));
        QCOMPARE(int(st.doAlloc()), -1);
        QCOMPARE(messages(&st)[1].text, QByteArray("[Varnix++] doAlloc(): Not connected"));
        QVERIFY(!st.getHaveCursor());
        // Nothing has been executed yet, so there is no time to report.
        QCOMPARE(st.getElapsedSeconds(), 0.0);

        ODBCStatement orphan(nullptr);
        QCOMPARE(int(orphan.doAlloc()), -1);
        QCOMPARE(messages(&orphan)[0].text, QByteArray("[Varnix++] doAlloc(): pconnection is NULL"));
    }

    void connectToUnknownDataSource()
    {
        ODBCEnvironment env;
        ODBCConnection con(&env);
        std::vector<SQLWCHAR> dsn = u8_toSQLTCHAR("VantorelNoSuchSource");
        std::vector<SQLWCHAR> empty = u8_toSQLTCHAR("");
        QCOMPARE(int(con.doConnect(dsn.data(), SQL_NTS, empty.data(), SQL_NTS, empty.data(), SQL_NTS)), -1);
        QVERIFY(!con.getIsConnected());
        // The handle allocated for the attempt is released again when connecting fails, and the
        // messages must have been read from it before that.
        QVERIFY(!con.getDbc());
        const QList<Message> list = messages(&con);
        QVERIFY(!list.isEmpty());
        QCOMPARE(list[0].type, int(ODBCMessage::Error));
        // IM002 comes from the driver manager, which found no such source and so loaded no driver;
        // the state shows that real diagnostics are passed on.
        QCOMPARE(list[0].state, QByteArray("IM002"));
        QVERIFY(list[0].text.contains("Data source name not found"));
    }
};

VT_TEST_MAIN_CORE(TestOdbcObjects)
#include "tst_odbcobjects.moc"
