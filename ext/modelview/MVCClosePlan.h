// What closing documents decided, kept until every question of the close has been answered. A
// save works the same way (MVCModelFile::doAskSave): its questions fill a plan of saves only, which
// runs once all are answered.
//
// Closing asks first and acts afterwards: the questions (an open transaction to commit or roll
// back, "Save changes to ...?", the file for a document never saved) only record the answers and
// the steps they call for in a plan. When the user cancels a question the plan is dropped and
// nothing has changed: no file written, no transaction ended, no document emptied. Once all is
// answered the plan runs its steps stage by stage: the saves first, so that what the user asked to
// keep is written before anything waits on a connection (a server may take its time, or never
// answer); then the ends of open work (transactions committed or rolled back); then the closing
// itself (editors closed, documents dropped or forgotten, containers emptied). A step of the ends
// of open work may still ask, when what it ends could not be known before (a transaction that a
// statement stopped only now may hold).
// Within a stage the steps run in the order they were added; a step that fails (a commit refused,
// a file that cannot be written) stops the run, and the later stages do not run, so that a
// failed save never leaves a document closed.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class MVCModelFile;

class MVCClosePlan
{
public:
    enum enumStages
    {
        stageEndWork = 0, // statements stopped, transactions committed or rolled back
        stageSave = 1, // documents saved
        stageClose = 2 // editors closed, documents dropped, forgotten or emptied
    };
    enum enumAnswers
    {
        answerNone = 0, // not asked: the document had no changes
        answerSave = 1, // Yes: save it
        answerDiscard = 2 // No: throw its changes away
    };

    // A step of `stage`; it is skipped when `owner` is gone by the time it would run. A step
    // returns false when it failed, which ends the run.
    void add(int stage, QObject* owner, std::function<bool()> step);
    // The answer given for a document, with the file chosen for one never saved.
    void setAnswer(const MVCModelFile* file, int answer, const QString& fileName = QString());
    int getAnswer(const MVCModelFile* file) const;
    QString getChosenFileName(const MVCModelFile* file) const;
    // Whether the document leaves its container when closed: one never saved whose changes the
    // user threw away (nothing of it is left to open again).
    bool getForgets(const MVCModelFile* file) const;

    // Runs the steps, stage by stage: saves, ends of work, closing. False when a step failed; the
    // steps after it did not run.
    bool run();

private:
    struct Step
    {
        int stage = stageEndWork;
        QPointer<QObject> owner;
        std::function<bool()> run;
    };
    struct Answer
    {
        int answer = answerNone;
        QString fileName;
        bool untitled = false;
    };
    std::vector<Step> steps;
    QHash<const MVCModelFile*, Answer> answers;
};
