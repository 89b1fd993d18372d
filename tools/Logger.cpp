/*
 * Writes dated lines to a log file, a usage log and, when switched on, standard output, and takes
 * in Qt's own messages as well. An object made with a name has no private data: it passes its
 * lines to the singleton, which is built at first use. There log() leads to writeLine(), where a
 * mutex, held together with a per-thread flag, keeps lines and rotation from mixing. Destroying
 * the singleton gives Qt its former handler back, writes the closing statistics and then closes
 * the files, in that order.
 */
#include "Logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Logger {

QTextStream cout(stdout, QIODevice::WriteOnly);

namespace {

// Standard output speaks the locale's encoding.
struct ConsoleEncoding
{
    // Objects of one source file are built in the order of their definition, so cout already
    // exists when this constructor runs.
    ConsoleEncoding() { cout.setEncoding(QStringConverter::System); }
} consoleEncoding;

const char kEscape = 27;
const qint64 kUsageLimit = 204800;

// Qt's handler before ours, put back when the singleton ends.
QtMessageHandler s_previousHandler = nullptr;
bool s_handlerInstalled = false;

// Set while this thread writes a line, so that a Qt message raised by the writing itself does
// not wait for the lock this thread already holds.
thread_local bool t_writing = false;

// Opens a log file for writing without following a symbolic link at its name, and only when it
// is a regular file; a new file is readable by its owner only.
bool openLogFile(QFile* file, const QString& name, bool append)
{
    const QByteArray path = QFile::encodeName(name);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. O_NONBLOCK
    // keeps a named pipe without a reader from hanging the program here; it is taken off again
    // below once the file has proved to be regular.
    const int flags
        = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.constData(), flags, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const QIODevice::OpenMode mode
        = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Creates one folder level private to the user when it is missing; with `tighten` an existing
// folder of the user's that others may read or enter is made private too.
void makePrivateDir(const QString& path, bool tighten)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    // lstat looks at the link itself, so a symbolic link at this name is neither followed nor
    // changed: S_ISDIR is false for it. A mode of 0755 gives 0755 & 077 = 055, which is not zero,
    // and becomes 0700; 0700 gives 0 and stays.
    if (::lstat(p.constData(), &st) != 0) {
        ::mkdir(p.constData(), 0700);
        return;
    }
    if (tighten && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) != 0)
        ::chmod(p.constData(), 0700);
}

} // namespace

struct Logger::Private
{
    bool logOpen = false;
    bool usageOpen = false;
    bool noLogAnonymization = false;
    bool consoleColors = false;
    bool console = false;
    QFile* logFile = nullptr;
    QFile* usageFile = nullptr;
    QString logPath;
    QString usagePath;
    QMap<LogType, QPair<QString, QString>> types;
    // One slot per type from Error (0) to Debug (4); Test has none. Atomic, since count() reads
    // them without taking the mutex.
    std::array<std::atomic<unsigned int>, 5> counts {};
};

Logger* Logger::s_instance = nullptr;

Logger::Logger(const QString& name)
    : d(nullptr)
    , name(name)
{ }

Logger::Logger()
    : d(new Private)
{
    const QString esc(QChar::fromLatin1(kEscape));
    d->types.insert(Error, qMakePair(esc + QStringLiteral("[;1;31;1m"), QStringLiteral("ERROR")));
    d->types.insert(Warning, qMakePair(esc + QStringLiteral("[;1;33;1m"), QStringLiteral("WARNING")));
    d->types.insert(Notice, qMakePair(esc + QStringLiteral("[;1;32;1m"), QStringLiteral("NOTICE")));
    d->types.insert(Usage, qMakePair(esc + QStringLiteral("[;1;34;1m"), QStringLiteral("usage")));
    d->types.insert(Debug, qMakePair(QString(), QStringLiteral("debug")));
    d->types.insert(Test, qMakePair(QString(), QStringLiteral("test")));
    for (auto& c : d->counts)
        c = 0;

    createLogs(logDirectory());
    if (!d->logOpen && !d->usageOpen)
        d->console = true;

    // Installed last, when the files and the table are ready for messages. s_instance stays null
    // until the constructor has returned, so a Qt message arriving in between goes to the previous
    // handler, if there is one.
    s_previousHandler = qInstallMessageHandler(globalMsgHandler);
    s_handlerInstalled = true;
}

Logger::~Logger()
{
    // A named logger leaves Qt's message handler to the singleton, which may outlive it.
    if (!d)
        return;

    if (s_handlerInstalled) {
        const QtMessageHandler current = qInstallMessageHandler(s_previousHandler);
        if (current != globalMsgHandler)
            qInstallMessageHandler(current); // someone replaced ours since: keep theirs
        s_handlerInstalled = false;
        s_previousHandler = nullptr;
    }

    const QString statistics
        = QStringLiteral("Statistics: %1 errors, %2 warnings, %3 notices, %4 usages, %5 debugs logged")
              .arg(count(Error))
              .arg(count(Warning))
              .arg(count(Notice))
              .arg(count(Usage))
              .arg(count(Debug));
    // The counts were taken above, so these two closing lines are not in them. They have to be
    // written while the files are still open.
    writeLine(QStringLiteral("Logger"), Debug, statistics);
    writeLine(QStringLiteral("Logger"), Notice, QStringLiteral("End of log."));

    if (d->logFile) {
        d->logFile->close();
        // Only a log this run wrote is moved aside.
        if (d->logOpen && count(Error) != 0) {
            // The next start empties the log, so a run with errors keeps its copy under .last. An
            // older copy goes first because QFile::rename does not overwrite.
            const QString last = d->logPath + QStringLiteral(".last");
            QFile::remove(last);
            QFile::rename(d->logPath, last);
        }
        delete d->logFile;
    }
    if (d->usageFile) {
        d->usageFile->close();
        delete d->usageFile;
    }
    delete d;
}

Logger* Logger::instance()
{
    if (!s_instance)
        s_instance = new Logger();
    return s_instance;
}

void Logger::destroy()
{
    if (!s_instance)
        return;
    // The pointer is cleared after the destructor has run; a later instance() then builds a new
    // singleton, which opens the main log afresh and empties it.
    delete s_instance;
    s_instance = nullptr;
}

QString Logger::logDirectory()
{
    return QDir::homePath() + QStringLiteral("/.%1/log").arg(QCoreApplication::applicationName());
}

void Logger::createLogs(const QString& dir)
{
    if (!d) {
        instance()->createLogs(dir);
        return;
    }
    // The folder and its parent below home are the user's own.
    const QString clean = QDir::cleanPath(dir);
    // For /home/u/.app/log this makes /home/u in the ordinary way, then /home/u/.app and the log
    // folder one by one with private rights. An existing parent keeps its mode, as it gets false.
    QDir().mkpath(QFileInfo(QFileInfo(clean).path()).path());
    makePrivateDir(QFileInfo(clean).path(), false);
    makePrivateDir(clean, true);
    const QString folder = QFileInfo(clean).absoluteFilePath();

    const QString logPath
        = folder + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".log");
    delete d->logFile;
    d->logFile = new QFile;
    d->logPath = logPath;
    d->logOpen = openLogFile(d->logFile, logPath, false);
    if (!d->logOpen)
        writeLine(QStringLiteral("Logger"), Warning, QStringLiteral("Could not open log file: ") + logPath);

    const QString usagePath = folder + QStringLiteral("/usage.log");
    delete d->usageFile;
    d->usageFile = new QFile;
    d->usagePath = usagePath;
    d->usageOpen = openLogFile(d->usageFile, usagePath, true);
    if (!d->usageOpen)
        writeLine(QStringLiteral("Logger"), Warning, QStringLiteral("Could not open log file: ") + usagePath);
}

void Logger::log(const QString& source, LogType type, const QString& text)
{
    if (!d) {
        instance()->log(source, type, text);
        return;
    }
    writeLine(source, type, text);
}

void Logger::writeLine(const QString& source, LogType type, const QString& text)
{
    if (t_writing) {
        // A message raised while this thread writes a line: the lock is ours already.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    QMutexLocker locker(&mutex);
    t_writing = true;

    if (type >= Error && type <= Debug)
        ++d->counts[type];

    // The text never acts as a pattern, and line breaks inside it cannot start a forged line.
    QString body = text;
    // One closing line break is dropped before the escaping, since the line gets its own. A text
    // of two lines with a final break thus becomes one line with a visible \n in the middle.
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    body.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    const QPair<QString, QString> kind = d->types.value(type);
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss: "))
        + kind.second + QStringLiteral(": ") + (source.isEmpty() ? QStringLiteral("unknown") : source)
        + QStringLiteral(": ") + body;
    const QByteArray bytes = line.toUtf8() + '\n';

    if (d->logOpen && d->logFile) {
        d->logFile->write(bytes);
        // With the log file open, a test line stops here: it is neither flushed nor shown on the
        // console. The flag has to be cleared on this path too, or later lines of this thread
        // would go to stderr.
        if (type == Test) {
            t_writing = false;
            return;
        }
        d->logFile->flush();
    }

    if (type == Usage && d->usageOpen && d->usageFile) {
        d->usageFile->write(bytes);
        d->usageFile->flush();
        // The variant without a lock is called, because this thread already holds the mutex.
        if (d->usageFile->size() > kUsageLimit)
            doRotateUsageLog();
    }

    if (d->console) {
        if (d->consoleColors)
            cout << kind.first << line << QChar::fromLatin1(kEscape) << QStringLiteral("[;1;0;0m")
                 << Qt::endl;
        else
            cout << line << Qt::endl;
    }
    t_writing = false;
}

void Logger::rotateUsageLog()
{
    if (!d) {
        instance()->rotateUsageLog();
        return;
    }
    // A thread in the middle of writeLine() holds the mutex, and locking it twice would hang, so
    // the call does nothing then.
    if (t_writing)
        return;
    QMutexLocker locker(&mutex);
    t_writing = true;
    doRotateUsageLog();
    t_writing = false;
}

void Logger::doRotateUsageLog()
{
    // Both callers hold the mutex and have set t_writing, so a Qt message raised by the file work
    // goes to stderr.
    if (!d->usageFile)
        return;
    const QString path = d->usagePath;
    d->usageFile->close();
    const QString last = path + QStringLiteral(".last");
    // exists() follows a link and is false when its target is gone, so a dangling link is asked
    // for separately; either would be in the way of the rename.
    if (QFile::exists(last) || QFileInfo(last).isSymLink())
        QFile::remove(last);
    QFile::rename(path, last);
    delete d->usageFile;
    d->usageFile = new QFile;
    d->usageOpen = openLogFile(d->usageFile, path, false);
}

void Logger::logQtMsg(QtMsgType type, const QString& msg)
{
    const QString source = QStringLiteral("QtLib");
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        log(source, Debug, msg);
        break;
    case QtWarningMsg:
        log(source, Warning, msg);
        break;
    case QtCriticalMsg:
        log(source, Error, msg);
        break;
    case QtFatalMsg:
        log(source, Error, msg);
        // The error line has been handed to log() before this point. abort() skips the
        // destructors, so no statistics are written and the log is not moved to .last.
        std::abort();
    }
}

void globalMsgHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    Logger* logger = Logger::s_instance;
    if (logger) {
        logger->logQtMsg(type, msg);
        return;
    }
    if (s_previousHandler) {
        s_previousHandler(type, context, msg);
        return;
    }
    std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

QString Logger::className() const
{
    return name;
}

void Logger::debug(const QString& text)
{
    log(name, Debug, text);
}

void Logger::usage(const QString& text)
{
    log(name, Usage, text);
}

void Logger::notice(const QString& text)
{
    log(name, Notice, text);
}

void Logger::warning(const QString& text)
{
    log(name, Warning, text);
}

void Logger::error(const QString& text)
{
    log(name, Error, text);
}

void Logger::test(const QString& text)
{
    log(name, Test, text);
}

void Logger::setConsole(bool on)
{
    // Reaching the singleton builds it if needed, which opens the log files as a side effect; the
    // other static settings do the same.
    instance()->d->console = on;
}

void Logger::setConsoleColors(bool on)
{
    instance()->d->consoleColors = on;
}

bool Logger::consoleColor()
{
    return instance()->d->consoleColors;
}

void Logger::setNoLogAnonymization(bool on)
{
    instance()->d->noLogAnonymization = on;
}

bool Logger::noLogAnonymization()
{
    return instance()->d->noLogAnonymization;
}

unsigned int Logger::count(LogType type) const
{
    const Private* p = d ? d : instance()->d;
    return p->counts[type].load();
}

unsigned int Logger::errorsLogged() const
{
    return count(Error);
}

unsigned int Logger::warningsLogged() const
{
    return count(Warning);
}

unsigned int Logger::noticesLogged() const
{
    return count(Notice);
}

unsigned int Logger::usagesLogged() const
{
    return count(Usage);
}

unsigned int Logger::debugsLogged() const
{
    return count(Debug);
}

QString Logger::anonymize(const QString& text, AnonymizationType type)
{
    if (noLogAnonymization())
        return text;
    switch (type) {
    case Mask:
        return QString(text.size(), QLatin1Char('*'));
    case KeepAtAndDots: {
        static const QRegularExpression notAtCaretDot(QStringLiteral("[^@^\\..]"));
        return QString(text).replace(notAtCaretDot, QStringLiteral("*"));
    }
    case KeepDots: {
        static const QRegularExpression notDot(QStringLiteral("[^\\..]"));
        return QString(text).replace(notDot, QStringLiteral("*"));
    }
    case FileType: {
        // The ending is cut to its last four characters. For report.html, n = max(6, 11 - 5) = 6
        // and the result is html-file; for archive.backup, n = max(7, 14 - 5) = 9 gives ckup-file.
        // With n below 1, as for .txt, the result is "unknown file".
        const qsizetype n = qMax(text.lastIndexOf(QLatin1Char('.')), text.size() - 5);
        const QString ending = n < 1 ? QStringLiteral("unknown ") : text.mid(n + 1) + QLatin1Char('-');
        return ending + QStringLiteral("file");
    }
    case Remove:
    default:
        return QString();
    }
}

} // namespace Logger
