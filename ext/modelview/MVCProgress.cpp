#include "MVCProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include <utility>

namespace {

int showAfter = 500;
// How often the dialog and the window are brought up to date: a repaint of a large diagram walks
// its objects, so not at every step.
int answerEvery = 50;
MVCProgress* current = nullptr;

} // namespace

const char* const MVCProgress::dialogName = "MVCProgressDialog";

MVCProgress::MVCProgress(const QString& label, int steps, QWidget* parentWidget)
    : stringLabel(label)
    , parent(parentWidget ? parentWidget->window() : nullptr)
    , nSteps(qMax(0, steps))
{
    sinceStart.start();
    sinceEvents.start();
    previous = current;
    current = this;
}

MVCProgress::~MVCProgress()
{
    current = previous;
    delete dialog.data();
}

MVCProgress* MVCProgress::getCurrent()
{
    return current;
}

bool MVCProgress::stepCurrent()
{
    return !current || current->step();
}

int MVCProgress::setShowAfter(int milliseconds)
{
    return std::exchange(showAfter, qMax(0, milliseconds));
}

int MVCProgress::setAnswerEvery(int milliseconds)
{
    return std::exchange(answerEvery, qMax(0, milliseconds));
}

void MVCProgress::doShow()
{
    dialog = new QProgressDialog(stringLabel, QCoreApplication::translate("MVCProgress", "Cancel"), 0, nSteps, parent);
    dialog->setObjectName(QLatin1String(dialogName));
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The dialog shows when this class says, and stays until the command ends.
    dialog->setMinimumDuration(0);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setValue(qMin(nDone, nSteps));
    dialog->show();
}

void MVCProgress::doAnswer()
{
    const bool due = dialog ? sinceEvents.elapsed() >= answerEvery : sinceStart.elapsed() >= showAfter;
    if (!due)
        return;
    if (!dialog)
        doShow();
    else
        dialog->setValue(qMin(nDone, nSteps));
    QCoreApplication::processEvents();
    sinceEvents.start();
    // The dialog may have gone with its window while the events ran.
    bCancelled = !dialog || dialog->wasCanceled();
}

bool MVCProgress::keepAnswering()
{
    if (!bCancelled)
        doAnswer();
    return !bCancelled;
}

bool MVCProgress::step(int count)
{
    if (!keepAnswering())
        return false;
    nDone += count;
    return true;
}
