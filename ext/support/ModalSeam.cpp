/*
 * Turns modal calls into either a real window or an answer taken from code. The calls test
 * scripted() first: when it is false a window waits for the user, otherwise they fill a Request
 * and pass it to ask(), which calls the installed handler. The answer mode then decides whether
 * the Answer is converted to the return value on the spot or handed to ModalSeamWindow to be
 * played in a window. Handler and mode are process-wide state; ScriptedAnswers swaps both in its
 * constructor and puts them back in its destructor.
 */
#include "ModalSeam.h"

#include "Diagnostics.h"
#include "FolderChooser.h"
#include "ModalSeamWindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace {
ModalSeam::Handler& currentHandler()
{
    // A function-local static is built at first use, so a handler can be installed even during the
    // start-up of other statics. It starts empty, which hasHandler() reports as false.
    static ModalSeam::Handler handler;
    return handler;
}

ModalSeam::AnswerMode& currentAnswerMode()
{
    static ModalSeam::AnswerMode mode = ModalSeam::AnswerAtOnce;
    return mode;
}

// Whether scripted answers are given from inside the real window's own event loop.
bool inWindow()
{
    return currentAnswerMode() == ModalSeam::AnswerInWindow;
}

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
}

// Whether requests are answered without a window: a handler is installed, or there is no screen.
bool scripted()
{
    // A handler wins even where there is a screen. Without one, an offscreen run still goes
    // through ask(), which then gives the Escape answer.
    return ModalSeam::hasHandler() || offscreen();
}

// A request of a kind with the fields every request fills.
ModalSeam::Request request(ModalSeam::Kind kind, QWidget* parent, const QString& title)
{
    ModalSeam::Request r;
    r.kind = kind;
    r.parent = parent;
    r.title = title;
    return r;
}

// A request for a message box: its icon, title and text.
ModalSeam::Request boxRequest(
    ModalSeam::Kind kind, QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    ModalSeam::Request r = request(kind, parent, title);
    r.icon = icon;
    r.text = text;
    return r;
}

// A given answer with one field set.
template<typename T> ModalSeam::Answer givenWith(T ModalSeam::Answer::*field, T value)
{
    // T is deduced from both the field and the value, so the two types must match exactly; this is
    // why button() casts to int first. For example button(QMessageBox::Yes) gives an answer with
    // `given` true and `result` int(QMessageBox::Yes), the other fields keeping their defaults.
    ModalSeam::Answer a;
    a.given = true;
    a.*field = std::move(value);
    return a;
}
} // namespace

ModalSeam::Answer ModalSeam::Answer::button(QMessageBox::StandardButton b)
{
    return givenWith(&Answer::result, int(b));
}

ModalSeam::Answer ModalSeam::Answer::choice(int index)
{
    return givenWith(&Answer::result, index);
}

ModalSeam::Answer ModalSeam::Answer::accept(std::function<void(QDialog*)> act)
{
    // The code is set after the helper because givenWith() fills one field only. An empty `act` is
    // allowed: the places that run the action test it first.
    Answer a = givenWith(&Answer::action, std::move(act));
    a.result = QDialog::Accepted;
    return a;
}

ModalSeam::Answer ModalSeam::Answer::reject(std::function<void(QDialog*)> act)
{
    Answer a = givenWith(&Answer::action, std::move(act));
    // `given` stays true here, unlike in cancel(): the dialog is rejected in both cases, but only
    // this one can run an action before that.
    a.result = QDialog::Rejected;
    return a;
}

ModalSeam::Answer ModalSeam::Answer::file(const QString& name)
{
    return givenWith(&Answer::files, QStringList {name});
}

ModalSeam::Answer ModalSeam::Answer::fileWithFilter(const QString& name, const QString& filter)
{
    Answer a = file(name);
    a.text = filter;
    return a;
}

ModalSeam::Answer ModalSeam::Answer::fileList(const QStringList& names)
{
    return givenWith(&Answer::files, names);
}

ModalSeam::Answer ModalSeam::Answer::cancel()
{
    // A default Answer has `given` false and no files, so it reads as cancelled both to the calls
    // that test `given` and to the file choosers, which test only the list.
    return Answer();
}

ModalSeam::Answer ModalSeam::Answer::textValue(const QString& value)
{
    return givenWith(&Answer::text, value);
}

ModalSeam::Answer ModalSeam::Answer::colorValue(const QColor& value)
{
    return givenWith(&Answer::color, value);
}

ModalSeam::Answer ModalSeam::Answer::fontValue(const QFont& value)
{
    return givenWith(&Answer::font, value);
}

ModalSeam::Handler ModalSeam::setHandler(Handler handler)
{
    // The old handler is copied out before the assignment, so that the caller can put it back
    // later, as ScriptedAnswers does.
    Handler old = currentHandler();
    currentHandler() = std::move(handler);
    return old;
}

bool ModalSeam::hasHandler()
{
    return bool(currentHandler());
}

ModalSeam::AnswerMode ModalSeam::setAnswerMode(AnswerMode mode)
{
    const AnswerMode old = currentAnswerMode();
    currentAnswerMode() = mode;
    return old;
}

ModalSeam::AnswerMode ModalSeam::getAnswerMode()
{
    return currentAnswerMode();
}

ModalSeam::Answer ModalSeam::ask(const Request& request)
{
    // Copy the handler: it may replace itself while it runs.
    Handler handler = currentHandler();
    if (handler)
        return handler(request);
    // Reached only with no handler installed. The text is cut to 80 characters to keep the log
    // line short.
    vtDiag(DiagChannel::Warning, "ModalSeam", __LINE__,
        "no answer for \"%s\" (%s) on a platform without a screen; answered as Escape",
        qPrintable(request.title), qPrintable(request.text.left(80)));
    return Answer();
}

QMessageBox::StandardButton ModalSeam::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    Request r = boxRequest(KindMessage, parent, icon, title, text);
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    if (scripted()) {
        const Answer a = ask(r);
        // In this mode the unanswered case is passed on as well: the window works out the Escape
        // button itself from `given`.
        if (inWindow())
            return ModalSeamWindow::message(r, &a);
        // Without a given answer the result is the button that stands for Escape: a Yes and No box
        // returns No, and a box with only Ok returns Ok.
        return a.given ? QMessageBox::StandardButton(a.result) : ModalSeamWindow::escapeButton(buttons);
    }
    // A null answer means that nothing is clicked from code and the box waits for the user.
    return ModalSeamWindow::message(r, nullptr);
}

void ModalSeam::information(QWidget* parent, const QString& title, const QString& text)
{
    message(parent, QMessageBox::Information, title, text);
}

void ModalSeam::warning(QWidget* parent, const QString& title, const QString& text)
{
    message(parent, QMessageBox::Warning, title, text);
}

void ModalSeam::critical(QWidget* parent, const QString& title, const QString& text)
{
    message(parent, QMessageBox::Critical, title, text);
}

QMessageBox::StandardButton ModalSeam::question(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return message(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

int ModalSeam::choice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    const QStringList& buttons, int defaultChoice, int escapeChoice)
{
    Request r = boxRequest(KindChoice, parent, icon, title, text);
    r.buttonTexts = buttons;
    r.defaultChoice = defaultChoice;
    r.escapeChoice = escapeChoice;
    if (scripted()) {
        const Answer a = ask(r);
        if (inWindow())
            return ModalSeamWindow::choice(r, &a);
        // The index is returned as scripted, without a range check. With three buttons and
        // `escapeChoice` 2, choice(1) returns 1 and cancel() returns 2; with the default
        // `escapeChoice`, cancel() returns -1.
        return a.given ? a.result : escapeChoice;
    }
    return ModalSeamWindow::choice(r, nullptr);
}

namespace {
ModalSeam::Request fileRequest(
    ModalSeam::Kind kind, QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    ModalSeam::Request r = request(kind, parent, caption);
    r.directory = dir;
    r.filter = filter;
    return r;
}
} // namespace

QStringList ModalSeam::chosenFiles(const Request& request, QString* selectedFilter)
{
    // `given` is not looked at for files: an empty list alone means cancelled, whichever helper
    // built the answer.
    const Answer a = ask(request);
    if (inWindow())
        return ModalSeamWindow::files(request, a, selectedFilter);
    // Written for a cancelled request too, so after cancel() the filter is an empty string.
    if (selectedFilter)
        *selectedFilter = a.text;
    return a.files;
}

QString ModalSeam::getOpenFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    // value(0) gives an empty string for an empty list, which is how a cancelled request reaches
    // the caller; first() would need a non-empty list.
    if (scripted())
        return chosenFiles(fileRequest(KindOpenFile, parent, caption, dir, filter), nullptr).value(0);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList ModalSeam::getOpenFileNames(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (scripted())
        return chosenFiles(fileRequest(KindOpenFiles, parent, caption, dir, filter), nullptr);
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString ModalSeam::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (scripted())
        return chosenFiles(fileRequest(KindSaveFile, parent, caption, dir, filter), nullptr).value(0);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString ModalSeam::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, QString* selectedFilter)
{
    if (scripted()) {
        // Stays empty when a chooser shown in a window is cancelled, because
        // ModalSeamWindow::files() returns before it writes the filter.
        QString filterChosen;
        const QString name
            = chosenFiles(fileRequest(KindSaveFile, parent, caption, dir, filter), &filterChosen).value(0);
        if (selectedFilter)
            *selectedFilter = filterChosen;
        return name;
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString ModalSeam::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (scripted())
        return chosenFiles(fileRequest(KindDirectory, parent, caption, dir, QString()), nullptr).value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString ModalSeam::getDirectoryToWrite(QWidget* parent, const QString& caption, const QString& dir)
{
    // Uses the same kind as getExistingDirectory(), so a recorded request does not tell the two
    // apart.
    if (scripted())
        return chosenFiles(fileRequest(KindDirectory, parent, caption, dir, QString()), nullptr).value(0);
    FolderChooser chooser(parent, caption, dir);
    // The return value is not needed: getFolder() checks the dialog's result itself and gives an
    // empty string after a cancel.
    chooser.exec();
    return chooser.getFolder();
}

QColor ModalSeam::getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    if (scripted()) {
        Request r = request(KindColor, parent, title);
        r.color = initial;
        const Answer a = ask(r);
        if (inWindow())
            return ModalSeamWindow::color(r, a);
        // An invalid colour is also what QColorDialog::getColor() returns on cancel, so callers
        // test isValid() in both cases.
        return a.given ? a.color : QColor();
    }
    return QColorDialog::getColor(initial, parent, title);
}

QFont ModalSeam::getFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title)
{
    if (scripted()) {
        Request r = request(KindFont, parent, title);
        r.font = initial;
        const Answer a = ask(r);
        if (inWindow())
            return ModalSeamWindow::font(r, a, ok);
        if (ok)
            *ok = a.given;
        // On cancel the font passed in comes back, as from Qt's own call; only `ok` tells a cancel
        // from choosing the same font again.
        return a.given ? a.font : initial;
    }
    return QFontDialog::getFont(ok, initial, parent, title);
}

QString ModalSeam::getText(
    QWidget* parent, const QString& title, const QString& label, const QString& text, bool* ok)
{
    if (scripted()) {
        Request r = request(KindText, parent, title);
        r.text = label;
        r.directory = text;
        const Answer a = ask(r);
        if (inWindow())
            return ModalSeamWindow::text(r, a, ok);
        // `ok` is what separates an accepted empty text from a cancel, since both return an empty
        // string.
        if (ok)
            *ok = a.given;
        return a.given ? a.text : QString();
    }
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

int ModalSeam::exec(QDialog* dialog)
{
    // A null dialog counts as cancelled, and no request is made or recorded for it.
    if (!dialog)
        return QDialog::Rejected;
    if (scripted()) {
        Request r = request(KindDialog, dialog->parentWidget(), dialog->windowTitle());
        r.dialog = dialog;
        // Taken from the meta-object, so it names the most derived class that declares Q_OBJECT; a
        // subclass without the macro is recorded under its base class.
        r.dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        const Answer a = ask(r);
        if (inWindow())
            return ModalSeamWindow::dialog(dialog, a);
        // The action runs before the dialog is closed, so that what it fills in is there when
        // accept() reads the fields.
        if (a.action)
            a.action(dialog);
        if (a.given && a.result == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
        // Read from the dialog and not from the answer: an overridden accept() may refuse, and a
        // fresh dialog then still reports Rejected.
        return dialog->result();
    }
    // Qualified: a dialog whose exec() comes here must not be dispatched back to itself.
    return dialog->QDialog::exec();
}

ModalSeam::ScriptedAnswers::ScriptedAnswers(AnswerMode mode)
{
    previousMode = ModalSeam::setAnswerMode(mode);
    // The handler captures `this`, so the object must stay in place while it is installed; the
    // deleted copy operations help to keep that rule. Nested objects must end in reverse order of
    // their creation, since each puts back what it found.
    previous = ModalSeam::setHandler([this](const Request& request) {
        Request recorded = request;
        // The list of requests can outlive the dialog, so the pointer is dropped from the recorded
        // copy; `dialogClass` still tells which dialog it was.
        recorded.dialog = nullptr;
        asked.append(recorded);
        // Each request uses up one answer. After pushing button(Yes) and cancel(), the first
        // request gets Yes, the second Escape, and a third finds the list empty and gets Escape as
        // well, while all three are recorded.
        if (answers.isEmpty())
            return Answer();
        return answers.takeFirst();
    });
}

ModalSeam::ScriptedAnswers::~ScriptedAnswers()
{
    // Removes the handler that points to this object before its lists are destroyed.
    ModalSeam::setHandler(previous);
    ModalSeam::setAnswerMode(previousMode);
}
