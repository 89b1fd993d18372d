#include "ModalSeam.h"

#include "Diagnostics.h"
#include "FolderChooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QPushButton>

namespace {
ModalSeam::Handler& currentHandler()
{
    static ModalSeam::Handler handler;
    return handler;
}

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
}

// The button that Escape gives in a box with these buttons.
QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons buttons)
{
    static const QMessageBox::StandardButton order[] = {QMessageBox::Cancel, QMessageBox::No,
        QMessageBox::Abort, QMessageBox::Close, QMessageBox::Ignore, QMessageBox::Ok};
    for (QMessageBox::StandardButton b : order) {
        if (buttons & b)
            return b;
    }
    return QMessageBox::NoButton;
}

// Whether requests are answered without a window: a handler is installed, or there is no screen.
bool scripted()
{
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
    Answer a = givenWith(&Answer::action, std::move(act));
    a.result = QDialog::Accepted;
    return a;
}

ModalSeam::Answer ModalSeam::Answer::reject(std::function<void(QDialog*)> act)
{
    Answer a = givenWith(&Answer::action, std::move(act));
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
    Handler old = currentHandler();
    currentHandler() = std::move(handler);
    return old;
}

bool ModalSeam::hasHandler()
{
    return bool(currentHandler());
}

ModalSeam::Answer ModalSeam::ask(const Request& request)
{
    // Copy the handler: it may replace itself while it runs.
    Handler handler = currentHandler();
    if (handler)
        return handler(request);
    vtDiag(DiagChannel::Warning, "ModalSeam", __LINE__,
        "no answer for \"%s\" (%s) on a platform without a screen; answered as Escape",
        qPrintable(request.title), qPrintable(request.text.left(80)));
    return Answer();
}

QMessageBox::StandardButton ModalSeam::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (scripted()) {
        Request r = boxRequest(KindMessage, parent, icon, title, text);
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        const Answer a = ask(r);
        return a.given ? QMessageBox::StandardButton(a.result) : escapeButton(buttons);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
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
    if (scripted()) {
        Request r = boxRequest(KindChoice, parent, icon, title, text);
        r.buttonTexts = buttons;
        r.defaultChoice = defaultChoice;
        r.escapeChoice = escapeChoice;
        const Answer a = ask(r);
        return a.given ? a.result : escapeChoice;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton*> pushButtons;
    for (const QString& b : buttons)
        pushButtons << box.addButton(b, QMessageBox::AcceptRole);
    if (defaultChoice >= 0 && defaultChoice < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultChoice));
    if (escapeChoice >= 0 && escapeChoice < pushButtons.size())
        box.setEscapeButton(pushButtons.at(escapeChoice));
    box.exec();
    const int index = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? index : escapeChoice;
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

QString ModalSeam::getOpenFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (scripted()) {
        const Answer a = ask(fileRequest(KindOpenFile, parent, caption, dir, filter));
        return a.files.value(0);
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList ModalSeam::getOpenFileNames(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (scripted())
        return ask(fileRequest(KindOpenFiles, parent, caption, dir, filter)).files;
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString ModalSeam::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (scripted())
        return ask(fileRequest(KindSaveFile, parent, caption, dir, filter)).files.value(0);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString ModalSeam::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, QString* selectedFilter)
{
    if (scripted()) {
        const Answer a = ask(fileRequest(KindSaveFile, parent, caption, dir, filter));
        if (selectedFilter)
            *selectedFilter = a.text;
        return a.files.value(0);
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString ModalSeam::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (scripted())
        return ask(fileRequest(KindDirectory, parent, caption, dir, QString())).files.value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString ModalSeam::getDirectoryToWrite(QWidget* parent, const QString& caption, const QString& dir)
{
    if (scripted())
        return ask(fileRequest(KindDirectory, parent, caption, dir, QString())).files.value(0);
    FolderChooser chooser(parent, caption, dir);
    chooser.exec();
    return chooser.getFolder();
}

QColor ModalSeam::getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    if (scripted()) {
        Request r = request(KindColor, parent, title);
        r.color = initial;
        const Answer a = ask(r);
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
        if (ok)
            *ok = a.given;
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
        if (ok)
            *ok = a.given;
        return a.given ? a.text : QString();
    }
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

int ModalSeam::exec(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (scripted()) {
        Request r = request(KindDialog, dialog->parentWidget(), dialog->windowTitle());
        r.dialog = dialog;
        r.dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        const Answer a = ask(r);
        if (a.action)
            a.action(dialog);
        if (a.given && a.result == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    }
    // Qualified: a dialog whose exec() comes here must not be dispatched back to itself.
    return dialog->QDialog::exec();
}

ModalSeam::ScriptedAnswers::ScriptedAnswers()
{
    previous = ModalSeam::setHandler([this](const Request& request) {
        Request recorded = request;
        recorded.dialog = nullptr;
        asked.append(recorded);
        if (answers.isEmpty())
            return Answer();
        return answers.takeFirst();
    });
}

ModalSeam::ScriptedAnswers::~ScriptedAnswers()
{
    ModalSeam::setHandler(previous);
}
