// Helpers shared by the help viewer's tests: fixture files and answers to modal windows.
#pragma once

#include "HelpInteraction.h"
#include "VtTest.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

namespace helptest {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when not there.
inline qint64 statusKB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Whether the resident size of this build tells what the program takes: with the address sanitizer
// it also holds the sanitizer's shadow and the freed memory it keeps in quarantine.
inline bool residentSizeTells()
{
    return vttest::addressSpaceLimitWorks();
}

// How many times longer this build may take than a plain one (the address sanitizer's checks).
inline int slowness()
{
    return vttest::addressSpaceLimitWorks() ? 1 : 4;
}

// Starts the peak resident size afresh from the size now (Linux 4.0 and later).
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Writes a UTF-8 text file, making its folder when needed; returns its path.
inline QString writeFile(const QString& dir, const QString& name, const QString& text)
{
    const QString path = dir + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

// A page with a heading and some text.
inline QString writePage(const QString& dir, const QString& name, const QString& text)
{
    return writeFile(dir, name,
        QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>").arg(text));
}

// Runs `function` of this test again as a child process for the data row being run
// (vttest::runChildTest), with the file it writes in `dir`: the lines it wrote, or none when it
// failed or wrote nothing.
inline QStringList runRowInChild(const QString& function, const QString& dir)
{
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString out = dir + QStringLiteral("/out-")
        + QString(tag).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char('/'));
    QFile::remove(out);
    QFile result(out);
    if (!vttest::runChildTest(function + QLatin1Char(':') + tag, out, false)
        || !result.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'));
}

// A list as a child writes it on one line, "|" between its items.
inline QStringList splitLine(const QString& line)
{
    return line.isEmpty() ? QStringList() : line.split(QLatin1Char('|'));
}

// Messages as a row gives them, "%1" standing for the fixture folder `dir`.
inline QStringList inFolder(const QStringList& messages, const QString& dir)
{
    QStringList texts;
    for (const QString& message : messages)
        texts << QString(message).replace(QLatin1String("%1"), dir);
    return texts;
}

// The pictures of a page shown, in order: what a placeholder says, or "a picture". The view gets
// pictures as pixmaps, and placeholders as pictures that say why.
inline QStringList pictures(QTextDocument* document)
{
    QStringList pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant resource
                = document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            const QString description = resource.userType() == QMetaType::QImage
                ? resource.value<QImage>().text(QStringLiteral("Description"))
                : QString();
            pictures << (description.isEmpty() ? QStringLiteral("a picture") : description);
        }
    }
    return pictures;
}

// Answers every modal window while it lives: message boxes are recorded as "title: text" and get
// `button`; other dialogs go to `other` (rejected when none is given).
class ModalAnswers
{
public:
    explicit ModalAnswers(
        QMessageBox::StandardButton button = QMessageBox::Ok, std::function<int(QDialog*)> other = {})
        : button(button)
        , other(std::move(other))
    {
        previous = HelpInteraction::setDialogAnswer([this](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                messages << box->windowTitle() + QStringLiteral(": ") + box->text();
                return int(this->button);
            }
            ++dialogs;
            return this->other ? this->other(dialog) : int(QDialog::Rejected);
        });
    }
    ~ModalAnswers() { HelpInteraction::setDialogAnswer(previous); }

    QStringList messages;
    int dialogs = 0;
    QMessageBox::StandardButton button;
    std::function<int(QDialog*)> other;

private:
    HelpInteraction::DialogAnswer previous;
};

// Records the links handed to the desktop instead of opening them.
class UrlCatcher
{
public:
    explicit UrlCatcher(bool succeed = true)
    {
        previous = HelpInteraction::setUrlOpener([this, succeed](const QUrl& url) {
            urls << url.toString();
            return succeed;
        });
    }
    ~UrlCatcher() { HelpInteraction::setUrlOpener(previous); }

    QStringList urls;

private:
    HelpInteraction::UrlOpener previous;
};

} // namespace helptest
