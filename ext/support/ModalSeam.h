// The modal seam: every message box, question, file chooser and modal dialog of the system goes
// through here. In the running program each request shows the usual Qt window. A test installs
// scripted answers (ModalSeam::ScriptedAnswers); each request is recorded so that the test can
// look at titles and texts. By default no window is shown at all; in the answer mode
// AnswerInWindow the real window is shown and runs its own event loop, and the answer is given
// from inside that loop, as a user gives it. On the offscreen platform a request without an
// installed handler is answered as if the user had pressed Escape, so that nothing ever blocks a
// run without a screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

class ModalSeam
{
public:
    enum Kind
    {
        KindMessage, // message box with standard buttons
        KindChoice, // message box with buttons of its own texts; the answer is an index
        KindOpenFile,
        KindOpenFiles,
        KindSaveFile,
        KindDirectory,
        KindColor,
        KindFont,
        KindText,
        KindDialog // any modal dialog run with exec()
    };

    // What is asked. `dialog` is set for KindDialog only and lives during the call.
    struct Request
    {
        Kind kind = KindMessage;
        QWidget* parent = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QStringList buttonTexts;
        int defaultChoice = 0;
        int escapeChoice = -1;
        QString directory;
        QString filter;
        QColor color;
        QFont font;
        QDialog* dialog = nullptr; // recorded requests hold null here
        QString dialogClass; // class name of the dialog of a KindDialog request
    };

    // The answer to a request. Build it with the static helpers.
    struct Answer
    {
        bool given = false; // false: answer as if Escape was pressed
        int result = 0; // standard button, choice index, or QDialog::DialogCode
        QStringList files; // chosen files or folder (first entry), empty when cancelled
        QString text;
        QColor color;
        QFont font;
        std::function<void(QDialog*)> action; // run on the dialog before it is accepted or rejected

        static Answer button(QMessageBox::StandardButton b);
        static Answer choice(int index);
        static Answer accept(std::function<void(QDialog*)> act = {});
        static Answer reject(std::function<void(QDialog*)> act = {});
        static Answer file(const QString& name);
        // A file chosen under a filter of the chooser (the answer's `text`).
        static Answer fileWithFilter(const QString& name, const QString& filter);
        static Answer fileList(const QStringList& names);
        static Answer cancel();
        static Answer textValue(const QString& value);
        static Answer colorValue(const QColor& value);
        static Answer fontValue(const QFont& value);
    };

    typedef std::function<Answer(const Request&)> Handler;

    // Installs a handler for all requests (null: show real windows again); returns the old one.
    static Handler setHandler(Handler handler);
    static bool hasHandler();

    // How the handler's answers are given.
    enum AnswerMode
    {
        // No window is shown: the request is answered as it is made.
        AnswerAtOnce,
        // The real window (the message box, a chooser of Qt's own widgets, the dialog itself) is
        // shown and runs its own event loop with exec(); the answer is given from inside that
        // loop once the window is up (the button clicked, the file chosen, the dialog's action
        // run and the dialog accepted or rejected). Whatever the loop runs meanwhile (posted
        // events, deferred deletes, repaints) runs as it does when a user answers.
        AnswerInWindow
    };
    // Sets the mode of the answers of installed handlers; returns the old one.
    static AnswerMode setAnswerMode(AnswerMode mode);
    static AnswerMode getAnswerMode();

    // Message boxes. `defaultButton` NoButton lets Qt choose.
    static QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void critical(QWidget* parent, const QString& title, const QString& text);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // A box whose buttons carry the given texts; returns the index of the chosen one, or
    // `escapeChoice` when the box is closed with Escape (-1 when none was named).
    static int choice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        const QStringList& buttons, int defaultChoice = 0, int escapeChoice = -1);

    // File choosers; an empty result means cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
        const QString& filter = QString());
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption,
        const QString& dir = QString(), const QString& filter = QString());
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
        const QString& filter = QString());
    // The same, telling the filter the user chose in `selectedFilter`.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter);
    static QString getExistingDirectory(
        QWidget* parent, const QString& caption, const QString& dir = QString());
    // A folder to write into: an existing one, or the name of one not made yet, which the caller
    // makes (FolderChooser). Tests answer it as they answer getExistingDirectory (KindDirectory).
    static QString getDirectoryToWrite(
        QWidget* parent, const QString& caption, const QString& dir = QString());

    // Colour, font and text choosers; an invalid colour, or `ok` false, means cancelled.
    static QColor getColor(const QColor& initial, QWidget* parent, const QString& title = QString());
    static QFont getFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title = QString());
    static QString getText(QWidget* parent, const QString& title, const QString& label,
        const QString& text = QString(), bool* ok = nullptr);

    // Runs a modal dialog: exec() in the program; in tests the answer's action runs on the
    // dialog, which is then accepted or rejected as the answer says (unless the action closed
    // it). Returns the dialog's result.
    static int exec(QDialog* dialog);

    // Scripted answers for tests: installs itself (and its answer mode) for its lifetime, answers
    // requests in the order they were pushed, records every request, and answers unscripted ones
    // as Escape would.
    class ScriptedAnswers
    {
    public:
        explicit ScriptedAnswers(AnswerMode mode = AnswerAtOnce);
        ~ScriptedAnswers();
        ScriptedAnswers(const ScriptedAnswers&) = delete;
        ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

        void push(const Answer& answer) { answers.append(answer); }
        const QList<Request>& requests() const { return asked; }
        int pending() const { return answers.size(); }
        void clear() { asked.clear(); }

    private:
        QList<Answer> answers;
        QList<Request> asked;
        Handler previous;
        AnswerMode previousMode = AnswerAtOnce;
    };

private:
    static Answer ask(const Request& request);
    // The answer to a chooser's request: its files (a folder first), and the filter it chose.
    static QStringList chosenFiles(const Request& request, QString* selectedFilter);
};
