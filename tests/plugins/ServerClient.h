// Runs a script through a database's own client on the test servers, as a user runs it: `psql`
// on PostgreSQL or `mariadb` on MariaDB, stopping at the first error.
#pragma once

#include "VtTest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace serverclient {

// The client's message on failure, else empty. The client's output, rows without headings, goes
// to `output`.
inline QString runClient(const vttest::DataSource& ds, const QString& database, const QString& script,
    QStringList* output = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList arguments;
    QString program;
    if (ds.kind == QLatin1String("pg")) {
        program = QStringLiteral("psql");
        environment.insert(QStringLiteral("PGPASSWORD"), ds.password);
        arguments = {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
            qEnvironmentVariable("VT_TEST_PG_PORT"), "-U", ds.user, "-d", database};
    } else {
        program = QStringLiteral("mariadb");
        environment.insert(QStringLiteral("MYSQL_PWD"), ds.password);
        arguments = {"--no-defaults", "-N", "-B", "-h", "127.0.0.1", "-P",
            qEnvironmentVariable("VT_TEST_MARIA_PORT"), "-u", ds.user, database};
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return program + QStringLiteral(" did not start");
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (output)
        *output
            = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || errors.contains("ERROR"))
        return errors.isEmpty() ? program + QStringLiteral(" failed") : errors;
    return QString();
}

} // namespace serverclient
