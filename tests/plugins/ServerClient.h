// Runs a script through a database's own client on the test servers, as a user runs it: `psql`
// on PostgreSQL, `mariadb` on MariaDB or `sqlite3` on the SQLite file, stopping at the first error.
#pragma once

#include "VtTest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace serverclient {

// The client of a test data source and the arguments that log it on: `psql` (PGPASSWORD), `mariadb`
// (MYSQL_PWD) on `database`, or `sqlite3` on the test servers' SQLite file. `options` come
// before the logon.
inline void clientCommand(const vttest::DataSource& ds, const QString& database, const QStringList& options,
    QString* program, QStringList* arguments, QProcessEnvironment* environment)
{
    *environment = QProcessEnvironment::systemEnvironment();
    if (ds.kind == QLatin1String("pg")) {
        *program = QStringLiteral("psql");
        environment->insert(QStringLiteral("PGPASSWORD"), ds.password);
        *arguments = QStringList {"-X"} + options
            + QStringList {"-h", "127.0.0.1", "-p", qEnvironmentVariable("VT_TEST_PG_PORT"), "-U", ds.user, "-d", database};
    } else if (ds.kind == QLatin1String("maria")) {
        *program = QStringLiteral("mariadb");
        environment->insert(QStringLiteral("MYSQL_PWD"), ds.password);
        *arguments = QStringList {"--no-defaults"} + options
            + QStringList {"-h", "127.0.0.1", "-P", qEnvironmentVariable("VT_TEST_MARIA_PORT"), "-u", ds.user, database};
    } else {
        *program = QStringLiteral("sqlite3");
        *arguments = options + QStringList {qEnvironmentVariable("VT_TEST_ROOT") + QStringLiteral("/sqlite/test.db")};
    }
}

// Runs `script` through the client of the data source with `options`: its standard output as it
// wrote it goes to `output`; the client's message on failure (an error, or a status other than 0),
// else empty.
inline QString runClientBytes(const vttest::DataSource& ds, const QString& database, const QStringList& options,
    const QByteArray& script, QByteArray* output)
{
    QProcess process;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    clientCommand(ds, database, options, &program, &arguments, &environment);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return program + QStringLiteral(" did not start");
    process.write(script);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || errors.contains("ERROR")
        || (program == QLatin1String("sqlite3") && !errors.isEmpty()))
        return errors.isEmpty() ? program + QStringLiteral(" failed") : errors;
    return QString();
}

// The client's message on failure, else empty. The client's output, rows without headings, goes
// to `output`.
inline QString runClient(const vttest::DataSource& ds, const QString& database, const QString& script,
    QStringList* output = nullptr)
{
    const QStringList options = ds.kind == QLatin1String("pg")
        ? QStringList {"-q", "-A", "-t", "-v", "ON_ERROR_STOP=1"}
        : QStringList {"-N", "-B"};
    QByteArray bytes;
    const QString message = runClientBytes(ds, database, options, script.toUtf8(), &bytes);
    if (output)
        *output = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return message;
}

} // namespace serverclient
