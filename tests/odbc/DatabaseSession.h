// What the tests of the ODBC classes against the test data sources share: wide texts, the messages
// of an object as text, a connected environment, running a statement.
#pragma once

#include "VtTest.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <memory>
#include <vector>

namespace odbctest {

inline std::vector<SQLWCHAR> wide(const QString& s)
{
    return u8_toSQLTCHAR(s.toUtf8().constData());
}

inline QString messageText(ODBCOperation* p)
{
    QStringList out;
    for (ODBCObject* o = p->getMessages()->pFirst; o; o = o->pNext) {
        auto* m = static_cast<ODBCMessage*>(o);
        out << QStringLiteral("%1 %2 %3")
                   .arg(QString::fromLatin1(m->getTypeText()), QString::fromLatin1(m->szSqlState),
                       QString::fromUtf8(m->pszMessage ? m->pszMessage : ""));
    }
    return out.join(QLatin1Char('\n'));
}

// An environment with one connection to a test data source.
struct Session
{
    std::unique_ptr<ODBCEnvironment> env {new ODBCEnvironment};
    ODBCConnection* con = new ODBCConnection(env.get());

    SQLRETURN connect(const vttest::DataSource& ds, const QString& password)
    {
        std::vector<SQLWCHAR> dsn = wide(ds.dsn), uid = wide(ds.user), pwd = wide(password);
        return con->doConnect(dsn.data(), SQL_NTS, uid.data(), SQL_NTS, pwd.data(), SQL_NTS);
    }
};

// Runs a statement; returns the result code.
inline SQLRETURN exec(ODBCStatement& st, const QString& sql)
{
    std::vector<SQLWCHAR> text = wide(sql);
    return st.getExecDirect(text.data(), SQL_NTS);
}

inline void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("PostgreSQL") << QStringLiteral("pg");
    QTest::newRow("MariaDB") << QStringLiteral("maria");
    QTest::newRow("SQLite") << QStringLiteral("sqlite");
}

} // namespace odbctest

#define CONNECT(session, ds)                                                                                 \
    odbctest::Session session;                                                                               \
    QVERIFY2(ODBCSucceeded(session.connect(ds, ds.password)), qPrintable(odbctest::messageText(session.con)))

#define EXEC(st, sql)                                                                                        \
    QVERIFY2(ODBCSucceeded(odbctest::exec(st, sql)), qPrintable(odbctest::messageText(&st) + "\n" + sql))
