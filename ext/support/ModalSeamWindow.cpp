/*
 * Shows the real windows for the seam and, when an answer is supplied, operates them from inside
 * their own event loop. Each function builds or receives a dialog, queues the answer with
 * answerInLoop(), and only then calls exec(), which blocks until the queued step or the user
 * closes the window. Because exec() blocks in the same function, the queued steps may refer to its
 * local dialog and to the caller's answer. Message and choice boxes also serve the running
 * program, where the answer pointer is null and nothing is queued.
 */
#include "ModalSeamWindow.h"

#include "Diagnostics.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

QMessageBox::StandardButton ModalSeamWindow::escapeButton(QMessageBox::StandardButtons buttons)
{
    // The order is the preference: the first of these that the box has stands for Escape. Yes and
    // No gives No; Ok and Cancel gives Cancel, as Ok comes last. A box with none of them, such as
    // one with only Yes, gives NoButton.
    static const QMessageBox::StandardButton order[] = {QMessageBox::Cancel, QMessageBox::No,
        QMessageBox::Abort, QMessageBox::Close, QMessageBox::Ignore, QMessageBox::Ok};
    for (QMessageBox::StandardButton b : order) {
        if (buttons & b)
            return b;
    }
    return QMessageBox::NoButton;
}

// Must be called before exec(), which does not return until the dialog is closed. The dialog is
// also the timer's context object, so a pending answer is dropped if the dialog is destroyed
// first.
void ModalSeamWindow::answerInLoop(QDialog* dialog, std::function<void()> answer)
{
    // A zero timer fires from the loop that exec() runs; it waits on while the window is not up.
    QTimer::singleShot(0, dialog, [dialog, answer = std::move(answer)]() mutable {
        if (!dialog->isVisible()) {
            // Each try queues a new single shot and hands the answer on by move, which is why the
            // lambda is mutable.
            answerInLoop(dialog, std::move(answer));
            return;
        }
        answer();
    });
}

QMessageBox::StandardButton ModalSeamWindow::message(
    const ModalSeam::Request& request, const ModalSeam::Answer* answer)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    if (answer) {
        // Worked out before the loop starts and captured by value, so the queued step needs only
        // the box.
        const QMessageBox::StandardButton chosen
            = answer->given ? QMessageBox::StandardButton(answer->result) : escapeButton(request.buttons);
        answerInLoop(&box, [&box, chosen] {
            // A click takes the same path as a user's, with the button's signals. A scripted
            // button that the box lacks has nothing to click, so the box is closed with that value
            // as its result and exec() still returns.
            if (QAbstractButton* button = box.button(chosen))
                button->click();
            else
                box.done(int(chosen));
        });
    }
    return QMessageBox::StandardButton(box.exec());
}

int ModalSeamWindow::choice(const ModalSeam::Request& request, const ModalSeam::Answer* answer)
{
    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent);
    QList<QPushButton*> pushButtons;
    // All buttons share one role, so they are told apart by their position in this list, which
    // matches the order of `buttonTexts`.
    for (const QString& b : request.buttonTexts)
        pushButtons << box.addButton(b, QMessageBox::AcceptRole);
    const int defaultChoice = request.defaultChoice;
    const int escapeChoice = request.escapeChoice;
    // An index out of range is skipped and leaves the choice to Qt; this is how -1 means that no
    // Escape button was named.
    if (defaultChoice >= 0 && defaultChoice < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultChoice));
    if (escapeChoice >= 0 && escapeChoice < pushButtons.size())
        box.setEscapeButton(pushButtons.at(escapeChoice));
    if (answer) {
        const int chosen = answer->given ? answer->result : escapeChoice;
        answerInLoop(&box, [&box, &pushButtons, chosen] {
            // With three buttons and `escapeChoice` 2, an unanswered request clicks the third one.
            // With -1 there is no button to click, so the box is rejected.
            if (chosen >= 0 && chosen < pushButtons.size())
                pushButtons.at(chosen)->click();
            else
                box.reject();
        });
    }
    box.exec();
    // For buttons with own texts the value of exec() is not an index, so the clicked button is
    // looked up instead. When no button was clicked the lookup gives -1 and `escapeChoice` is
    // returned.
    const int index = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? index : escapeChoice;
}

QStringList ModalSeamWindow::files(
    const ModalSeam::Request& request, const ModalSeam::Answer& answer, QString* selectedFilter)
{
    QFileDialog chooser(request.parent, request.title, request.directory, request.filter);
    // Qt's own widgets are needed: a native chooser runs outside this dialog's widgets, where the
    // queued answer could not work it.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    switch (request.kind) {
    case ModalSeam::KindOpenFile:
        chooser.setFileMode(QFileDialog::ExistingFile);
        break;
    case ModalSeam::KindOpenFiles:
        chooser.setFileMode(QFileDialog::ExistingFiles);
        break;
    case ModalSeam::KindSaveFile:
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        // The answer is the user's last word on the name: no question of Qt's own follows it.
        chooser.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    // KindDirectory ends here, for both folder calls of the seam; the chooser is Qt's plain one,
    // not FolderChooser.
    default:
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    answerInLoop(&chooser, [&chooser, &answer] {
        if (answer.files.isEmpty()) {
            chooser.reject();
            return;
        }
        // Only the first name is shown as selected, but the whole list is returned below: for
        // a.txt and b.txt the window selects a.txt and the caller gets both.
        chooser.selectFile(answer.files.first());
        if (!answer.text.isEmpty())
            chooser.selectNameFilter(answer.text);
        // Not accept(): the chooser would check the scripted names against the disk itself.
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });
    if (chooser.exec() != QDialog::Accepted)
        return QStringList();
    if (selectedFilter)
        *selectedFilter = answer.text;
    // The names come from the answer and not from selectedFiles(), which would turn a relative
    // name into an absolute path.
    return answer.files;
}

QColor ModalSeamWindow::color(const ModalSeam::Request& request, const ModalSeam::Answer& answer)
{
    QColorDialog chooser(request.color, request.parent);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    chooser.setWindowTitle(request.title);
    answerInLoop(&chooser, [&chooser, &answer] {
        if (!answer.given) {
            chooser.reject();
            return;
        }
        chooser.setCurrentColor(answer.color);
        chooser.accept();
    });
    // Returns the scripted colour itself, not one read back from the chooser.
    return chooser.exec() == QDialog::Accepted ? answer.color : QColor();
}

QFont ModalSeamWindow::font(const ModalSeam::Request& request, const ModalSeam::Answer& answer, bool* ok)
{
    QFontDialog chooser(request.font, request.parent);
    chooser.setOption(QFontDialog::DontUseNativeDialog);
    chooser.setWindowTitle(request.title);
    answerInLoop(&chooser, [&chooser, &answer] {
        if (!answer.given) {
            chooser.reject();
            return;
        }
        chooser.setCurrentFont(answer.font);
        chooser.accept();
    });
    const bool accepted = chooser.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // A cancel gives back the font the request started with, the same result as in the mode
    // without a window.
    return accepted ? answer.font : request.font;
}

QString ModalSeamWindow::text(const ModalSeam::Request& request, const ModalSeam::Answer& answer, bool* ok)
{
    // A text request carries the label in `text` and the value it starts with in `directory`.
    QInputDialog chooser(request.parent);
    chooser.setWindowTitle(request.title);
    chooser.setLabelText(request.text);
    chooser.setTextValue(request.directory);
    answerInLoop(&chooser, [&chooser, &answer] {
        if (!answer.given) {
            chooser.reject();
            return;
        }
        chooser.setTextValue(answer.text);
        chooser.accept();
    });
    const bool accepted = chooser.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // Read back from the input field, unlike colour and font, so the caller gets what the widget
    // holds after the answer was set.
    return accepted ? chooser.textValue() : QString();
}

int ModalSeamWindow::dialog(QDialog* dialog, const ModalSeam::Answer& answer)
{
    // The dialog belongs to the caller and may have been closed by its own buttons during the
    // action, so visibility is tested after each step that can close it. The result is whatever
    // exec() reports, not the code in the answer.
    answerInLoop(dialog, [dialog, answer] {
        if (answer.action)
            answer.action(dialog);
        // The action may have closed the dialog itself (its OK or Cancel button).
        if (!dialog->isVisible())
            return;
        if (answer.given && answer.result == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
        if (dialog->isVisible()) {
            // The dialog kept itself open (a page refused OK): closed as Cancel, so that the
            // run goes on and the caller sees the dialog cancelled.
            vtDiag(DiagChannel::Warning, "ModalSeam", __LINE__, "\"%s\" stayed open at its answer; cancelled",
                qPrintable(dialog->windowTitle()));
            dialog->reject();
        }
    });
    // Qualified: a dialog whose exec() comes to the seam must not be dispatched back to itself.
    return dialog->QDialog::exec();
}
