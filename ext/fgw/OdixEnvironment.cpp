/*
 * Wraps the ODBC driver manager for Qt: it lists data sources and drivers, reads ini entries and
 * opens a tool for managing data sources. Text passes through two converters, ConvToSQLTCHAR on
 * the way into a wide-character call and ConvFromSQLTCHAR on the way out. Both listings repeat one
 * call, first for the first entry and then for the next, until it stops succeeding. Diagnostics
 * are made by the base class and announced with signalMessage from the environment's own thread
 * only.
 */
#include "OdixEnvironment.h"

#include "ModalSeam.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <QStandardPaths>
#include <QThread>

#include <odbcinst.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace {

// The administrators of unixODBC's Qt tools, tried in this order.
const char* const kAdministrators[] = {"ODBCManageDataSourcesQ5", "ODBCManageDataSourcesQ4"};
// The setting that names the administrator program to start.
const char kAdministratorKey[] = "/Farrowgate/Odix/Defaults/Administrator";

// A returned length may be that of the full text rather than of what fitted, so it is held within
// the buffer before anything reads by it: with 100 passed, 130 becomes 100 and -1 becomes 0.
int cappedLength(SQLSMALLINT nReturned, int nPassed)
{
    return nReturned < 0 ? 0 : (nReturned > nPassed ? nPassed : nReturned);
}

} // namespace

OdixSQLTCHAR ConvToSQLTCHAR(const QString& text)
{
    OdixSQLTCHAR result;
    // One element more than the text for the terminator: "abc" takes 4, and an empty text still
    // gives a valid one-element string.
    result.resize(text.size() + 1);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = SQLWCHAR(p[i]);
    result[text.size()] = 0;
    return result;
}

QString ConvFromSQLTCHAR(const SQLWCHAR* text, int length)
{
    if (!text)
        return QString();
    // A negative length, such as SQL_NTS, means the text is terminated and is measured here.
    if (length < 0) {
        length = 0;
        while (text[length])
            ++length;
    } else if (length > 0 && text[length - 1] == 0) {
        // A length that counts the terminator would leave a null character at the end of the
        // QString; one is dropped. A truncated text capped at 100 whose last unit is the
        // terminator thus gives 99 characters.
        --length;
    }
    // The cast needs SQLWCHAR to be 16 bits wide. The QString copies the units, so callers can
    // reuse their buffer for the next entry.
    return QString(reinterpret_cast<const QChar*>(text), length);
}

OdixEnvironment::OdixEnvironment()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("OdixEnvironment"));
}

OdixEnvironment::~OdixEnvironment()
{
    // The connections report their disconnect here: they go while this environment is whole.
    doDeleteChildren();
}

bool OdixEnvironment::getDataSources(OdixDataSourceList* sources, bool user, bool system)
{
    if (!sources || (!user && !system))
        return false;
    SQLWCHAR szName[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR szDescription[101];
    SQLSMALLINT nName = 0;
    SQLSMALLINT nDescription = 0;
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    for (;;) {
        const SQLRETURN nReturn = getDataSource(
            nDirection, szName, SQL_MAX_DSN_LENGTH, &nName, szDescription, 100, &nDescription);
        if (!ODBCSucceeded(nReturn))
            break;
        sources->append(qMakePair(ConvFromSQLTCHAR(szName, cappedLength(nName, SQL_MAX_DSN_LENGTH)),
            ConvFromSQLTCHAR(szDescription, cappedLength(nDescription, 100))));
        // Asking for the first entry again would restart the listing and never end the loop.
        nDirection = SQL_FETCH_NEXT;
    }
    // Entries are appended, so those the caller's list already held count here too.
    return !sources->isEmpty();
}

bool OdixEnvironment::getDrivers(QStringList* drivers)
{
    if (!drivers)
        return false;
    SQLWCHAR szDescription[100];
    SQLWCHAR szAttributes[1024];
    SQLSMALLINT nDescription = 0;
    SQLSMALLINT nAttributes = 0;
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    for (;;) {
        const SQLRETURN nReturn
            = getDriver(nDirection, szDescription, 99, &nDescription, szAttributes, 1023, &nAttributes);
        if (!ODBCSucceeded(nReturn))
            break;
        const QString description = ConvFromSQLTCHAR(szDescription, cappedLength(nDescription, 99));
        if (!description.isEmpty())
            drivers->append(description);
        nDirection = SQL_FETCH_NEXT;
    }
    return !drivers->isEmpty();
}

ODBCMessage* OdixEnvironment::getNewMessage(
    ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode)
{
    // The message is made and returned in either thread; only the signal depends on the thread.
    // What a connection's end-of-work thread leaves unannounced,
    // OdixConnection::doEmitMessagesAfter emits later.
    ODBCMessage* pmessage = ODBCEnvironment::getNewMessage(nType, pszSqlState, pszText, nNativeCode);
    // A receiver in another thread would see the message only after its owner may have freed it.
    if (QThread::currentThread() == thread())
        emit signalMessage(pmessage);
    return pmessage;
}

bool OdixEnvironment::doODBCAdministrator(QWidget* parent)
{
    // The program named in the settings, else the first known administrator on the PATH.
    const QString configured = QSettings().value(QString::fromLatin1(kAdministratorKey)).toString().trimmed();
    QStringList candidates;
    if (!configured.isEmpty())
        candidates << configured;
    for (const char* name : kAdministrators)
        candidates << QString::fromLatin1(name);
    for (const QString& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate);
        // The program runs on by itself, and true means only that it started. One that is found
        // but does not start lets the next candidate have its turn.
        if (!program.isEmpty() && QProcess::startDetached(program, QStringList()))
            return true;
    }
    // Without an administrator program the user's data sources file is opened for editing.
    QStringList known;
    for (const char* name : kAdministrators)
        known << QString::fromLatin1(name);
    const QString looked = configured.isEmpty()
        ? tr("No ODBC administrator program is set, and none of the known ones (%1) was found.")
              .arg(known.join(QStringLiteral(", ")))
        : tr("The ODBC administrator program that is set, \"%1\", could not be started, and none of the "
             "known ones (%2) was found.")
              .arg(configured, known.join(QStringLiteral(", ")));
    const QString choose = tr("To choose one, enter its name or path under File > Preferences..., General, "
                              "\"ODBC Administrator\".");
    const QString ini = getUserIniFile();
    if (QFileInfo::exists(ini) && QDesktopServices::openUrl(QUrl::fromLocalFile(ini))) {
        ModalSeam::information(parent, tr("ODBC Administrator"),
            looked + QLatin1Char(' ') + tr("Your data sources file %1 was opened instead.").arg(ini)
                + QStringLiteral("\n\n") + choose);
        // Opening the file counts as success; only the warning below leads to false.
        return true;
    }
    ModalSeam::warning(parent, tr("ODBC Administrator"),
        looked + QStringLiteral("\n\n") + choose + QLatin1Char(' ')
            + tr("Data sources can also be added with unixODBC's command odbcinst (odbcinst -i -s) or "
                 "written into %1.")
                  .arg(ini));
    return false;
}

QString OdixEnvironment::getUserIniFile()
{
    // An ODBCINI that is set but empty counts as unset. The path is returned whether or not the
    // file exists.
    const QString named = qEnvironmentVariable("ODBCINI");
    return named.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini") : named;
}

bool OdixEnvironment::getPrivateProfileString(const QString& section, const QString& entry,
    const QString& defaultValue, QString* result, const QString& fileName)
{
    OdixSQLTCHAR szSection = ConvToSQLTCHAR(section);
    OdixSQLTCHAR szEntry = ConvToSQLTCHAR(entry);
    OdixSQLTCHAR szDefault = ConvToSQLTCHAR(defaultValue);
    OdixSQLTCHAR szFile = ConvToSQLTCHAR(fileName);
    // Room for a driver's path too.
    SQLWCHAR szBuffer[1025] = {};
    const int n = SQLGetPrivateProfileStringW(
        szSection.data(), szEntry.data(), szDefault.data(), szBuffer, 1025, szFile.data());
    // A missing entry yields the default, so a non-empty default gives true. An empty value gives
    // false and leaves *result as it was.
    if (n <= 0)
        return false;
    if (result)
        *result = ConvFromSQLTCHAR(szBuffer, n > 1024 ? 1024 : n);
    return true;
}
