// The windows of the modal seam, run as a user meets them: each is shown and runs its own event
// loop with exec(). With an answer (ModalSeam::AnswerInWindow) the answer is given from inside
// that loop once the window is up, as a user's click gives it; without one the user answers.
#pragma once

#include "ModalSeam.h"

#include <functional>

class ModalSeamWindow
{
public:
    // The button that Escape gives in a box with these buttons.
    static QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons buttons);

    // A message box (KindMessage) or a box with buttons of its own texts (KindChoice); `answer`
    // null: the user answers.
    static QMessageBox::StandardButton message(
        const ModalSeam::Request& request, const ModalSeam::Answer* answer);
    static int choice(const ModalSeam::Request& request, const ModalSeam::Answer* answer);

    // The answered windows of the other kinds: a file or folder chooser of Qt's own widgets, the
    // colour, font and text choosers, and a dialog of the system (whose answer's action runs on
    // it inside its loop). A chooser returns what the answer chose, or nothing when cancelled.
    static QStringList files(
        const ModalSeam::Request& request, const ModalSeam::Answer& answer, QString* selectedFilter);
    static QColor color(const ModalSeam::Request& request, const ModalSeam::Answer& answer);
    static QFont font(const ModalSeam::Request& request, const ModalSeam::Answer& answer, bool* ok);
    static QString text(const ModalSeam::Request& request, const ModalSeam::Answer& answer, bool* ok);
    static int dialog(QDialog* dialog, const ModalSeam::Answer& answer);

private:
    // Calls `answer` from inside the event loop that the dialog's exec() runs, once it shows.
    static void answerInLoop(QDialog* dialog, std::function<void()> answer);
};
