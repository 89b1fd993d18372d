// The progress of a long command of the GUI thread: a dialog with a bar and a Cancel button that
// shows once the command has run for a while, brought up to date and handed the window's events
// at most every 50 ms, so that the window repaints and answers (and Cancel is taken) while the
// command runs. The command calls step() between its parts and stops when step() returns false:
// the user cancelled. The dialog is window modal over `parent` (application modal without one), so
// that nothing the command works on is changed or closed meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

class MVCProgress
{
public:
    // A command of `steps` steps; its dialog says `label` over `parent`'s window.
    MVCProgress(const QString& label, int steps, QWidget* parent);
    ~MVCProgress();

    MVCProgress(const MVCProgress&) = delete;
    MVCProgress& operator=(const MVCProgress&) = delete;

    // Asked before each step: counts `count` more steps begun, or gives false once the user has
    // cancelled (the step is then not begun, nor counted).
    bool step(int count = 1);
    // Whether the user has cancelled.
    bool wasCancelled() const { return bCancelled; }
    // The steps begun.
    int getDone() const { return nDone; }
    int getSteps() const { return nSteps; }
    // The dialog, once it shows (null before).
    QProgressDialog* getDialog() const { return dialog; }
    // Brings the dialog and the window up to date when it is time, as step() does, without
    // counting a step: for a long part of one step. False once the user has cancelled.
    bool keepAnswering();

    // The innermost progress that runs, or null: work deep inside a command (a large picture drawn
    // band by band) keeps the window answering through it.
    static MVCProgress* getCurrent();
    // Counts a step of the innermost progress that runs, as step() does; false once its user has
    // cancelled, true when none runs. For work whose steps lie deep inside a command (each object
    // that a validation checks).
    static bool stepCurrent();

    // How long a command runs before its dialog shows, in milliseconds (default 500: a command of
    // over a second always shows it); returns the value before. Tests set 0 to have it show at
    // the first step.
    static int setShowAfter(int milliseconds);
    // How often the dialog and the window are brought up to date, in milliseconds (default 50);
    // returns the value before. Tests set 0 to have it done at every step.
    static int setAnswerEvery(int milliseconds);
    // The object name of the dialog.
    static const char* const dialogName;

private:
    void doShow();
    // Shows or updates the dialog and hands the window its events when it is time.
    void doAnswer();

    QString stringLabel;
    QPointer<QWidget> parent;
    QPointer<QProgressDialog> dialog;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceEvents;
    int nSteps = 0;
    int nDone = 0;
    bool bCancelled = false;
    MVCProgress* previous = nullptr;
};
