// What the tests of the data import share: projects connected to the test data sources, SQL run
// directly on a project's session (committed at once), and the import messages as
// "SEVERITY|text" lines.
#pragma once

#include "VtTest.h"

#include "HKImportData.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace importfixture {

// A workbench connection on the test data source of `kind`, connected.
inline std::unique_ptr<SQLConnection> connectedProject(const vttest::DataSource& ds)
{
    auto project = std::make_unique<SQLConnection>();
    project->setDSN(ds.dsn);
    project->setUID(ds.user);
    project->setPWD(ds.password);
    project->slotConnect(nullptr);
    return project;
}

// Runs statements on the project's session and commits; false (with a warning naming the
// statement) when one fails.
inline bool run(SQLConnection* project, const QStringList& statements)
{
    bool ok = true;
    for (const QString& sql : statements) {
        OdixStatement st(project->getConnection());
        if (!ODBCSucceeded(st.slotExecute(sql, false))) {
            qWarning("statement failed: %s", qPrintable(sql));
            ok = false;
        }
    }
    project->getConnection()->doCommit();
    return ok;
}

// Runs statements whose failure does not matter (dropping what may not exist), each committed or
// rolled back on its own.
inline void runQuietly(SQLConnection* project, const QStringList& statements)
{
    for (const QString& sql : statements) {
        OdixStatement st(project->getConnection());
        if (ODBCSucceeded(st.slotExecute(sql, false)))
            project->getConnection()->doCommit();
        else
            project->getConnection()->doRollback();
    }
}

// The first column of the first row of a query, as text; "<failed>" when it cannot run.
inline QString scalar(SQLConnection* project, const QString& sql)
{
    OdixStatement st(project->getConnection());
    QString value = QStringLiteral("<failed>");
    if (ODBCSucceeded(st.slotExecute(sql, false)) && ODBCSucceeded(st.getFetch()))
        value = st.getColumnText(1);
    st.doCloseCursor();
    project->getConnection()->doCommit();
    return value;
}

// Every row of a query through Qt SQL on the project's session, each row a list of values.
inline QList<QVariantList> rows(SQLConnection* project, const QString& sql)
{
    QList<QVariantList> result;
    {
        QSqlDatabase db = project->getConnection()->getDatabase(true, QString());
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql))
            qWarning("query failed: %s", qPrintable(sql));
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row.append(query.value(c));
            result.append(row);
        }
    }
    project->getConnection()->doCommit();
    return result;
}

// Collects the messages of an import job (or of a model's import signal).
struct Messages
{
    QStringList lines;
    template<typename Sender, typename Signal> void listen(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, [this](const QString& severity, const QString& text) {
            lines.append(severity + QLatin1Char('|') + text);
        });
    }
};

} // namespace importfixture
