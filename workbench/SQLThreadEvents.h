// The events by which a query thread (SQLThread) tells the GUI thread what a run does, and the
// record of a failed statement. The worker allocates each event and posts it to its receiver (the
// editor's result source, SQLThreadSource); Qt's event queue owns it and deletes it after delivery.
//
// Hand-shake: a header, page or time event may carry a one-count semaphore whose token the worker
// has taken; the receiver releases it once it has handled the event, and the worker, which waits
// for that release (never longer than it takes to see a stop), goes on. The semaphore is shared by
// the worker and the event, so that an event handled after the worker gave up waiting releases a
// semaphore that still exists. A page event carries its rows itself: the worker never touches
// them again once posted.
#pragma once

#include <QEvent>
#include <QMetaType>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// A statement that failed: the database's text of the error (SQLSTATE, native code and text,
// tab-separated), the statement, cut for display, and, when the failure ends the run, what it
// left undone ("Run stopped: 2 statement(s) not run."); empty when the run goes on.
struct Exception
{
    QString message;
    QString statement;
    QString ending;
};
Q_DECLARE_METATYPE(Exception)

namespace SQLThreadEvent {

enum Types
{
    HeaderInfo = 1100,
    Time = 1101,
    Failure = 1102,
    Information = 1103,
    Finished = 1104,
    IsSelect = 1105,
    Rows = 1106,
    Page = 1107
};

typedef std::shared_ptr<QSemaphore> Semaphore;

// Releases the token of a semaphore that has none available (a null semaphore is left alone).
inline void doRelease(const Semaphore& semaphore)
{
    if (semaphore && semaphore->available() == 0)
        semaphore->release();
}

} // namespace SQLThreadEvent

// The column names of a select that has executed; the worker waits.
class HeaderInfoEvent : public QEvent
{
public:
    HeaderInfoEvent(const QStringList& names, int count, SQLThreadEvent::Semaphore semaphore,
        const QVector<int>& orders = {}, int binaryForm = 0)
        : QEvent(QEvent::Type(SQLThreadEvent::HeaderInfo))
        , names(names)
        , count(count)
        , orders(orders)
        , binaryForm(binaryForm)
        , semaphore(std::move(semaphore))
    { }
    QStringList names;
    int count;
    // How each column is sorted (SQLDataSource::ColumnOrder).
    QVector<int> orders;
    // How binary values are written (SQLValueText::BinaryForm).
    int binaryForm;
    SQLThreadEvent::Semaphore semaphore;
};

// Rows loaded so far and the seconds they took; with a semaphore the worker waits.
class TimeEvent : public QEvent
{
public:
    TimeEvent(int rows, double seconds, SQLThreadEvent::Semaphore semaphore)
        : QEvent(QEvent::Type(SQLThreadEvent::Time))
        , rows(rows)
        , seconds(seconds)
        , semaphore(std::move(semaphore))
    { }
    int rows;
    double seconds;
    SQLThreadEvent::Semaphore semaphore;
};

// A statement failed to execute; `type` is always 2.
class ExceptionEvent : public QEvent
{
public:
    ExceptionEvent(int type, const Exception& exception)
        : QEvent(QEvent::Type(SQLThreadEvent::Failure))
        , type(type)
        , exception(exception)
    { }
    int type;
    Exception exception;
};

// A progress or information text ("Executing sql ...", "%1 rows affected").
class SQLInformationEvent : public QEvent
{
public:
    explicit SQLInformationEvent(const QString& message)
        : QEvent(QEvent::Type(SQLThreadEvent::Information))
        , message(message)
    { }
    QString message;
};

// How the statements of a run went: those that ran without failing, those that failed (a
// statement cancelled by a stop among them) and those that did not run.
struct RunCounts
{
    int ran = 0;
    int failed = 0;
    int notRun = 0;
};

// A statement finished (type 0), a failure or a stop ended the run (type 1), or the run ended
// (empty text, type 0; it carries the run's counts).
class FinishedEvent : public QEvent
{
public:
    FinishedEvent(const QString& msg, int type)
        : QEvent(QEvent::Type(SQLThreadEvent::Finished))
        , msg(msg)
        , type(type)
    { }
    explicit FinishedEvent(const RunCounts& counts)
        : QEvent(QEvent::Type(SQLThreadEvent::Finished))
        , type(0)
        , counts(counts)
        , counted(true)
    { }
    QString msg;
    int type;
    RunCounts counts;
    bool counted = false;
};

// The first page of a select has been handed over.
class IsSelectEvent : public QEvent
{
public:
    IsSelectEvent()
        : QEvent(QEvent::Type(SQLThreadEvent::IsSelect))
    { }
};

// Rows loaded so far; `complete` when the result has no further row.
class RowsEvent : public QEvent
{
public:
    RowsEvent(int rows, bool complete)
        : QEvent(QEvent::Type(SQLThreadEvent::Rows))
        , rows(rows)
        , complete(complete)
    { }
    int rows;
    bool complete;
};

// Rows of a select: `cells` holds them row after row, as many values a row as the result has
// columns; `firstRow` is the number (from 0) of the first of them.
class PageEvent : public QEvent
{
public:
    PageEvent(QVector<QVariant>&& cells, int firstRow, SQLThreadEvent::Semaphore semaphore)
        : QEvent(QEvent::Type(SQLThreadEvent::Page))
        , cells(std::move(cells))
        , firstRow(firstRow)
        , semaphore(std::move(semaphore))
    { }
    QVector<QVariant> cells;
    int firstRow;
    SQLThreadEvent::Semaphore semaphore;
};
