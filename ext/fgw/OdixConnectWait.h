// The window's wait for a connect that runs in a thread of its own (ODBCConnectCall): the event
// loop of the window goes on meanwhile, so that it repaints and answers. A connect that has not
// returned after a moment shows a progress dialog, "Connecting to <data source>...", with Cancel
// (its Escape and its closing cancel too), modal to the window so that nothing else starts
// meanwhile; before it shows, the user's input waits. The wait ends when the call returns, when
// the user cancels, or when the data source has not answered within the login time-out and a
// grace (a driver that ignores the time-out). A call that did not return is given up: the
// connection stays unconnected, and the call's thread lets its handle go when the driver returns.
//
// The call reaches this thread only through an event that it posts. A driver may set the process's
// locale in the call (psqlODBC does): what the window's drawing reads of the locale it reads
// before the call starts, so that it reads nothing of it while the driver sets it.
#pragma once

#include "ODBCConnectCall.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ODBCConnection;
class QWidget;

class OdixConnectWait : public QObject
{
    Q_OBJECT
public:
    enum Outcome
    {
        Returned, // the call returned: finish() gives its result to the connection
        Cancelled, // the user cancelled; the call was given up
        TimedOut, // no answer within the login time-out and the grace; the call was given up
        NotStarted // the call could not start (the connection's messages say why)
    };

    // The progress dialog shows under `parent` (the whole program is blocked when null) and names
    // `dataSource`; `loginTimeout` in seconds, 0 for none (only the user ends the wait then).
    OdixConnectWait(QWidget* parent, const QString& dataSource, unsigned long loginTimeout);
    ~OdixConnectWait() override;

    // How long a connect runs before the progress dialog shows, in milliseconds.
    static constexpr int nShowAfterMs = 250;
    // The object name of the progress dialog.
    static const char* const dialogName;

    // Starts `call` on the connection's handle and waits as described above.
    Outcome run(ODBCConnection* connection, ODBCConnectCall::Call call);
    // After Returned: hands the handle back to the connection with the call's result.
    SQLRETURN finish(ODBCConnection* connection);

private:
    QPointer<QWidget> parentWidget;
    QString stringDataSource;
    unsigned long nLoginTimeout;
    std::shared_ptr<ODBCConnectCall> call;
};
