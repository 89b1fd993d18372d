// The window's wait for work that runs in another thread and is bounded (a query thread that was
// asked to stop, a commit or a disconnect that runs in a thread of its own): the event loop goes on
// meanwhile, so that the window repaints and the work's own events are taken. For a moment the
// user's input waits (it is not lost); then a progress dialog (object name "OdixWaitProgress")
// names the work and offers to stop waiting (its button, Escape or its closing), modal to the
// window so that nothing else starts on what is awaited. The wait ends when the work is done,
// when the user stops waiting, or at the bound.
//
// Outside the GUI thread, or without a QApplication, the calling thread only sleeps in short
// steps until the work is done or the bound has passed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

class OdixWait : public QObject
{
    Q_OBJECT
public:
    enum Outcome
    {
        Done, // the work is done
        Left, // the user stopped waiting
        TimedOut // the bound passed first
    };

    // The dialog shows under `parent` (the whole program waits when null) with `title` and `text`;
    // `leave` is its button.
    OdixWait(QWidget* parent, const QString& title, const QString& text, const QString& leave);
    ~OdixWait() override;

    // How long the wait lasts before the dialog shows, in milliseconds.
    static constexpr int nShowAfterMs = 250;
    // How often `done` is asked when no event comes, in milliseconds.
    static constexpr int nPollMs = 25;
    // The object name of the progress dialog.
    static const char* const dialogName;

    // Waits until `done` gives true, at most `boundMs` milliseconds (without bound when negative).
    Outcome run(const std::function<bool()>& done, long boundMs);

private:
    QPointer<QWidget> parentWidget;
    QString stringTitle;
    QString stringText;
    QString stringLeave;
};
