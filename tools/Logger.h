// The process-wide log: one singleton owns the application's log file and the shared usage log;
// named loggers are light front objects that hand their lines to it with their source name.
#pragma once

#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

namespace Logger {

// Kind of a line; the name and console colour of each live in the singleton's table.
enum LogType
{
    Error = 0,
    Warning = 1,
    Notice = 2,
    Usage = 3,
    Debug = 4,
    Test = 5
};

// The ways anonymize() hides a text before it is logged.
enum AnonymizationType
{
    Remove = 0,
    Mask = 1,
    KeepAtAndDots = 2,
    KeepDots = 3,
    FileType = 4
};

// Standard output, in the locale's encoding.
extern QTextStream cout;

// Qt's message handler while the singleton lives: hands every message to the singleton.
void globalMsgHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg);

class Logger
{
public:
    struct Private;

    // A named logger: logs nothing and builds no singleton.
    explicit Logger(const QString& name);
    virtual ~Logger();

    virtual void debug(const QString& text);
    virtual void usage(const QString& text);
    virtual void notice(const QString& text);
    virtual void warning(const QString& text);
    virtual void error(const QString& text);
    virtual void test(const QString& text);

    static Logger* instance();
    static void destroy();

    // Writes one line; on a named logger the line goes to the singleton with the given source.
    void log(const QString& source, LogType type, const QString& text);
    QString className() const;

    void logQtMsg(QtMsgType type, const QString& msg);
    // Moves the usage log aside and starts a new one.
    void rotateUsageLog();
    void createLogs(const QString& dir);

    static void setConsole(bool on);
    static void setConsoleColors(bool on);
    static bool consoleColor();
    static void setNoLogAnonymization(bool on);
    static bool noLogAnonymization();

    unsigned int errorsLogged() const;
    unsigned int warningsLogged() const;
    unsigned int noticesLogged() const;
    unsigned int usagesLogged() const;
    unsigned int debugsLogged() const;

    static QString anonymize(const QString& text, AnonymizationType type);

    // The log folder: ~/.<application name>/log.
    static QString logDirectory();

private:
    Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void writeLine(const QString& source, LogType type, const QString& text);
    void doRotateUsageLog();
    unsigned int count(LogType type) const;

    Private* d;
    QString name;
    QMutex mutex;

    static Logger* s_instance;

    friend void globalMsgHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg);
};

} // namespace Logger
