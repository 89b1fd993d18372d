// What the tests of the property pages share: a page run in its property dialog through the modal
// seam, and the titles of a tab widget.
#pragma once

#include "FGWPropDialog.h"
#include "FGWPropWidget.h"
#include "ModalSeam.h"

#include <QStringList>
#include <QTabWidget>
#include <functional>

namespace pagesfixture {

inline QStringList tabTitles(QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Runs `page` in its dialog, accepted or cancelled; `action` works on the dialog first. True when
// the dialog was accepted.
inline bool runDialog(FGWPropWidget* page, bool accept, std::function<void(QDialog*)> action = {})
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(accept ? ModalSeam::Answer::accept(action) : ModalSeam::Answer::reject(action));
    FGWPropDialog dialog(page);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pagesfixture
