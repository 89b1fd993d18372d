/*
 * Collects answers and steps while the questions are asked, then runs the steps by stage until one
 * fails.
 */
#include "MVCClosePlan.h"

#include "MVCModelFile.h"

void MVCClosePlan::add(int stage, QObject* owner, std::function<bool()> step)
{
    Step s;
    s.stage = stage;
    s.owner = owner;
    s.run = std::move(step);
    steps.push_back(std::move(s));
}

void MVCClosePlan::setAnswer(const MVCModelFile* file, int answer, const QString& fileName)
{
    Answer& a = answers[file];
    a.answer = answer;
    a.fileName = fileName;
    // Noted now, since the file may have been named by the time getForgets asks.
    a.untitled = file->getFileName().isEmpty();
}

int MVCClosePlan::getAnswer(const MVCModelFile* file) const
{
    return answers.value(file).answer;
}

QString MVCClosePlan::getChosenFileName(const MVCModelFile* file) const
{
    return answers.value(file).fileName;
}

bool MVCClosePlan::getForgets(const MVCModelFile* file) const
{
    const auto it = answers.constFind(file);
    return it != answers.constEnd() && it->answer == answerDiscard && it->untitled;
}

bool MVCClosePlan::run()
{
    // This order counts, not the enum's numbers: stageSave is 1 but runs before stageEndWork,
    // which is 0.
    for (int stage : {stageSave, stageEndWork, stageClose}) {
        for (size_t i = 0; i < steps.size(); ++i) {
            // The owner is a QPointer, null once its object is destroyed; a step added without an
            // owner never runs.
            if (steps[i].stage != stage || !steps[i].owner)
                continue;
            // A copy: the step must not depend on the list staying as it is while it runs.
            const std::function<bool()> step = steps[i].run;
            if (!step())
                return false;
        }
    }
    return true;
}
